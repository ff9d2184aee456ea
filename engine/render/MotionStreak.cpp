/*
 * Records the positions it is given in a queue, oldest first, and builds a triangle strip's worth
 * of geometry from them on each visit. setPosition appends at the back, update ages the points and
 * drops them from the front, and visit places two vertices across the path at each point.
 */
#include "engine/render/MotionStreak.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Two vertices per point make at most 8000, so the highest index, 7999, fits the 16-bit indices
// built in visit.
constexpr std::size_t kMaxPoints = 4000;
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float strokeWidth, const Color3B& color,
                                   const std::string& textureFile)
{
    Texture2D* texture = textureFile.empty() ? nullptr : TextureCache::getInstance().addImage(textureFile);
    return create(fade, minSegment, strokeWidth, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float strokeWidth, const Color3B& color,
                                   Texture2D* texture)
{
    return createAutoreleased<MotionStreak>(fade, minSegment, strokeWidth, color, texture);
}

bool MotionStreak::init(float fade, float minSegment, float strokeWidth, const Color3B& color, Texture2D* texture)
{
    if (!Node::init()) {
        return false;
    }
    // visit divides by the fade time, so it must stay above zero.
    m_fade = fade > 0.f ? fade : 0.01f;
    m_minSegment = std::max(0.f, minSegment);
    m_stroke = strokeWidth;
    m_texture = texture;
    setColor(color);
    return true;
}

void MotionStreak::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::setPosition(const Vec2& position)
{
    Node::setPosition(position);
    // The distance is taken from the last recorded point, so slow movement adds up: with a minimum
    // of 5, steps of 2 record at 6.
    if (!m_points.empty() && m_points.back().pos.distance(position) < m_minSegment) {
        return;
    }
    m_points.push_back({position, 0.f});
    if (m_points.size() > kMaxPoints) {
        m_points.pop_front();
    }
}

void MotionStreak::update(float dt)
{
    for (Point& p : m_points) {
        p.age += dt;
    }
    // All points age equally and were added in order, so the expired ones are at the front.
    while (!m_points.empty() && m_points.front().age >= m_fade) {
        m_points.pop_front();
    }
}

void MotionStreak::reset() { m_points.clear(); }

void MotionStreak::visit(Renderer& r, const AffineTransform& parentToWorld, bool)
{
    // A ribbon needs two points, and the division by n - 1 below relies on it.
    if (!isVisible() || m_points.size() < 2) {
        return;
    }
    std::vector<Vertex> verts;
    std::vector<uint16_t> idx;
    verts.reserve(m_points.size() * 2);
    const Color3B c = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    const float half = m_stroke / 2.f;
    const std::size_t n = m_points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next; the two ends use themselves for
        // the missing neighbour.
        const Vec2 a = m_points[i > 0 ? i - 1 : 0].pos;
        const Vec2 b = m_points[i + 1 < n ? i + 1 : n - 1].pos;
        Vec2 dir = (b - a);
        dir = dir.length() > 0.f ? dir.normalized() : Vec2(1.f, 0.f);
        const Vec2 normal(-dir.y * half, dir.x * half);
        const float life = 1.f - m_points[i].age / m_fade;
        // Half way through its life a point at full opacity gets alpha 127.
        const Color4B col(c, static_cast<uint8_t>(std::clamp(life * opacity, 0.f, 1.f) * 255.f));
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vec2 p = m_points[i].pos;
        const Vec2 left = parentToWorld.apply(p + normal);
        const Vec2 right = parentToWorld.apply(p - normal);
        verts.push_back({left.x, left.y, u, 0.f, col});
        verts.push_back({right.x, right.y, u, 1.f, col});
        if (i > 0) {
            // Two triangles join this pair of vertices to the previous pair: point 1 gives 0, 1, 2
            // and 2, 1, 3.
            const auto k = static_cast<uint16_t>(2 * i);
            idx.insert(idx.end(), {static_cast<uint16_t>(k - 2), static_cast<uint16_t>(k - 1), k,
                                   k, static_cast<uint16_t>(k - 1), static_cast<uint16_t>(k + 1)});
        }
    }
    r.drawTriangles(m_texture.get(), m_blend, verts.data(), verts.size(), idx.data(), idx.size());
}

} // namespace engine
