#pragma once
// CollisionSprite: a unit with a Box2D body that follows the sprite.
//
// Lifecycle
// - The container hands the unit its world (setCollisionWorld) when it is
//   added (the battle layer, the bullet and drop batches, or a collision
//   sprite parent do it for their children).
// - When its entry transition has finished the unit calls initialized()
//   (unless already initialised): the body is created from the shape name and
//   the unit becomes active. When its exit transition starts uninitialized()
//   destroys the body and forgets the world. The unit owns its b2Body.
// - An empty shape name, no world, or a shape name missing from the shape
//   cache: no body; the unit never collides (a missing name is logged once).
//
// Body following: every frame, after the node update, the body is teleported
// to the unit's world position / ratio with angle -rotation (radians); bodies
// never move sprites. Then the unit's children get the same update.
//
// Contacts (see GameContactListener): collision(other) is asked on both
// sides, then setCollisionPoint(point, otherTookIt) on both. These run inside
// the world step: they may change numbers, flags and deActive(), and must not
// create or destroy bodies or remove nodes. Inactive units are removed by
// their container's removal pass (checkChildValid -> destroyWithExplode).
//
// Bullets in a battle (a world with a BulletIndex, and a filter the index
// wants) get no b2Body: an index entry with the same shapes and filter
// stands for it, moved the same way, and meets the world's bodies through
// the index (see BulletIndex). getB2Body() is null for them; isIndexed()
// tells.
//
// Collision filter: the body's fixtures all get the filter returned by
// getCollisionFilter (which starts from Box2D's defaults: category 1, mask
// 0xFFFF, group 0), whatever the shape file says.
#include <string>

#include <box2d/box2d.h>

#include "Classes/CreatureForVW/UnitSprite.h"

namespace Zephra {

enum CollisionSpriteType : int {
    CST_PLANE = 0,
    CST_MONSTER = 2,
    CST_BOSS = 3,
    CST_BULLET = 4,
    CST_LASER = 5,
    CST_DROP = 6,
    CST_BOMB = 7,
    CST_MISSILE = 8,
    CST_TANKER = 9,
    CST_DEFAULT = 10,
};

class CollisionSprite : public UnitSprite {
public:
    explicit CollisionSprite(int collisionSpriteType = CST_DEFAULT);
    ~CollisionSprite() override;

    // Called when this unit's body touches other's; answers whether this unit
    // took the contact (a bullet bursts only when its target took the hit).
    virtual bool collision(CollisionSprite* other) = 0;
    // Damage this unit deals on contact.
    virtual int getPower() = 0;
    // Removes the unit with whatever effect its kind shows.
    virtual void destroyWithExplode() = 0;
    virtual bool isActive() { return m_active; }
    virtual void deActive() { m_active = false; }
    // After both collision() calls: the contact point (world, points) and
    // whether the other unit took the contact.
    virtual void setCollisionPoint(const engine::Vec2& point, bool otherTookIt);
    virtual void createB2Body();
    virtual void getCollisionFilter(b2Filter& filter);
    virtual void initialized();
    virtual void uninitialized();

    int getCollisionSpriteType() const { return m_collisionSpriteType; }
    void setCollisionWorld(b2World* world) { m_world = world; }
    b2World* getCollisionWorld() const { return m_world; }
    b2Body* getB2Body() const { return m_body; }
    bool isIndexed() const { return m_indexEntry >= 0; }
    void destroyB2Body();
    void setShapeName(const std::string& name) { m_shapeName = name; }
    const std::string& getShapeName() const { return m_shapeName; }
    bool isInitialized() const { return m_initialized; }
    // Removal pass over own children: inactive collision children are
    // collected and then destroyWithExplode(); active ones check theirs.
    void checkChildValid();
    // The removal pass's walk over parent's children (the caller holds its
    // iteration guard): batches run their own pass, active units check
    // their children, and the inactive units are returned, to be destroyed
    // once the walk is over.
    static engine::RefVector<CollisionSprite> collectInactiveChildren(const engine::Node* parent);

    void update(float dt) override;
    using UnitSprite::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

protected:
    // Moves the body to the sprite (position / ratio, angle -rotation).
    void syncBodyToSprite();

    bool m_initialized = false;
    bool m_active = true;
    b2World* m_world = nullptr;
    b2Body* m_body = nullptr;   // owned; destroyed in uninitialized()
    int m_indexEntry = -1;      // the bullet index's entry standing for the body
    b2Transform m_indexedAt;    // where the entry was last put
    float m_indexedAngle = 0.f;
    std::string m_shapeName;

private:
    int m_collisionSpriteType;
};

} // namespace Zephra
