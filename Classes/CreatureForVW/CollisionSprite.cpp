/*
 * Gives a sprite a physical presence and keeps it in step with the picture. Entering the stage
 * builds either a Box2D body or a bullet index entry from the shape name, each update pushes the
 * sprite's position and angle into it, and leaving the stage takes it away. Removal is a separate
 * pass: units are only flagged inactive first, then collected in a walk and destroyed after the
 * walk has ended. The world pointer must be set before the unit is initialized and must outlive
 * the body or entry.
 */
#include "Classes/CreatureForVW/CollisionSprite.h"

#include "Classes/Collision/BulletIndex.h"
#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "Classes/Support/UnitCast.h"

namespace Zephra {

CollisionSprite::CollisionSprite(int collisionSpriteType) : m_collisionSpriteType(collisionSpriteType)
{
}

CollisionSprite::~CollisionSprite()
{
    destroyB2Body();
}

void CollisionSprite::setCollisionPoint(const engine::Vec2& /*point*/, bool /*otherTookIt*/)
{
}

void CollisionSprite::getCollisionFilter(b2Filter& /*filter*/)
{
}

void CollisionSprite::createB2Body()
{
    // Having a body and having an index entry exclude each other, and this guard makes a second
    // call harmless while either exists.
    if (m_shapeName.empty() || m_world == nullptr || m_body != nullptr || m_indexEntry >= 0) return;
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    if (!cache->hasShape(m_shapeName)) {
        // Logged once per name by the cache; the unit simply never collides.
        cache->addFixturesToBody(nullptr, m_shapeName);
        return;
    }
    const float ratio = cache->getPtmRatio();
    const engine::Vec2 position = getWorldPosition();
    // The sprite's rotation and Box2D's angle run in opposite senses, and the units differ too: a
    // rotation of 90 degrees becomes about -1.571 radians.
    const float angle = -engine::degreesToRadians(getRotation());
    b2Filter filter;   // category 1, mask 0xFFFF, group 0
    getCollisionFilter(filter);
    if (BulletIndex* index = BulletIndex::of(m_world); index != nullptr && BulletIndex::wants(m_collisionSpriteType, filter)) {
        // The transform and the raw angle are both remembered, so that syncBodyToSprite can tell a
        // unit that has not moved without working back from sine and cosine.
        m_indexedAt.Set(b2Vec2(position.x / ratio, position.y / ratio), angle);
        m_indexedAngle = angle;
        m_indexEntry = index->add(this, m_shapeName, filter, m_indexedAt);
        setAnchorPoint(cache->anchorPointForShape(m_shapeName));
        return;
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x / ratio, position.y / ratio);
    def.angle = angle;
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = 1.f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = m_world->CreateBody(&def);
    cache->addFixturesToBody(m_body, m_shapeName, &filter);
    setAnchorPoint(cache->anchorPointForShape(m_shapeName));
}

void CollisionSprite::destroyB2Body()
{
    // Needs m_world to find the index or the body's owner, so it must run before the world is
    // forgotten. Both handles are reset, which lets the destructor call it again after
    // uninitialized() without a double release.
    if (m_indexEntry >= 0) {
        if (BulletIndex* index = BulletIndex::of(m_world)) index->remove(m_indexEntry);
        m_indexEntry = -1;
    }
    if (m_body != nullptr && m_world != nullptr) m_world->DestroyBody(m_body);
    m_body = nullptr;
}

void CollisionSprite::initialized()
{
    createB2Body();
    m_active = true;
    m_initialized = true;
}

void CollisionSprite::uninitialized()
{
    destroyB2Body();
    m_active = false;
    m_initialized = false;
    m_world = nullptr;
}

engine::RefVector<CollisionSprite> CollisionSprite::collectInactiveChildren(const engine::Node* parent)
{
    // Walks a copy, because the checks below can remove nodes from the real child list. Children
    // of an inactive unit are not visited; they are left to that unit's own destruction.
    engine::RefVector<engine::Node> children = parent->copyChildren();
    engine::RefVector<CollisionSprite> dead;
    for (engine::Node* child : children) {
        // Units first: they are the many (a batch's children all are).
        if (auto* unit = unitCast<CollisionSprite>(child)) {
            if (!unit->isActive()) {
                dead.pushBack(unit);
            } else if (unit->getChildrenCount() > 0) {
                unit->checkChildValid();
            }
        } else if (auto* batch = unitCast<CustomSpriteBatchNode>(child)) {
            batch->checkChildValid();
        }
    }
    return dead;
}

void CollisionSprite::checkChildValid()
{
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<CollisionSprite> dead = collectInactiveChildren(this);
    if (guarded) endChildWalk();
    // Destruction waits until the walk and its guard are over, since destroyWithExplode() may
    // change the child list. The vector's references keep the units alive until then.
    for (CollisionSprite* unit : dead) unit->destroyWithExplode();
}

void CollisionSprite::syncBodyToSprite()
{
    if (m_body == nullptr && m_indexEntry < 0) return;
    const float ratio = GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    const engine::Vec2 position = getWorldPosition();
    const b2Vec2 target(position.x / ratio, position.y / ratio);
    const float angle = -engine::degreesToRadians(getRotation());
    if (m_indexEntry >= 0) {
        // Exact comparison is intended: an unmoved unit gives the same floats again, and skipping
        // it spares the index a move.
        if (target == m_indexedAt.p && angle == m_indexedAngle) return;
        m_indexedAt.p = target;
        if (angle != m_indexedAngle) m_indexedAt.q.Set(angle);
        m_indexedAngle = angle;
        if (BulletIndex* index = BulletIndex::of(m_world)) index->move(m_indexEntry, m_indexedAt);
        return;
    }
    if (target != m_body->GetPosition() || angle != m_body->GetAngle()) m_body->SetTransform(target, angle);
    // A teleported body has no velocity, so Box2D puts it to sleep after half
    // a second, and two sleeping bodies never begin a contact. Every pair that
    // may meet has one unit that is not a bullet (plane, monster, bomb,
    // missile, drop), so those stay awake, moving or not, while bullets, the
    // many, may sleep and cost the physics step nothing.
    const int type = getCollisionSpriteType();
    if (type != CST_BULLET && type != CST_LASER) m_body->SetAwake(true);
}

void CollisionSprite::update(float dt)
{
    UnitSprite::update(dt);
    syncBodyToSprite();
    if (getChildrenCount() == 0) return;
    // This unit's own update and body sync come first, so children work out their world positions
    // from where the parent now stands. The copied list stays valid if a child adds or removes
    // siblings while updating.
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    for (engine::Node* child : children) child->update(dt);
    if (guarded) endChildWalk();
}

void CollisionSprite::addChild(engine::Node* child, int localZOrder, int tag)
{
    // Passes on the world the parent has at this moment. A world set on the parent later does not
    // reach children already added, so set it first.
    if (auto* unit = dynamic_cast<CollisionSprite*>(child)) unit->setCollisionWorld(m_world);
    UnitSprite::addChild(child, localZOrder, tag);
}

void CollisionSprite::onEnterTransitionDidFinish()
{
    UnitSprite::onEnterTransitionDidFinish();
    if (!m_initialized) initialized();
}

void CollisionSprite::onExitTransitionDidStart()
{
    UnitSprite::onExitTransitionDidStart();
    uninitialized();
}

} // namespace Zephra
