#pragma once
// Primitive drawing for debug views (the physics debug drawer): segments,
// polygons, circles, points. Shapes accumulate in node space until clear(); all of
// them are drawn, in the order added, when the node draws. Untextured, alpha
// blended. Circles are drawn with 32 segments.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    ENGINE_CREATE_FUNC(DrawNode)

    void drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color);
    void drawPolygon(const Vec2* vertices, std::size_t count, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPoly(const Vec2* vertices, std::size_t count, bool closed, const Color4F& color);
    void drawSolidPoly(const Vec2* vertices, std::size_t count, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, bool drawLineToCenter, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();

    std::size_t getShapeCount() const { return m_shapes.size(); }
    void draw(Renderer& r, const AffineTransform& nodeToWorld) override;

private:
    struct Shape {
        std::vector<Vec2> points;
        Color4F color;
        float width = 1.f;
        bool filled = false; // convex fan; otherwise line pairs
    };
    std::vector<Shape> m_shapes;
};

} // namespace engine
