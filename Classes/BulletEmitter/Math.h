#pragma once
// Math: the battle's numeric conventions and helpers.
//
// Headings are degrees clockwise from straight up (0 = up, 90 = right), the
// same sense as a sprite's rotation, so `node->setRotation(ccpToAngle(v))`
// makes a sprite face along v, and ccpToVector inverts it.
//
// Random draws come from the engine's shared 48-bit generator (lrand48 / 2^31),
// which headless runs seed: never from the wall clock.
//
// Angle-unit conversions follow the process-wide unit (degrees by default).
#include "Classes/BulletEmitter/Ray.h"
#include "Classes/BulletEmitter/Vector2.h"
#include "engine/base/Geometry.h"

namespace Zephra {

class Math {
public:
    enum AngleUnit { AU_DEGREE = 0, AU_RADIAN = 1 };

    static constexpr float PI = 3.14159265358979f;
    static constexpr float TWO_PI = 2.f * PI;
    static constexpr float HALF_PI = PI / 2.f;
    static constexpr float fDeg2Rad = 0.017453292f;
    static constexpr float fRad2Deg = 57.295776f;

    // Heading of v in degrees clockwise from up; (0, 0) gives 0.
    static float ccpToAngle(const engine::Vec2& v);
    // Unit vector of a heading: (cos(90 - d), sin(90 - d)).
    static engine::Vec2 ccpToVector(float degrees);

    // a + (b - a) * r, r uniform in [0, 1).
    static float RangeRandom(float a, float b);
    // Uniform in [-1, 1).
    static float SymmetricRandom();
    // Uniform in [0, 1).
    static float UnitRandom();

    static float Sign(float x) { return x > 0.f ? 1.f : (x < 0.f ? -1.f : 0.f); }
    static int ISign(int n) { return n > 0 ? 1 : (n < 0 ? -1 : 0); }
    // Clamped: outside [-1, 1] they answer the end values instead of NaN.
    static float ACos(float x);
    static float ASin(float x);
    static bool RealEqual(float a, float b, float tolerance = 1e-6f);

    static void setAngleUnit(AngleUnit unit) { s_angleUnit = unit; }
    static AngleUnit getAngleUnit() { return s_angleUnit; }
    static float AngleUnitsToRadians(float units);
    static float RadiansToAngleUnits(float radians);
    static float AngleUnitsToDegrees(float units);
    static float DegreesToAngleUnits(float degrees);
    static float DegreesToRadians(float degrees) { return degrees * fDeg2Rad; }
    static float RadiansToDegrees(float radians) { return radians * fRad2Deg; }

    // Whether p lies in triangle abc (either winding; edges count as inside).
    static bool pointInTri2D(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c);
    // exp(-(x - offset)^2 / (2 scale^2)) / (scale * sqrt(2 pi)).
    static float gaussianDistribution(float x, float offset = 0.f, float scale = 1.f);

    // Slab test of the ray against an axis-aligned rectangle. On a hit writes
    // the entry and exit parameters (entry clamped to 0, exit possibly
    // infinite) to the non-null outputs and answers true.
    static bool intersects(const Ray& ray, const engine::Rect& rect, float* nearT = nullptr, float* farT = nullptr);

    // Rounds x to a power of ten: p < 0 keeps -p decimals (half up), p >= 0
    // rounds to a multiple of 10^p, upwards when the first dropped digit is 4
    // or more (round(2.4, 0) = 3, round(1349, 2) = 1400).
    static double round(double x, int p);

private:
    static AngleUnit s_angleUnit;
};

} // namespace Zephra
