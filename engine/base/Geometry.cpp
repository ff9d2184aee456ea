/*
 * Implements the longer geometry operations: rectangle union, the composition, inversion and
 * application of affine transforms, and parsing a point from text. The parser moves one cursor
 * through the string and writes its output only once everything has matched.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const
{
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    // Order matters: scaling by 2 and then moving by 3 gives tx = 3, while moving first and then
    // scaling gives tx = 3 * 2 = 6.
    return {a * o.a + b * o.c, a * o.b + b * o.d,
            c * o.a + d * o.c, c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::inverse() const
{
    const float det = a * d - b * c;
    if (det == 0.f) {
        // A transform that flattens the plane has no inverse, so identity stands in for a division
        // by zero.
        return identity();
    }
    const float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // All four corners are needed, since rotation or a flip can make any of them an extreme.
    const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                       apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {
const char* skipSpaces(const char* s)
{
    while (*s == ' ' || *s == '\t') ++s;
    return s;
}

bool parseFloat(const char*& s, float& out)
{
    s = skipSpaces(s);
    char* end = nullptr;
    // strtof does not clear errno on success, so a stale ERANGE would reject a good number.
    errno = 0;
    const float v = std::strtof(s, &end);
    if (end == s || errno == ERANGE) return false;
    out = v;
    s = skipSpaces(end);
    return true;
}
} // namespace

bool parsePointString(const char* text, Vec2& out)
{
    if (!text) return false;
    const char* s = skipSpaces(text);
    if (*s != '{') return false;
    ++s;
    float x = 0.f, y = 0.f;
    if (!parseFloat(s, x) || *s != ',') return false;
    ++s;
    if (!parseFloat(s, y) || *s != '}') return false;
    s = skipSpaces(s + 1);
    if (*s != '\0') return false;
    out = {x, y};
    return true;
}

} // namespace engine
