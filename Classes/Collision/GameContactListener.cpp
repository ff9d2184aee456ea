/*
 * Hands a beginning contact to the two units behind the touching bodies and tells each where they
 * met. BeginContact finds the units and a contact point in metres, and meet runs the exchange,
 * scaling the point with the shape cache's current ratio.
 */
#include "Classes/Collision/GameContactListener.h"

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/CreatureForVW/CollisionSprite.h"

namespace Zephra {

void GameContactListener::BeginContact(b2Contact* contact)
{
    auto* a = reinterpret_cast<CollisionSprite*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<CollisionSprite*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (a == nullptr || b == nullptr) return;
    // Sensor contacts (all of ours) carry no manifold points: then the
    // middle between the two bodies stands for the point of contact.
    b2Vec2 where = 0.5f * (contact->GetFixtureA()->GetBody()->GetPosition() +
                           contact->GetFixtureB()->GetBody()->GetPosition());
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        where = manifold.points[0];
    }
    meet(a, b, where);
}

void GameContactListener::meet(CollisionSprite* a, CollisionSprite* b, const b2Vec2& where)
{
    // Both answers are collected before either point is delivered, because each unit receives the
    // other's answer: a gets bTook and b gets aTook.
    const bool aTook = a->collision(b);
    const bool bTook = b->collision(a);
    const float ratio = GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    const engine::Vec2 point{where.x * ratio, where.y * ratio};
    a->setCollisionPoint(point, bTook);
    b->setCollisionPoint(point, aTook);
}

} // namespace Zephra
