#pragma once
// LaserBullet: a beam (collision type 5). Its picture (anchored at the
// middle of its bottom edge) is stretched from the muzzle along its heading
// to the first ordinary monster a Box2D ray cast reports within 1000 points,
// or else to where the heading leaves the screen; its body is rebuilt every
// frame as a thin rectangle over the beam. Bosses and tankers do not stop
// it. A beam of zero length has no fixture.
//
// Damage by the frame: each contact deals int(frame time × power), so a
// weak beam at a high frame rate deals nothing. Contacts shorten the beam to
// the hit but never remove it; it is never culled for leaving the area and
// never goes into the bullet pool.
//
// Points and metres convert with the shape cache's one ratio everywhere.
#include <box2d/box2d.h>

#include "Classes/CreatureForVW/GameBullet.h"

namespace Zephra {

class LaserBullet : public GameBullet, public b2RayCastCallback {
public:
    static constexpr float kCastLength = 1000.f;

    static LaserBullet* create(int attack, int bulletId);
    LaserBullet() : GameBullet(CST_LASER) {}
    bool init(int attack, int bulletId);

    void update(float dt) override;
    bool checkSpriteValid(const engine::Rect& /*rect*/) override { return true; }
    bool collision(CollisionSprite* other) override { return isActive() && other != nullptr; }
    int getPower() override { return static_cast<int>(m_framePower); }
    void destroyWithExplode() override;
    void setCollisionPoint(const engine::Vec2& point, bool otherTookIt) override;
    void createB2Body() override;
    void uninitialized() override;
    void setTargetPos(const engine::Vec2& /*target*/) override {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    // Where the heading leaves the screen rectangle (world points).
    engine::Vec2 generateCollision() const;
    void resetBodyShape();
    void updateScale();
    const engine::Vec2& getEndPoint() const { return m_endPoint; }
    float getBeamLength() const;

private:
    using GameBullet::init;
    engine::Vec2 heading() const;

    float m_framePower = 0.f;
    bool m_hitByContact = false;
    bool m_rayHit = false;
    engine::Vec2 m_endPoint;
    engine::Size m_baseSize;
};

} // namespace Zephra
