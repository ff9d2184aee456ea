#pragma once
// Ray: a start point and a direction (not necessarily of unit length).
// getPoint(t) = origin + direction * t, so with a unit direction t is a
// distance in points. Tested against rectangles by Math::intersects.
#include "Classes/BulletEmitter/Vector2.h"

namespace Zephra {

class Ray {
public:
    constexpr Ray() = default;
    constexpr Ray(const Vector2& origin, const Vector2& direction) : m_origin(origin), m_direction(direction) {}

    void setOrigin(const Vector2& origin) { m_origin = origin; }
    const Vector2& getOrigin() const { return m_origin; }
    void setDirection(const Vector2& direction) { m_direction = direction; }
    const Vector2& getDirection() const { return m_direction; }

    constexpr Vector2 getPoint(float t) const { return m_origin + m_direction * t; }
    Vector2 operator*(float t) const { return getPoint(t); }

private:
    Vector2 m_origin;
    Vector2 m_direction{0.f, 1.f};
};

} // namespace Zephra
