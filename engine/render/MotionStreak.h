#pragma once
// A fading ribbon behind a moving node. The streak records its own position
// (set it where the followed node is, e.g. from that node's setPosition) as points
// in its parent's space, at least `minSegment` apart; each point lives `fade`
// seconds and its opacity falls linearly to 0 over that time. The ribbon is
// `strokeWidth` wide, tinted by the colour, textured along its length with the
// texture (or plain colour without one), additive by default.
//
// The streak's own transform does not move the ribbon (its points are already in
// the parent's space); it needs scheduling, so it only advances while running.
#include <deque>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float strokeWidth, const Color3B& color,
                                Texture2D* texture);
    using Node::init;
    bool init(float fade, float minSegment, float strokeWidth, const Color3B& color, Texture2D* texture);

    using Node::setPosition;
    void setPosition(const Vec2& position) override;
    void update(float dt) override;
    void onEnter() override;
    void reset();

    std::size_t getPointCount() const { return m_points.size(); }
    void setBlendFunc(const BlendFunc& b) { m_blend = b; }
    void visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    struct Point {
        Vec2 pos;
        float age = 0.f;
    };
    std::deque<Point> m_points;
    RefPtr<Texture2D> m_texture;
    float m_fade = 1.f;
    float m_minSegment = 1.f;
    float m_stroke = 8.f;
    BlendFunc m_blend = BlendFunc::additive();
};

} // namespace engine
