/*
 * Runs a beam from the bullet's position along its heading to m_endPoint. Each update finds that
 * end by a ray cast or at the screen edge, then fits the picture and the physics box to the
 * length. A contact can shorten the beam through setCollisionPoint, and destroyWithExplode brings
 * it back to life at that length. Positions are divided by ratio() on the way into Box2D and
 * multiplied on the way out.
 */
#include "Classes/CreatureForVW/LaserBullet.h"

#include <algorithm>
#include <limits>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/Collision/BulletIndex.h"
#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"

namespace Zephra {

namespace {
float ratio()
{
    return GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
}
} // namespace

LaserBullet* LaserBullet::create(int attack, int bulletId)
{
    return engine::createAutoreleased<LaserBullet>(attack, bulletId);
}

bool LaserBullet::init(int attack, int bulletId)
{
    if (!GameBullet::init(attack, bulletId)) return false;
    // The unscaled picture size, from which the stretch and the box width are worked out.
    m_baseSize = getContentSize();
    return true;
}

engine::Vec2 LaserBullet::heading() const
{
    return Math::ccpToVector(getRotation());
}

float LaserBullet::getBeamLength() const
{
    return (m_endPoint - getWorldPosition()).length();
}

engine::Vec2 LaserBullet::generateCollision() const
{
    const Ray ray(getWorldPosition(), heading());
    const engine::Rect& screen = CreatureManager::shareCreatureManager()->getScreenRect();
    float nearT = 0.f;
    float farT = 0.f;
    // farT is where the ray leaves the screen. When the ray misses the screen or has no usable
    // exit, the end lies at a distance taken from the screen height.
    if (Math::intersects(ray, screen, &nearT, &farT) && farT > 0.f && farT < std::numeric_limits<float>::infinity()) {
        return ray.getPoint(farT);
    }
    return ray.getPoint(screen.size.height);
}

float LaserBullet::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& /*normal*/, float /*fraction*/)
{
    auto* unit = reinterpret_cast<CollisionSprite*>(fixture->GetBody()->GetUserData().pointer);
    // Returning -1 makes Box2D ignore this fixture and carry on with the cast.
    if (unit == nullptr || unit->getCollisionSpriteType() != CST_MONSTER) return -1.f;
    m_endPoint = engine::Vec2{point.x, point.y} * ratio();
    m_rayHit = true;
    return 0.f;
}

void LaserBullet::update(float dt)
{
    if (m_world != nullptr) {
        const engine::Vec2 from = getWorldPosition();
        const engine::Vec2 to = from + heading() * kCastLength;
        const float r = ratio();
        const b2Vec2 p1(from.x / r, from.y / r);
        const b2Vec2 p2(to.x / r, to.y / r);
        // Box2D asserts on a ray of zero length. ReportFixture runs inside this call, so m_rayHit
        // is settled when it returns.
        if (b2DistanceSquared(p1, p2) > 0.f) m_world->RayCast(this, p1, p2);
    }
    if (!m_rayHit) m_endPoint = generateCollision();
    resetBodyShape();
    CollisionSprite::update(dt);
    // Scales power by frame time: 200 at a dt of 0.05 gives 10, so a second of frames adds up to
    // m_power at any frame rate.
    m_framePower = dt * static_cast<float>(m_power);
    m_hitByContact = false;
    // Left set, this would keep an old end point when the next cast hits nothing.
    m_rayHit = false;
}

void LaserBullet::updateScale()
{
    // A beam of 300 over a picture 60 high gives a scale of 5; the lower bound prevents division
    // by zero.
    setScaleY(getBeamLength() / std::max(m_baseSize.height, 1.1920929e-7f));
}

void LaserBullet::resetBodyShape()
{
    updateScale();
    if (m_body == nullptr) return;
    BulletIndex* index = BulletIndex::of(m_world);
    while (b2Fixture* fixture = m_body->GetFixtureList()) {
        // The index must drop the fixture while its pointer is still valid. Box2D allows neither
        // destroying nor creating fixtures during a world step.
        if (index != nullptr) index->forgetFixture(fixture);
        m_body->DestroyFixture(fixture);
    }
    const float length = getBeamLength();
    const float halfWidth = m_baseSize.width / 2.f;
    if (length <= 0.f || halfWidth <= 0.f) return;   // nothing to touch
    // In the body's own frame the beam runs up its y axis.
    const float r = ratio();
    // With a ratio of 32, a picture 32 wide and a beam of 320 span x from -0.5 to 0.5 and y from 0
    // to 10.
    const b2Vec2 vertices[4] = {{-halfWidth / r, 0.f}, {halfWidth / r, 0.f}, {halfWidth / r, length / r},
                                {-halfWidth / r, length / r}};
    b2PolygonShape shape;
    shape.Set(vertices, 4);
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = 0.2f;
    def.restitution = 0.f;
    def.density = 1.f;
    def.isSensor = false;
    b2Filter filter;
    getCollisionFilter(filter);
    def.filter = filter;
    m_body->CreateFixture(&def);
}

void LaserBullet::createB2Body()
{
    if (m_world == nullptr || m_body != nullptr) return;
    // The first box needs an end point before any update has run.
    m_endPoint = generateCollision();
    const engine::Vec2 position = getWorldPosition();
    const float r = ratio();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x / r, position.y / r);
    def.angle = -Math::DegreesToRadians(getRotation());
    // Cast to the base first, because ReportFixture reads the pointer back as a CollisionSprite.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<CollisionSprite*>(this));
    m_body = m_world->CreateBody(&def);
    resetBodyShape();
    // Anchored at the foot, so stretching moves only the far end.
    setAnchorPoint({0.5f, 0.f});
}

void LaserBullet::uninitialized()
{
    // A beam is its owner's for good: it never joins the bullet pool.
    CollisionSprite::uninitialized();
}

void LaserBullet::setCollisionPoint(const engine::Vec2& point, bool otherTookIt)
{
    if (!isActive() || !otherTookIt) return;
    deActive();
    const engine::Vec2 from = getWorldPosition();
    // Keeps the distance but puts the end on the beam's axis: from (0, 0) heading (0, 1), a hit at
    // (3, 4) ends the beam at (0, 5).
    m_endPoint = from + heading() * (point - from).length();
    m_hitByContact = true;
    showBurst(point);
}

void LaserBullet::destroyWithExplode()
{
    // Undoes the deActive() of setCollisionPoint, which leaves the box untouched; it is refitted
    // here.
    m_active = true;
    resetBodyShape();
}

} // namespace Zephra
