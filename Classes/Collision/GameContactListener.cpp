#include "Classes/Collision/GameContactListener.h"

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/CreatureForVW/CollisionSprite.h"

namespace Zephra {

void GameContactListener::BeginContact(b2Contact* contact)
{
    auto* a = reinterpret_cast<CollisionSprite*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<CollisionSprite*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (a == nullptr || b == nullptr) return;
    const bool aTook = a->collision(b);
    const bool bTook = b->collision(a);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const float ratio = GB2ShapeCache::sharedGB2ShapeCache()->getPtmRatio();
    const engine::Vec2 point{manifold.points[0].x * ratio, manifold.points[0].y * ratio};
    a->setCollisionPoint(point, bTook);
    b->setCollisionPoint(point, aTook);
}

} // namespace Zephra
