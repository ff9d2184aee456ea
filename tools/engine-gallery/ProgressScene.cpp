/*
 * Shows horizontal progress bars that fill from different points, one that fills over time, and a
 * rotated one. Each timer wraps a sprite of the same picture, whose colour gradient shows which
 * part is uncovered. The bars come from a small table, so a new case is a new row plus a higher
 * loop count.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/actions/ProgressActions.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* progressScene()
{
    Scene* s = backdrop({25, 25, 25, 255});
    caption(s, "progress bars");
    struct Bar {
        Vec2 mid, rate;
        float percent;
        const char* text;
    };
    // The midpoint is where the filling starts, and the rate names the axis that grows: {0.5, 0}
    // with {1, 0} spreads from the middle to both sides.
    const Bar bars[] = {{{0, 0}, {1, 0}, 25, "from the left 25%"},
                        {{1, 0}, {1, 0}, 50, "from the right 50%"},
                        {{0.5f, 0}, {1, 0}, 75, "from the middle 75%"},
                        {{0, 0}, {1, 0}, 0, "0 to 100% over 2 s"}};
    for (int i = 0; i < 4; ++i) {
        ProgressTimer* t = ProgressTimer::create(Sprite::create("bar.png"));
        t->setMidpoint(bars[i].mid);
        t->setBarChangeRate(bars[i].rate);
        t->setPercentage(bars[i].percent);
        // Rows are 90 apart: 640, 550, 460 and 370, each with its text 28 higher.
        t->setPosition(240, 640.f - 90.f * static_cast<float>(i));
        s->addChild(t);
        if (i == 3) t->runAction(ProgressTo::create(2.f, 100));
        Label* l = Label::create(bars[i].text, "Arial", 16);
        l->setPosition(240, 668.f - 90.f * static_cast<float>(i));
        s->addChild(l);
    }
    // A vertical bar like the HUD's, rotated 90 degrees, filling along y.
    ProgressTimer* hp = ProgressTimer::create(Sprite::create("bar.png"));
    hp->setMidpoint({0, 0});
    hp->setBarChangeRate({0, 1});
    hp->setPercentage(60);
    hp->setAnchorPoint({0, 0});
    // The turn is about the lower left corner set as anchor, so the 200-pixel length hangs from y
    // 260 down to 60.
    hp->setRotation(90);
    hp->setPosition(200, 260);
    s->addChild(hp);
    return s;
}

} // namespace gallery
