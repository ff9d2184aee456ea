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
    // A filter of these three values (what the units give, see above).
    static b2Filter filterOf(uint16 category, uint16 mask, int16 group)
    {
        b2Filter f;
        f.categoryBits = category;
        f.maskBits = mask;
        f.groupIndex = group;
        return f;
    }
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
