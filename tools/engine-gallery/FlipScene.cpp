/*
 * Shows a card flip as five still cards at fixed angles and one live card that repeats the whole
 * turn. The live card swaps its picture in a callback between two orbit actions, at the moment it
 * stands edge-on. Both pictures come from the texture cache under their file names.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/actions/Actions.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* flipScene()
{
    Scene* s = backdrop({20, 60, 40, 255});
    caption(s, "card flip (orbit camera)");
    // Five cards frozen at successive moments of the turn, and one that keeps flipping.
    const float angles[] = {0.f, 45.f, 80.f, -100.f, -180.f};
    for (int i = 0; i < 5; ++i) {
        // A negative angle stands for the second half of the turn, so -100 and -180 show the face
        // and the other three the back.
        const bool face = angles[i] < 0.f;
        Sprite* card = Sprite::create(face ? "card-face.png" : "card-back.png");
        card->setScale(0.7f);
        if (face) card->setScaleX(-0.7f); // as the flip does at the edge
        card->setPosition(50.f + 95.f * static_cast<float>(i), 560);
        card->setRotationY(angles[i]);
        s->addChild(card);
    }
    Sprite* live = Sprite::create("card-back.png");
    live->setPosition(240, 280);
    // The lambda holds a plain pointer to the sprite that runs it, so it takes no reference of its
    // own.
    auto reveal = CallFunc::create([live] {
        live->setTexture(live->getTexture() == TextureCache::getInstance().getTextureForKey("card-back.png")
                             ? std::string("card-face.png")
                             : std::string("card-back.png"));
        live->setScaleX(-live->getScaleX());
    });
    // One round takes 1.4 s: 0 to 90 degrees in 0.4 s, the swap, -90 to -180 in 0.4 s, then 0.6 s
    // of rest.
    live->runAction(RepeatForever::create(Sequence::create(OrbitCamera::create(0.4f, 1, 0, 0, 90, 0, 0), reveal,
                                                           OrbitCamera::create(0.4f, 1, 0, -90, -90, 0, 0),
                                                           DelayTime::create(0.6f))));
    s->addChild(live);
    return s;
}

} // namespace gallery
