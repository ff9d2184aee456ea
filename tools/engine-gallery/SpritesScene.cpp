/*
 * Shows plain sprites in two blend modes and a spiral of turning bullets drawn through one batch
 * node. The batch can hold the bullets because their frames lie on the same sheet texture it was
 * created with; a sprite from another picture does not belong in it.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* spritesScene()
{
    Scene* s = backdrop({30, 30, 40, 255});
    caption(s, "sprites, batches, blending");
    // Normal (left) and additive (right) blending of the same overlapping balls.
    const char* names[] = {"ball_1.png", "ball_2.png", "ball_3.png"};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
            Sprite* b = Sprite::createWithSpriteFrameName(names[i]);
            // 2.094 radians is a third of a turn, so the three balls sit evenly on a circle of
            // radius 30 and overlap; the second group is 240 further right.
            b->setPosition(120.f + 240.f * static_cast<float>(side) + 30.f * std::cos(2.094f * static_cast<float>(i)),
                           620.f + 30.f * std::sin(2.094f * static_cast<float>(i)));
            b->setScale(1.6f);
            b->setOpacity(200);
            if (side == 1) b->setBlendFunc(BlendFunc::additive());
            s->addChild(b);
        }
    }
    Label* l1 = Label::create("normal", "Arial", 18);
    l1->setPosition(120, 530);
    s->addChild(l1);
    Label* l2 = Label::create("additive", "Arial", 18);
    l2->setPosition(360, 530);
    s->addChild(l2);
    // A batch of rotated, tinted, faded bullets (one draw call) and a rotated frame.
    SpriteBatchNode* batch = SpriteBatchNode::create("gallery-sheet.png", 29);
    s->addChild(batch);
    for (int i = 0; i < 120; ++i) {
        Sprite* b = Sprite::createWithSpriteFrameName(i % 3 == 0 ? "bullet-turned.png" : "bullet.png");
        const float a = static_cast<float>(i) * 0.21f;
        // The radius grows from 40 to about 195 while the angle reaches about 25 radians, which
        // makes nearly four turns.
        b->setPosition(240.f + std::cos(a) * (40.f + 1.3f * static_cast<float>(i)),
                       270.f + std::sin(a) * (40.f + 1.3f * static_cast<float>(i)));
        // Angles from cos and sin run anticlockwise but rotation runs clockwise, hence the minus.
        // At a = 0 the result is -90, which points the bullet's nose up, along the spiral.
        b->setRotation(-radiansToDegrees(a) - 90.f);
        // With i at most 119 the values stay within a byte: green goes down to 136, blue up to 238
        // and opacity up to 239. A longer loop would wrap them.
        b->setColor({255, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 2)});
        b->setOpacity(static_cast<uint8_t>(120 + i));
        b->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        batch->addChild(b);
    }
    return s;
}

} // namespace gallery
