/*
 * Checks the weapon maths with hand-computed values: headings, rounding, clamped trigonometry,
 * random ranges, and triangle and ray tests. Most checks are pure calls with literal input, often
 * from a table of cases. Two pieces of shared state need care: the angle unit, which is put back
 * to degrees after use, and the random seed, which is set before the draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Classes/BulletEmitter/Math.h"
#include "engine/base/Random.h"

using Zephra::Math;
using Zephra::Ray;
using Zephra::Vector2;

TEST(WeaponMathTest, HeadingsAreClockwiseFromUpAndInvertEachOther)
{
    struct Case {
        engine::Vec2 v;
        float degrees;
    };
    // Headings start at up and grow clockwise, so right is 90. Left is -90, not 270: results are
    // signed around up.
    const Case cases[] = {{{0, 1}, 0.f}, {{1, 0}, 90.f}, {{0, -1}, 180.f}, {{-1, 0}, -90.f}, {{1, 1}, 45.f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::ccpToAngle(c.v), c.degrees, 1e-4f) << c.v.x << "," << c.v.y;
        const engine::Vec2 back = Math::ccpToVector(c.degrees);
        // ccpToVector returns a direction of length 1, so (1, 1) has to be normalised to about
        // (0.707, 0.707) before the comparison.
        const engine::Vec2 unit = c.v.normalized();
        EXPECT_NEAR(back.x, unit.x, 1e-5f);
        EXPECT_NEAR(back.y, unit.y, 1e-5f);
    }
    // A zero vector has no direction; the result is defined as 0, the same as straight up.
    EXPECT_EQ(Math::ccpToAngle({0, 0}), 0.f);
}

TEST(WeaponMathTest, RoundingToPowersOfTen)
{
    struct Case {
        double x;
        int p;
        double expected;
    };
    // p is the power of ten to round to. The cut lies at 0.4, not at one half: 1349 is 13.49
    // hundreds and goes up to 1400, while 1339 is 13.39 hundreds and goes down to 1300.
    const Case cases[] = {
        {0.125, -2, 0.13}, {7, 0, 7}, {2.4, 0, 3}, {2.3, 0, 2}, {1349, 2, 1400}, {1339, 2, 1300}, {3.14159, -3, 3.142},
    };
    for (const Case& c : cases) EXPECT_NEAR(Math::round(c.x, c.p), c.expected, 1e-9) << c.x << " p=" << c.p;
}

TEST(WeaponMathTest, ClampedInverseTrigonometryAndSigns)
{
    // Input outside -1 to 1 is clamped to the nearer end, where the standard functions would
    // return NaN. Small rounding errors in a dot product therefore do no harm.
    EXPECT_FLOAT_EQ(Math::ACos(-2.f), Math::PI);
    EXPECT_FLOAT_EQ(Math::ACos(1.5f), 0.f);
    EXPECT_FLOAT_EQ(Math::ASin(-1.f), -Math::HALF_PI);
    EXPECT_FLOAT_EQ(Math::ASin(3.f), Math::HALF_PI);
    EXPECT_NEAR(Math::ACos(0.f), Math::HALF_PI, 1e-6f);
    EXPECT_EQ(Math::Sign(-3.f), -1.f);
    EXPECT_EQ(Math::Sign(0.f), 0.f);
    EXPECT_EQ(Math::ISign(9), 1);
    EXPECT_TRUE(Math::RealEqual(1.f, 1.05f, 0.1f));
    EXPECT_FALSE(Math::RealEqual(1.f, 1.2f, 0.1f));
}

TEST(WeaponMathTest, AngleUnitConversionsFollowTheUnit)
{
    // These two lines expect degrees, the unit in force before the test changes it.
    EXPECT_NEAR(Math::AngleUnitsToRadians(180.f), Math::PI, 1e-5f);
    EXPECT_NEAR(Math::RadiansToAngleUnits(Math::PI), 180.f, 1e-3f);
    Math::setAngleUnit(Math::AU_RADIAN);
    EXPECT_FLOAT_EQ(Math::AngleUnitsToRadians(1.f), 1.f);
    EXPECT_NEAR(Math::AngleUnitsToDegrees(Math::PI), 180.f, 1e-3f);
    EXPECT_NEAR(Math::DegreesToAngleUnits(90.f), Math::HALF_PI, 1e-5f);
    // The unit is shared by all callers, so leaving it at radians would change the results of
    // later conversions.
    Math::setAngleUnit(Math::AU_DEGREE);
}

TEST(WeaponMathTest, RandomRangeIsSeededAndInRange)
{
    engine::srand48(42);
    const float first = Math::RangeRandom(10.f, 20.f);
    // Seeding again with the same value must repeat the same draw; the loop then checks that the
    // upper bound itself is never returned.
    engine::srand48(42);
    EXPECT_EQ(Math::RangeRandom(10.f, 20.f), first);
    for (int i = 0; i < 1000; ++i) {
        const float r = Math::RangeRandom(-3.f, 5.f);
        ASSERT_GE(r, -3.f);
        ASSERT_LT(r, 5.f);
        const float s = Math::SymmetricRandom();
        ASSERT_GE(s, -1.f);
        ASSERT_LT(s, 1.f);
    }
}

TEST(WeaponMathTest, PointInTriangleEitherWindingEdgesInside)
{
    const Vector2 a(0, 0), b(10, 0), c(0, 10);
    EXPECT_TRUE(Math::pointInTri2D({2, 2}, a, b, c));
    // Swapping b and c reverses the winding, and the answer must not change.
    EXPECT_TRUE(Math::pointInTri2D({2, 2}, a, c, b));
    EXPECT_TRUE(Math::pointInTri2D({5, 0}, a, b, c));
    // The slanted edge is the line x + y = 10, so (6, 6) with a sum of 12 lies just beyond it.
    EXPECT_FALSE(Math::pointInTri2D({6, 6}, a, b, c));
    EXPECT_FALSE(Math::pointInTri2D({-1, 1}, a, c, b));
}

TEST(WeaponMathTest, GaussianPeaksAtTheOffset)
{
    // 2.5066283 is the square root of 2 pi, so this is the peak of the standard curve. In the next
    // line a deviation of 2 halves the peak and the offset moves it to 3.
    EXPECT_NEAR(Math::gaussianDistribution(0.f), 1.f / 2.5066283f, 1e-6f);
    EXPECT_NEAR(Math::gaussianDistribution(3.f, 3.f, 2.f), 1.f / (2.f * 2.5066283f), 1e-6f);
    EXPECT_LT(Math::gaussianDistribution(1.f), Math::gaussianDistribution(0.f));
}

TEST(WeaponMathTest, RayAgainstRectangle)
{
    const engine::Rect box(0, 10, 10, 10);   // x 0..10, y 10..20
    struct Case {
        Ray ray;
        bool hit;
        float nearT;
        float farT;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distances count in multiples of the direction, which is not normalised: with (2, 2) the box
    // 10 away on each axis is reached at 5. In the miss with slope 0.2 the ray is within x from 10
    // to 20 but within y only from 25 to 75.
    const Case cases[] = {
        {Ray({5, 0}, {0, 1}), true, 10.f, 20.f},     // straight up into it
        {Ray({5, 30}, {0, 1}), false, 0, 0},         // box behind the start
        {Ray({5, 15}, {0, 1}), true, 0.f, 5.f},      // starts inside: near clamped to 0
        {Ray({20, 0}, {0, 1}), false, 0, 0},         // parallel, outside the x slab
        {Ray({-10, 5}, {1, 0.2f}), false, 0, 0},     // the slabs do not overlap
        {Ray({-5, 15}, {1, 0}), true, 5.f, 15.f},    // sideways
        {Ray({-10, 0}, {2, 2}), true, 5.f, 10.f},    // diagonal: enters at (0, 10), leaves at (10, 20)
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Starting at -1, which no expected result uses, exposes a hit that fails to write its
        // distances.
        float n = -1.f, f = -1.f;
        EXPECT_EQ(Math::intersects(c.ray, box, &n, &f), c.hit) << "case " << i;
        if (c.hit) {
            EXPECT_NEAR(n, c.nearT, 1e-4f) << "case " << i;
            EXPECT_NEAR(f, c.farT, 1e-4f) << "case " << i;
        }
    }
    float n = -1.f, f = -1.f;
    // A rectangle without area is not hit even by a ray starting on it. The call also shows that
    // the two outputs may be left out.
    EXPECT_FALSE(Math::intersects(Ray({0, 0}, {0, 1}), engine::Rect(0, 0, 0, 0)));
    const float big = std::numeric_limits<float>::infinity();
    // An unbounded rectangle has to give an infinite far distance and not NaN.
    EXPECT_TRUE(Math::intersects(Ray({0, 0}, {1, 0}), engine::Rect(0, 0, big, big), &n, &f));
    EXPECT_EQ(n, 0.f);
    EXPECT_EQ(f, inf);
    EXPECT_EQ(Ray({1, 2}, {3, 4}).getPoint(2.f), Vector2(7, 10));
}

TEST(WeaponMathTest, Vector2NormalisesSafelyAndRotatesCounterClockwise)
{
    // The zero vector comes back unchanged, since dividing by its length would give NaN.
    EXPECT_EQ(Vector2(0, 0).normalisedCopy(), Vector2(0, 0));
    const Vector2 n = Vector2(3, 4).normalisedCopy();
    EXPECT_NEAR(n.x, 0.6f, 1e-6f);
    EXPECT_NEAR(n.y, 0.8f, 1e-6f);
    // The turn is exactly the angle passed in: a quarter turn takes (1, 0) to (0, 1),
    // counter-clockwise, opposite to the headings above.
    const Vector2 r = Vector2(1, 0).randomDeviant(Math::HALF_PI);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);
    const engine::Vec2 asPoint = Vector2(1, 2);
    EXPECT_EQ(asPoint, engine::Vec2(1, 2));
}
