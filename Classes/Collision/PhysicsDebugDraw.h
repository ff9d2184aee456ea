#pragma once
// PhysicsDebugDraw: the battle's collision shapes drawn over the scene (the
// display setting ShowCollision). Box2D's debug-draw interface feeding an
// engine DrawNode that the battle layer draws after its own children.
#include <box2d/box2d.h>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawNode.h"

namespace Zephra {

class PhysicsDebugDraw : public b2Draw {
public:
    explicit PhysicsDebugDraw(float pointsPerMetre);
    ~PhysicsDebugDraw() override;

    // Clears the node and redraws every shape of the world into it, with the
    // shapes of its bullet index.
    void drawWorld(b2World* world);
    engine::DrawNode* getNode() const { return m_node.get(); }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    float m_ratio;
    engine::RefPtr<engine::DrawNode> m_node;
};

} // namespace Zephra
