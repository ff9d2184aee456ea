/*
 * Supplies number helpers: angle conversions, random floats drawn from the engine's generator,
 * inverse trigonometry with clamped input, a point-in-triangle test, a ray-against-rectangle test
 * and decimal rounding. The AngleUnits conversions share one setting, s_angleUnit, so changing it
 * changes the meaning of their arguments and results for all callers.
 */
#include "Classes/BulletEmitter/Math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/base/Random.h"

namespace Zephra {

Math::AngleUnit Math::s_angleUnit = Math::AU_DEGREE;

float Math::ccpToAngle(const engine::Vec2& v)
{
    if (v.x == 0.f && v.y == 0.f) return 0.f;
    // Passing x before y measures the angle clockwise from straight up: (0, 1) gives 0 and (1, 0)
    // gives 90.
    return RadiansToDegrees(std::atan2(v.x, v.y));
}

engine::Vec2 Math::ccpToVector(float degrees)
{
    // Undoes ccpToAngle for unit vectors: 90 degrees becomes 0 radians and so (1, 0).
    const float r = DegreesToRadians(90.f - degrees);
    return {std::cos(r), std::sin(r)};
}

float Math::UnitRandom()
{
    // The division is done in double, but the cast to float can round up: a draw of 2147483647
    // comes out as exactly 1, so callers must not count on a result below 1.
    return static_cast<float>(static_cast<double>(engine::lrand48()) / 2147483648.0);
}

float Math::RangeRandom(float a, float b)
{
    return a + (b - a) * UnitRandom();
}

float Math::SymmetricRandom()
{
    return 2.f * UnitRandom() - 1.f;
}

// Rounding can push a cosine slightly past 1, where std::acos returns NaN; clamping gives the end
// of the range instead. ASin does the same.
float Math::ACos(float x)
{
    if (x <= -1.f) return PI;
    if (x >= 1.f) return 0.f;
    return std::acos(x);
}

float Math::ASin(float x)
{
    if (x <= -1.f) return -HALF_PI;
    if (x >= 1.f) return HALF_PI;
    return std::asin(x);
}

bool Math::RealEqual(float a, float b, float tolerance)
{
    return std::fabs(b - a) <= tolerance;
}

float Math::AngleUnitsToRadians(float units)
{
    return s_angleUnit == AU_DEGREE ? units * fDeg2Rad : units;
}

float Math::RadiansToAngleUnits(float radians)
{
    return s_angleUnit == AU_DEGREE ? radians * fRad2Deg : radians;
}

float Math::AngleUnitsToDegrees(float units)
{
    return s_angleUnit == AU_RADIAN ? units * fRad2Deg : units;
}

float Math::DegreesToAngleUnits(float degrees)
{
    return s_angleUnit == AU_RADIAN ? degrees * fDeg2Rad : degrees;
}

bool Math::pointInTri2D(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c)
{
    // Signs of the three edge cross products: all the same (zero counts as
    // either) means inside, whatever the winding.
    const float c1 = (b - a).crossProduct(p - a);
    const float c2 = (c - b).crossProduct(p - b);
    const float c3 = (a - c).crossProduct(p - c);
    const bool anyNegative = c1 < 0.f || c2 < 0.f || c3 < 0.f;
    const bool anyPositive = c1 > 0.f || c2 > 0.f || c3 > 0.f;
    return !(anyNegative && anyPositive);
}

// The normal density with offset as mean and scale as standard deviation; 2.5066283 is the square
// root of 2 pi. The scale must not be zero, since it is divided by.
float Math::gaussianDistribution(float x, float offset, float scale)
{
    const float d = x - offset;
    return std::exp(-(d * d) / (2.f * scale * scale)) / (scale * 2.5066283f);
}

namespace {

// Entry and exit of one slab; false when the ray misses it.
bool slab(float start, float dir, float lo, float hi, float& nearT, float& farT)
{
    // A ray almost parallel to the slab is not divided by its tiny component: it hits if it starts
    // between the two sides, and nearT and farT stay as they were.
    if (std::fabs(dir) < 1.1920929e-7f) return start >= lo && start <= hi;
    float t1 = (lo - start) / dir;
    float t2 = (hi - start) / dir;
    if (t1 > t2) std::swap(t1, t2);
    nearT = std::max(nearT, t1);
    farT = std::min(farT, t2);
    return nearT <= farT;
}

} // namespace

// The distances are multiples of the direction's length and are written on a hit only. From (0, 0)
// along (2, 1), a rectangle with x 4 to 6 and y 1 to 5 gives 2 to 3 for x and 1 to 5 for y, so the
// ray is inside from 2 to 3.
bool Math::intersects(const Ray& ray, const engine::Rect& rect, float* nearT, float* farT)
{
    const float w = rect.size.width;
    const float h = rect.size.height;
    if (w <= 0.f && h <= 0.f) return false;
    const float inf = std::numeric_limits<float>::infinity();
    // Only an infinite size exceeds FLT_MAX, so this accepts a rectangle without bounds before any
    // arithmetic on its edges.
    if (w > FLT_MAX && h > FLT_MAX) {
        if (nearT) *nearT = 0.f;
        if (farT) *farT = inf;
        return true;
    }
    const Vector2& o = ray.getOrigin();
    const Vector2& d = ray.getDirection();
    // The axis where the ray moves most first: its slab alone decides a miss
    // behind the start.
    const bool xFirst = std::fabs(d.x) >= std::fabs(d.y);
    float tNear = 0.f;
    float tFar = inf;
    float firstNear = -inf;
    float firstFar = inf;
    const float s1 = xFirst ? o.x : o.y, d1 = xFirst ? d.x : d.y;
    const float lo1 = xFirst ? rect.getMinX() : rect.getMinY(), hi1 = xFirst ? rect.getMaxX() : rect.getMaxY();
    if (!slab(s1, d1, lo1, hi1, firstNear, firstFar)) return false;
    if (firstFar < 0.f) return false;
    // A ray that starts within the first slab has a negative entry, which is raised to 0 so that
    // the hit begins at the start point.
    tNear = std::max(firstNear, 0.f);
    tFar = firstFar;
    const float s2 = xFirst ? o.y : o.x, d2 = xFirst ? d.y : d.x;
    const float lo2 = xFirst ? rect.getMinY() : rect.getMinX(), hi2 = xFirst ? rect.getMaxY() : rect.getMaxX();
    // The second slab narrows the span left by the first; if the span becomes empty, the ray
    // crosses the two slabs at different times and misses the rectangle.
    if (!slab(s2, d2, lo2, hi2, tNear, tFar)) return false;
    if (nearT) *nearT = tNear;
    if (farT) *farT = tFar;
    return true;
}

double Math::round(double x, int p)
{
    if (p < 0) {
        // A negative p keeps -p decimals by scaling to one digit more, adding 5 and cutting that
        // digit off: 1.25 with p = -1 becomes 125, then 130, then 13, and comes back as 1.3.
        const long long scaled = static_cast<long long>(x * std::pow(10.0, 1 - p)) + 5;
        return static_cast<double>(scaled / 10) / std::pow(10.0, -p);
    }
    const double unit = std::pow(10.0, p);
    long long e = static_cast<long long>(x / unit);
    // x / 10^(p-1), multiplied for p = 0 so that 2.4 gives 24, not 23.999...
    const double shifted = p >= 1 ? x / std::pow(10.0, p - 1) : x * 10.0;
    const long long d = static_cast<long long>(shifted + 1) - 10 * e;
    if (d > 4) ++e;
    return static_cast<double>(e) * unit;
}

} // namespace Zephra
