#pragma once
// Vector2: the 2-D float vector of the weapons (emitters, missiles, laser).
//
// Plain value type. Converts to and from the engine's point both ways, so
// emitter code can hand directions straight to nodes. `normalise` and
// `normalisedCopy` leave vectors of length 1e-8 or less unchanged (no NaN from
// a zero direction). `randomDeviant(a)` rotates the vector counter-clockwise
// by `a` radians; the name is historical: there is no randomness in it.
#include "engine/base/Geometry.h"

namespace Zephra {

class Vector2 {
public:
    float x = 0.f;
    float y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float px, float py) : x(px), y(py) {}
    constexpr explicit Vector2(float scalar) : x(scalar), y(scalar) {}
    constexpr Vector2(const engine::Vec2& p) : x(p.x), y(p.y) {}   // NOLINT: implicit by design
    constexpr operator engine::Vec2() const { return {x, y}; }     // NOLINT

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    float length() const;
    constexpr float squaredLength() const { return x * x + y * y; }
    float distance(const Vector2& o) const { return (*this - o).length(); }
    constexpr float squaredDistance(const Vector2& o) const { return (*this - o).squaredLength(); }
    constexpr float dotProduct(const Vector2& o) const { return x * o.x + y * o.y; }
    // z of the 3-D cross product: > 0 when `o` lies counter-clockwise of this.
    constexpr float crossProduct(const Vector2& o) const { return x * o.y - y * o.x; }
    // Normalises in place; returns the previous length.
    float normalise();
    Vector2 normalisedCopy() const;
    // Rotated counter-clockwise by `angle` radians.
    Vector2 randomDeviant(float angle) const;
    // Perpendicular (rotated 90 degrees counter-clockwise).
    constexpr Vector2 perpendicular() const { return {-y, x}; }
    bool isZeroLength() const { return squaredLength() < 1e-12f; }

    static const Vector2 ZERO;
    static const Vector2 UNIT_X;
    static const Vector2 UNIT_Y;
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

} // namespace Zephra
