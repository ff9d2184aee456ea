/*
 * Keeps a vertical beam and its physics body in step with a moving plane by rebuilding both each
 * frame. Update drops the old body, measures the gap from the beam's foot to the top of the bomb
 * rectangle, stretches the picture over it and makes a new box of the same height, then runs the
 * base update. The unstretched picture height is recorded once in init and is the base of later
 * scaling.
 */
#include "Classes/CreatureForVW/LineBombSprite.h"

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"

namespace Zephra {

LineBombSprite* LineBombSprite::create(int bombId)
{
    return engine::createAutoreleased<LineBombSprite>(bombId);
}

bool LineBombSprite::init(int bombId)
{
    if (!BombSprite::init(bombId)) return false;
    // The beam's body is built by hand every frame (createB2Body).
    setShapeName("");
    // Taken before any stretching, since createB2Body divides by this height to get the scale.
    m_baseSize = getContentSize();
    setAnchorPoint(engine::Vec2{0.5f, 0.f});
    return true;
}

bool LineBombSprite::hasBody() const
{
    return m_body != nullptr;
}

void LineBombSprite::createB2Body()
{
    const engine::Rect& bomb = CreatureManager::shareCreatureManager()->getBombRect();
    const int top = static_cast<int>(bomb.origin.y + bomb.size.height);
    const engine::Vec2 at = getWorldPosition();
    const float reach = static_cast<float>(top) - at.y;
    if (m_baseSize.height > 0.f) {
        // With the top at 960, the foot at 200 and a picture 380 high, the scale is 760 / 380 = 2.
        // This comes before the world check, so the picture stretches even without physics.
        setScaleY(at.distance(engine::Vec2{at.x, static_cast<float>(top)}) / m_baseSize.height);
    }
    if (m_world == nullptr || m_body != nullptr) return;
    const int r = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().LineBombCollisionWidth / 2;
    // A box under a point high or wide is degenerate: no body this frame.
    if (reach < 1.f || r < 1) return;

    const float ratio = GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x / ratio, at.y / ratio);
    def.angle = -engine::degreesToRadians(getRotation());
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->CreateBody(&def);

    const float half = static_cast<float>(r) / ratio;
    const float height = reach / ratio;
    // The box starts at the body origin and grows upward, matching the bottom-centre anchor.
    b2Vec2 vertices[4] = {{-half, 0.f}, {half, 0.f}, {half, height}, {-half, height}};
    b2PolygonShape box;
    box.Set(vertices, 4);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 0.2f;
    fixture.restitution = 0.f;
    fixture.density = 1.f;
    getCollisionFilter(fixture.filter);
    m_body->CreateFixture(&fixture);
}

void LineBombSprite::update(float dt)
{
    // Rebuilt every frame, so every overlapping monster is hurt every frame.
    destroyB2Body();
    createB2Body();
    BombSprite::update(dt);
}

} // namespace Zephra
