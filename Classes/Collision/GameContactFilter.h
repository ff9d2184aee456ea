#pragma once
// GameContactFilter: two fixtures meet only when their group indices differ
// AND their category bits differ AND their mask bits differ; one equal pair
// keeps them apart. With the filters the units give (CollisionSprite's
// getCollisionFilter overrides), this lets exactly these pairs meet: plane -
// monster, plane - drop, plane - enemy bullet, monster - player bullet or
// missile, monster - bomb, bomb - enemy bullet.
#include <box2d/box2d.h>

namespace Zephra {

class GameContactFilter : public b2ContactFilter {
public:
    static bool shouldCollide(const b2Filter& a, const b2Filter& b)
    {
        return a.groupIndex != b.groupIndex && a.categoryBits != b.categoryBits && a.maskBits != b.maskBits;
    }
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override
    {
        return shouldCollide(fixtureA->GetFilterData(), fixtureB->GetFilterData());
    }
};

} // namespace Zephra
