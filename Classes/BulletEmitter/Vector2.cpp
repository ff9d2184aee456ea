/*
 * Supplies the vector code that needs square roots or trigonometry, and the shared constants.
 */
#include "Classes/BulletEmitter/Vector2.h"

#include <cmath>

namespace Zephra {

const Vector2 Vector2::ZERO{0.f, 0.f};
const Vector2 Vector2::UNIT_X{1.f, 0.f};
const Vector2 Vector2::UNIT_Y{0.f, 1.f};

float Vector2::length() const
{
    return std::sqrt(x * x + y * y);
}

float Vector2::normalise()
{
    const float len = length();
    if (len > 1e-8f) {
        x /= len;
        y /= len;
    }
    // The old length, even when too short to scale: (3, 4) returns 5 and becomes (0.6, 0.8).
    return len;
}

Vector2 Vector2::normalisedCopy() const
{
    Vector2 copy = *this;
    copy.normalise();
    return copy;
}

Vector2 Vector2::randomDeviant(float angle) const
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {x * c - y * s, x * s + y * c};
}

} // namespace Zephra
