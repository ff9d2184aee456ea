#pragma once
// Interpolation shared by the actions. Every tween lands exactly on its end
// value at t >= 1, so an action's end state never carries rounding error.
#include <cmath>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

inline float tween(float from, float to, float t)
{
    return t >= 1.f ? to : from + (to - from) * t;
}

inline Vec2 tween(const Vec2& from, const Vec2& to, float t)
{
    return {tween(from.x, to.x, t), tween(from.y, to.y, t)};
}

// Byte channels round to the nearest step.
inline uint8_t tweenByte(uint8_t from, uint8_t to, float t)
{
    const float v = std::round(tween(static_cast<float>(from), static_cast<float>(to), t));
    return static_cast<uint8_t>(v < 0.f ? 0.f : (v > 255.f ? 255.f : v));
}

inline Color3B tween(const Color3B& from, const Color3B& to, float t)
{
    return {tweenByte(from.r, to.r, t), tweenByte(from.g, to.g, t), tweenByte(from.b, to.b, t)};
}

} // namespace engine
