/*
 * Runs a repeating ripple over a layer that holds a checker background and a row of balls, so the
 * whole group bends together.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Ripple.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* rippleScene()
{
    Scene* s = Scene::create();
    Node* layer = Node::create();
    // A plain node has no picture to take a size from; this matches the 480 by 800 checker.
    layer->setContentSize({480, 800});
    Sprite* bg = Sprite::create("checker.png");
    bg->setAnchorPoint({0, 0});
    layer->addChild(bg);
    for (int i = 0; i < 5; ++i) {
        Sprite* b = Sprite::createWithSpriteFrameName("ball_1.png");
        b->setPosition(80.f + 80.f * static_cast<float>(i), 400);
        layer->addChild(b);
    }
    s->addChild(layer);
    // The caption is attached to the scene, not the layer, so the ripple leaves it straight.
    caption(s, "ripple");
    layer->runAction(RepeatForever::create(Ripple3D::create(3.f, {32, 24}, {240, 400}, 240, 4, 160)));
    return s;
}

} // namespace gallery
