/*
 * Shows two uses of a clipping node over a checker background: a dim layer with a turning hole in
 * it, and balls seen through a fixed rectangle. In both, the stencil is handed to the clipping
 * node and gives the shape, while the node's children give what is drawn.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/actions/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* clippingScene()
{
    Scene* s = Scene::create();
    s->addChild(Sprite::create("checker.png"), -1);
    // Works because the checker is the scene's first and so far sole child; it has to stay before
    // caption().
    s->getChildren().front()->setAnchorPoint({0, 0});
    caption(s, "clipping: inverted dim with a hole");
    Sprite* stencil = Sprite::create("hole.png");
    stencil->setPosition(240, 430);
    stencil->setScale(1.6f);
    stencil->runAction(RepeatForever::create(RotateBy::create(6.f, 360.f)));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(LayerColor::create({0, 0, 0, 150}));
    s->addChild(clip, 128);
    // A plain clip: balls seen only through a rectangle.
    DrawNode* rect = DrawNode::create();
    const Vec2 r[4] = {{60, 80}, {420, 80}, {420, 200}, {60, 200}};
    rect->drawSolidPoly(r, 4, {1, 1, 1, 1});
    ClippingNode* window = ClippingNode::create(rect);
    for (int i = 0; i < 8; ++i) {
        Sprite* b = Sprite::createWithSpriteFrameName("ball_2.png");
        // The centres alternate between y 90 and 190, 10 inside the rectangle's edges at 80 and
        // 200, so the balls are visibly cut.
        b->setPosition(30.f + 60.f * static_cast<float>(i), 140.f + (i % 2 ? 50.f : -50.f));
        b->setScale(1.5f);
        window->addChild(b);
    }
    s->addChild(window, 129);
    return s;
}

} // namespace gallery
