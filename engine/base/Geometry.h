/*
 * Supplies float value types for 2D layout and the arithmetic on them. A Rect stores an origin and
 * a size, so its far edges and midpoints are worked out on each call. Equality compares floats
 * exactly; fuzzyEquals() is the tolerant choice for points. Transforms are chained with concat(),
 * applied to points or rectangles, and undone with inverse().
 */
#pragma once
// Points, sizes and rectangles in design units (origin bottom-left, y up).
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare it with a squared limit.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const
    {
        const float len = length();
        // The zero vector has no direction and comes back as zero instead of being divided by
        // zero.
        return len > 0.f ? Vec2{x / len, y / len} : Vec2{};
    }
    // Angle of the vector against +x, in radians, counter-clockwise.
    float angle() const { return std::atan2(y, x); }
    bool fuzzyEquals(const Vec2& o, float eps) const
    {
        // Each axis is tested on its own, so the accepted area is a square: (0,0) and (1,1) match
        // with eps 1 although they are about 1.41 apart.
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};
using Point = Vec2;

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    // Sizes are expected to be non-negative and are not normalised: x 5 with width -2 puts
    // getMaxX() at 3, left of getMinX().
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2.f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2.f; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Looks for a gap on either axis. The comparisons are strict, so rectangles that merely
        // touch, such as x 0..10 and 10..20, count as intersecting.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

// An affine transform (2x3) mapping local points to parent space.
struct AffineTransform {
    // (a, b) is where the x axis goes, (c, d) where the y axis goes and (tx, ty) where the origin
    // lands; the defaults make the identity.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this then other: result(p) = other(this(p)).
    AffineTransform concat(const AffineTransform& other) const;
    // Returns identity when the determinant is exactly zero.
    AffineTransform inverse() const;
    // The result is the upright box around the transformed corners, so a unit square turned by 45
    // degrees gives a box about 1.41 wide.
    Rect applyToRect(const Rect& r) const;
};

constexpr float degreesToRadians(float deg) { return deg * 0.01745329252f; }
constexpr float radiansToDegrees(float rad) { return rad * 57.29577951f; }

// Parses "{x,y}" (spaces allowed). Returns false and leaves out untouched on
// a malformed string.
bool parsePointString(const char* text, Vec2& out);

} // namespace engine
