#pragma once
// GameBullet: one bullet (collision type 4). Shot from a muzzle towards a far
// target, it flies there in a straight line at its row's speed (below 1:
// every flight lasts 1 s), hurts the first enemy that takes its contact,
// bursts and is removed; at the target (past the screen edge) the container's
// validity check removes it.
//
// Recycling: a bullet that leaves the stage goes into the creature manager's
// pool under its bullet id and comes back from createBullet with a new power
// (setPower), position, direction, scale and target; joining the stage again
// gives it a new body and a fresh flight, animation and spin.
//
// Everything a bullet does per frame — the flight, the frame animation (24
// frames per second when the row names two or more frames), the spin — runs
// in update() on the bullet's own numbers, so a volley from a warm pool
// creates no engine action and allocates nothing.
//
// Hit (setCollisionPoint, inside the physics step): only when the other unit
// took the contact — the burst in the battle layer's burst batch (tag 5016;
// no batch: no burst, logged once) and deActive(); the removal pass then
// calls destroyWithExplode(), which only removes it.
//
// Filter by tag: 5003 (the player's) category 3, mask 1, group 1; 5004 (an
// enemy's) category 3, mask 2, group 2; other tags keep the defaults.
#include <vector>

#include "Classes/Config/BulletLoader.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace Zephra {

class GameBullet : public CollisionSprite {
public:
    static constexpr float kFramesPerSecond = 24.f;

    // Null when the row has no picture to show.
    static GameBullet* create(int attack, int bulletId);
    GameBullet() : CollisionSprite(CST_BULLET) {}
    bool init(int attack, int bulletId);

    // power = int(attack × damage% / 100).
    void setPower(int attack);
    // Starts the straight flight from where the bullet stands.
    virtual void setTargetPos(const engine::Vec2& target);
    float getResScaleX() const { return m_cfg != nullptr ? m_cfg->scaleX : 1.f; }
    float getResScaleY() const { return m_cfg != nullptr ? m_cfg->scaleY : 1.f; }
    const btCfg* getBulletCfg() const { return m_cfg; }
    bool isFlying() const { return m_flying; }
    const engine::Vec2& getTargetPos() const { return m_to; }
    float getFlightDuration() const { return m_duration; }

    bool collision(CollisionSprite* other) override;
    int getPower() override { return m_power; }
    void destroyWithExplode() override;
    void getCollisionFilter(b2Filter& filter) override;
    void setCollisionPoint(const engine::Vec2& point, bool otherTookIt) override;
    void initialized() override;
    void uninitialized() override;
    void update(float dt) override;

protected:
    explicit GameBullet(int collisionSpriteType) : CollisionSprite(collisionSpriteType) {}
    // The burst of a hit at a world point, in the battle's burst batch.
    void showBurst(const engine::Vec2& worldPoint);

    int m_power = 1;
    const btCfg* m_cfg = nullptr;
    int m_bulletId = 0;   // the pool key; kept apart from the row, which may be gone at shut-down

    using CollisionSprite::init;

private:
    void advanceFlight(float dt);
    void advanceAnimation(float dt);

    std::vector<engine::RefPtr<engine::SpriteFrame>> m_frames;   // two or more: animated
    std::size_t m_frame = 0;
    float m_animationTime = 0.f;
    engine::Vec2 m_from;
    engine::Vec2 m_to;
    float m_duration = 0.f;
    float m_flightTime = 0.f;
    bool m_flying = false;
};

} // namespace Zephra
