/*
 * Turns each shape request into a stored point list in node space, either pairs of line ends or
 * the rim of a filled polygon. The rectangle, circle and dot methods build their points and hand
 * them to drawPoly() or drawSolidPoly(). draw() transforms the stored points on each call, so a
 * moved node needs no new shapes.
 */
#include "engine/render/DrawNode.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kCircleSegments = 32;

// The angle is in radians and gives the first point; with angle 0, point 8 of 32 is a quarter turn
// on, at (c.x, c.y + radius). The last point does not repeat the first.
std::vector<Vec2> circlePoints(const Vec2& c, float radius, float angle)
{
    std::vector<Vec2> pts;
    pts.reserve(kCircleSegments);
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = angle + 6.2831853f * static_cast<float>(i) / kCircleSegments;
        pts.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
    }
    return pts;
}

// Four points give three pairs, and closing adds a fourth, so 8 entries. Writing i + 1 < n avoids
// unsigned wrap-around when n is 0, and n > 2 keeps a two-point shape from getting its line twice.
std::vector<Vec2> outline(const Vec2* v, std::size_t n, bool closed)
{
    std::vector<Vec2> pairs;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        pairs.push_back(v[i]);
        pairs.push_back(v[i + 1]);
    }
    if (closed && n > 2) {
        pairs.push_back(v[n - 1]);
        pairs.push_back(v[0]);
    }
    return pairs;
}

// Clamps before rounding, so 1.5 becomes 255 and 0.5 becomes 128.
Color4B toBytes(const Color4F& c)
{
    auto b = [](float f) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(f, 0.f), 1.f) * 255.f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
} // namespace

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color)
{
    m_shapes.push_back({{from, to}, color, width, false});
}

void DrawNode::drawPoly(const Vec2* vertices, std::size_t count, bool closed, const Color4F& color)
{
    if (count >= 2) m_shapes.push_back({outline(vertices, count, closed), color, 1.f, false});
}

void DrawNode::drawSolidPoly(const Vec2* vertices, std::size_t count, const Color4F& color)
{
    if (count >= 3) m_shapes.push_back({std::vector<Vec2>(vertices, vertices + count), color, 1.f, true});
}

// The border is added after the fill and so lies on top of it. With two points the fill is dropped
// and the border is a single line.
void DrawNode::drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fill, float borderWidth,
                           const Color4F& border)
{
    drawSolidPoly(vertices, count, fill);
    if (borderWidth > 0.f && count >= 2) {
        m_shapes.push_back({outline(vertices, count, true), border, borderWidth, false});
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, bool drawLineToCenter,
                          const Color4F& color)
{
    const std::vector<Vec2> pts = circlePoints(center, radius, angle);
    drawPoly(pts.data(), pts.size(), true, color);
    // pts[0] lies at the given angle, so this line shows the rotation.
    if (drawLineToCenter) drawSegment(center, pts[0], 1.f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color)
{
    const std::vector<Vec2> pts = circlePoints(center, radius, 0.f);
    drawSolidPoly(pts.data(), pts.size(), color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    drawSolidCircle(position, radius, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPoly(pts, 4, true, color);
}

void DrawNode::clear() { m_shapes.clear(); }

void DrawNode::draw(Renderer& r, const AffineTransform& m)
{
    for (const Shape& s : m_shapes) {
        std::vector<Vec2> world;
        world.reserve(s.points.size());
        for (const Vec2& p : s.points) world.push_back(m.apply(p));
        if (!s.filled) {
            // Line widths are in node units; scale them like the node.
            const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
            // The determinant is the area factor; its root averages uneven scaling, so a = 2 and d
            // = 8 give 4. fabs covers mirrored nodes, whose determinant is negative.
            r.drawLines(world.data(), world.size(), s.color, s.width * scale);
            continue;
        }
        std::vector<Vertex> verts(world.size());
        const Color4B c = toBytes(s.color);
        for (std::size_t i = 0; i < world.size(); ++i) {
            verts[i].x = world[i].x;
            verts[i].y = world[i].y;
            verts[i].color = c;
        }
        std::vector<uint16_t> idx;
        // Five points give the fan (0,1,2), (0,2,3), (0,3,4), which fills the outline correctly
        // only when it is convex.
        for (std::size_t i = 1; i + 1 < world.size(); ++i) {
            idx.insert(idx.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
        }
        r.drawTriangles(nullptr, BlendFunc::alphaNormal(), verts.data(), verts.size(), idx.data(), idx.size());
    }
}

} // namespace engine
