/*
 * Builds a page of text samples: Latin and Chinese strings, colour, outline, wrapping and
 * alignment. Pale boxes of the same size as the label areas lie under the aligned texts, so a
 * wrong alignment or line break shows at once. Boxes are added before their labels to stay beneath
 * them.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* labelsScene()
{
    Scene* s = backdrop({20, 40, 60, 255});
    caption(s, "labels");
    Label* latin = Label::create("The quick brown fox jumps over the lazy dog.", "Helvetica", 22,
                                 {400, 0}, TextHAlignment::Center);
    latin->setPosition(240, 660);
    s->addChild(latin);
    Label* chinese = Label::create("恭喜你获得了300金币", "宋体", 30);
    chinese->setPosition(240, 590);
    chinese->setColor({255, 255, 0});
    s->addChild(chinese);
    Label* outlined = Label::create("点击这里开始游戏，击落敌机获得金币奖励！", "Arial", 20, {240, 200},
                                    TextHAlignment::Center, TextVAlignment::Center);
    outlined->setColor({253, 179, 18});
    outlined->enableOutline({0, 0, 0, 255}, 2);
    outlined->setPosition(240, 420);
    // The box is placed by its lower left corner, the label by its centre: 240 - 240 / 2 = 120 and
    // 420 - 200 / 2 = 320 make them coincide.
    LayerColor* box = LayerColor::create({255, 255, 255, 40}, 240, 200);
    box->setPosition(120, 320);
    s->addChild(box);
    s->addChild(outlined);
    const TextHAlignment hs[] = {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right};
    const TextVAlignment vs[] = {TextVAlignment::Top, TextVAlignment::Center, TextVAlignment::Bottom};
    // Pairs the two lists by index: left and top, centre and centre, right and bottom. The cells
    // start at x 15, 170 and 325, with gaps of 15.
    for (int i = 0; i < 3; ++i) {
        LayerColor* cell = LayerColor::create({255, 255, 255, 30}, 140, 90);
        cell->setPosition(15.f + 155.f * static_cast<float>(i), 180);
        s->addChild(cell);
        Label* l = Label::create("ArialMT 17\n对齐", "ArialMT", 17, {140, 90}, hs[i], vs[i]);
        // Moves the label's origin to its lower left corner, so it can share the cell's position.
        l->setAnchorPoint({0, 0});
        l->setPosition(15.f + 155.f * static_cast<float>(i), 180);
        s->addChild(l);
    }
    return s;
}

} // namespace gallery
