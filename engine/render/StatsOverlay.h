#pragma once
// The frame-statistics overlay: frames per second, draw calls and sprites (quads)
// of the previous frame, in small text at the bottom-left corner. Install it with
// renderer.setOverlay(StatsOverlay::create()); it draws over every frame and is
// not part of any scene. Frames per second are averaged over half a second of
// the monotonic clock (the manual clock in headless runs).
#include "engine/scene/Node.h"

namespace engine {

class Label;

class StatsOverlay : public Node {
public:
    ENGINE_CREATE_FUNC(StatsOverlay)
    bool init() override;
    void visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty) override;
    const std::string& getText() const { return m_text; }

private:
    Label* m_label = nullptr; // child
    std::string m_text;
    double m_windowStart = -1.0;
    unsigned m_framesInWindow = 0;
    float m_fps = 0.f;
};

} // namespace engine
