#pragma once
// GameContactListener: turns a beginning contact into game effects.
//
// RULE: this runs inside b2World::Step. Nothing here (nor in the units'
// collision / setCollisionPoint it calls) may create or destroy a body, or
// add or remove a node. Units only record what happened (hit points,
// flags, deActive()); the battle layer's removal pass after the step
// destroys bodies and removes units.
//
// For a contact of units A and B (the bodies' user data): a = A.collision(B),
// b = B.collision(A), in this order; then, with the first point of the
// contact's world manifold in points, A.setCollisionPoint(p, b) and
// B.setCollisionPoint(p, a). A body without a unit is ignored. Sensor
// contacts (all of ours) have no manifold: the middle between the two
// bodies stands for the point. meet() is that exchange, also used by the
// bullet index for bullets that live outside the world's contacts.
#include <box2d/box2d.h>

namespace Zephra {

class CollisionSprite;

class GameContactListener : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    // `where` in metres.
    static void meet(CollisionSprite* a, CollisionSprite* b, const b2Vec2& where);
};

} // namespace Zephra
