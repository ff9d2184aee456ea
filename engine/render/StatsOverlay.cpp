/*
 * Derives the frame rate from the times of its own visits and shows it with the renderer's counts.
 * visit updates the label before it passes the traversal on, so new text is drawn in the same
 * frame.
 */
#include "engine/render/StatsOverlay.h"

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Renderer.h"

namespace engine {

bool StatsOverlay::init()
{
    if (!Node::init()) {
        return false;
    }
    auto* back = LayerColor::create({0, 0, 0, 128}, 150, 40);
    addChild(back);
    m_label = Label::create("", "Arial", 12, {146, 38}, TextHAlignment::Left, TextVAlignment::Center);
    if (m_label != nullptr) {
        m_label->setAnchorPoint({0, 0});
        m_label->setPosition(4, 1);
        addChild(m_label);
    }
    return true;
}

void StatsOverlay::visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty)
{
    const double now = monotonicSeconds();
    if (m_windowStart < 0.0) m_windowStart = now;
    ++m_framesInWindow;
    const double span = now - m_windowStart;
    // The first reading is taken early, so the display need not wait half a second at 0.
    if (span >= 0.5 || (m_fps == 0.f && span > 0.0 && m_framesInWindow > 1)) {
        // The visits bound one interval fewer: 31 visits across 0.5 s give 30 / 0.5 = 60. The
        // closing visit also opens the next window, hence the restart at 1.
        m_fps = static_cast<float>((m_framesInWindow - 1) / span);
        if (span >= 0.5) {
            m_windowStart = now;
            m_framesInWindow = 1;
        }
    }
    const FrameStats& s = r.getLastFrameStats();
    char text[96];
    std::snprintf(text, sizeof text, "FPS %.1f\ndraw calls %u  sprites %u", static_cast<double>(m_fps), s.drawCalls,
                  s.quads);
    if (m_text != text) {
        m_text = text;
        if (m_label != nullptr) m_label->setString(m_text);
    }
    Node::visit(r, parentToWorld, parentDirty);
}

} // namespace engine
