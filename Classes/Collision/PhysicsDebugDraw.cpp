/*
 * Redraws a physics world's shapes into one engine draw node, scaling metres to points. drawWorld
 * clears the node, lends this object to the world for one DebugDraw call, and the world then calls
 * back into the Draw methods. Shapes of the bullet index arrive through the same methods
 * afterwards.
 */
#include "Classes/Collision/PhysicsDebugDraw.h"

#include <vector>

#include "Classes/Collision/BulletIndex.h"

namespace Zephra {

namespace {
engine::Color4F colourOf(const b2Color& c, float alpha)
{
    return {c.r, c.g, c.b, alpha};
}
} // namespace

PhysicsDebugDraw::PhysicsDebugDraw(float pointsPerMetre) : m_ratio(pointsPerMetre), m_node(engine::DrawNode::create())
{
    // With only the shape bit set, the world skips joints, bounding boxes and centres of mass.
    SetFlags(b2Draw::e_shapeBit);
}

PhysicsDebugDraw::~PhysicsDebugDraw() = default;

void PhysicsDebugDraw::drawWorld(b2World* world)
{
    // Clearing comes before the null check, so a null world leaves an empty node rather than the
    // last picture.
    m_node->clear();
    if (world == nullptr) return;
    world->SetDebugDraw(this);
    world->DebugDraw();
    // The world keeps a bare pointer to its drawer, so it is taken back before this object can go
    // away.
    world->SetDebugDraw(nullptr);
    // Bullets outside the world's contacts are drawn all the same.
    if (const BulletIndex* index = BulletIndex::of(world)) index->drawShapes(*this);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    std::vector<engine::Vec2> points;
    for (int32 i = 0; i < vertexCount; ++i) points.push_back({vertices[i].x * m_ratio, vertices[i].y * m_ratio});
    m_node->drawPoly(points.data(), points.size(), true, colourOf(color, 1.f));
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    std::vector<engine::Vec2> points;
    for (int32 i = 0; i < vertexCount; ++i) points.push_back({vertices[i].x * m_ratio, vertices[i].y * m_ratio});
    m_node->drawPolygon(points.data(), points.size(), colourOf(color, 0.5f), 1.f, colourOf(color, 1.f));
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    m_node->drawCircle({center.x * m_ratio, center.y * m_ratio}, radius * m_ratio, 0.f, false, colourOf(color, 1.f));
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color)
{
    const engine::Vec2 c{center.x * m_ratio, center.y * m_ratio};
    m_node->drawSolidCircle(c, radius * m_ratio, colourOf(color, 0.5f));
    // The axis has length one, so this line runs from the centre to the rim and shows the body's
    // rotation; a radius of 0.5 at ratio 32 gives 16 points.
    m_node->drawSegment(c, c + engine::Vec2{axis.x, axis.y} * (radius * m_ratio), 1.f, colourOf(color, 1.f));
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    m_node->drawSegment({p1.x * m_ratio, p1.y * m_ratio}, {p2.x * m_ratio, p2.y * m_ratio}, 1.f, colourOf(color, 1.f));
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf)
{
    const engine::Vec2 p{xf.p.x * m_ratio, xf.p.y * m_ratio};
    const float len = 0.4f * m_ratio;
    m_node->drawSegment(p, p + engine::Vec2{xf.q.GetXAxis().x, xf.q.GetXAxis().y} * len, 1.f, {1.f, 0.f, 0.f, 1.f});
    m_node->drawSegment(p, p + engine::Vec2{xf.q.GetYAxis().x, xf.q.GetYAxis().y} * len, 1.f, {0.f, 1.f, 0.f, 1.f});
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color)
{
    // Only the position is scaled; the size is halved into a radius and stays the same at any
    // ratio.
    m_node->drawDot({p.x * m_ratio, p.y * m_ratio}, size / 2.f, colourOf(color, 1.f));
}

} // namespace Zephra
