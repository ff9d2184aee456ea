/*
 * Builds a gallery scene in which a ball sprite and a motion streak are moved to the same point on
 * every tick, so the streak trails the ball.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include <cmath>
#include <memory>

#include "engine/render/MotionStreak.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* streakScene()
{
    Scene* s = backdrop({15, 15, 30, 255});
    caption(s, "motion streak");
    MotionStreak* streak = MotionStreak::create(0.8f, 1.f, 14.f, Color3B::yellow(), "");
    s->addChild(streak);
    Sprite* ship = Sprite::createWithSpriteFrameName("ball_3.png");
    ship->setScale(0.6f);
    s->addChild(ship, 1);
    // Follow the ball along a figure of eight, as a missile's streak follows it.
    auto t = std::make_shared<float>(0.f);
    // Copies of the lambda share the clock through the pointer. Here sin(2t) swings x over 80..400
    // while sin(4t) swings y over 300..500, twice as fast, which crosses the path into an eight.
    ship->schedule(
        [ship, streak, t](float dt) {
            *t += dt;
            const Vec2 p(240.f + 160.f * std::sin(*t * 2.f), 400.f + 200.f * std::sin(*t * 4.f) / 2.f);
            ship->setPosition(p);
            streak->setPosition(p);
        },
        "fly");
    return s;
}

} // namespace gallery
