/*
 * Shows a node's picture through a moving grid for as long as the action runs. startWithTarget
 * adds two markers around the target's other children; in the draw walk the first opens an
 * offscreen pass, and the second closes it and draws the captured texture on a bent grid. The
 * action and its markers meet in one shared State: update only writes the progress there, and the
 * next visit of the markers turns it into a picture. stop clears the action pointer in it and
 * schedules the markers for removal.
 */
#include "engine/actions/Ripple.h"

#include <climits>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

// Counted separately from the action, because a marker can still be visited after stop; it then
// finds a null action instead of a dangling pointer.
struct Ripple3D::State : public Ref {
    const Ripple3D* action = nullptr; // cleared when the action stops
    float t = 0.f;
    const Texture2D* captured = nullptr;
    // True between beginOffscreen and endOffscreen, so the end marker closes only a pass that the
    // begin marker opened.
    bool open = false;
};

namespace {

constexpr float kEyeDistance = 800.f;

class RippleMarker : public Node {
public:
    RippleMarker(Ripple3D::State* state, bool begins) : m_state(state), m_begins(begins) {}

    void visit(Renderer& r, const AffineTransform& parentToWorld, bool) override
    {
        auto* s = static_cast<Ripple3D::State*>(m_state.get());
        if (s->action == nullptr) return;
        if (m_begins) {
            s->captured = r.beginOffscreen(0);
            s->open = true;
            return;
        }
        if (!s->open) return;
        r.endOffscreen();
        s->open = false;
        // A null capture still had its pass closed above; there is just no texture to put on the
        // grid.
        if (s->captured != nullptr && getParent() != nullptr) drawGrid(r, parentToWorld, *s);
    }

private:
    void drawGrid(Renderer& r, const AffineTransform& toWorld, const Ripple3D::State& s)
    {
        const Size win = Director::getInstance()->getWinSize();
        Size box = getParent()->getContentSize();
        if (box.width <= 0.f || box.height <= 0.f) box = win;
        // Fractions are cut off and at least one cell is kept, since gx and gy are divisors below.
        const int gx = std::max(1, static_cast<int>(s.action->getGridCells().width));
        const int gy = std::max(1, static_cast<int>(s.action->getGridCells().height));
        const Vec2 eye(win.width / 2.f, win.height / 2.f);
        std::vector<Vertex> verts;
        verts.reserve(static_cast<std::size_t>((gx + 1) * (gy + 1)));
        for (int j = 0; j <= gy; ++j) {
            for (int i = 0; i <= gx; ++i) {
                const Vec2 p(box.width * static_cast<float>(i) / static_cast<float>(gx),
                             box.height * static_cast<float>(j) / static_cast<float>(gy));
                // The transform is the one of the marker's parent, so p is in the target's own
                // space, the same space as the ripple's centre.
                const Vec2 w = toWorld.apply(p);
                const float z = s.action->heightAt(p, s.t);
                // Perspective pushes a raised point away from the middle of the screen: z = 160
                // gives 800 / 640 = 1.25, so a point 100 units out is seen at 125. Capping z at
                // 400 limits the factor to 2 and keeps the divisor from reaching 0.
                const Vec2 seen = eye + (w - eye) * (kEyeDistance / (kEyeDistance - std::min(z, kEyeDistance * 0.5f)));
                // The position is the displaced one but the texture coordinates come from the flat
                // one, which is what bends the picture.
                verts.push_back({seen.x, seen.y, w.x / win.width, w.y / win.height, Color4B(255, 255, 255, 255)});
            }
        }
        std::vector<uint16_t> idx;
        idx.reserve(static_cast<std::size_t>(gx * gy * 6));
        for (int j = 0; j < gy; ++j) {
            for (int i = 0; i < gx; ++i) {
                // Vertices lie row by row, gx + 1 to a row. With gx = 32, the cell at j = 1, i = 0
                // has a = 33, b = 34, c = 66 and d = 67; its two triangles share the edge from b
                // to c.
                const auto a = static_cast<uint16_t>(j * (gx + 1) + i);
                const auto b = static_cast<uint16_t>(a + 1);
                const auto c = static_cast<uint16_t>(a + gx + 1);
                const auto d = static_cast<uint16_t>(c + 1);
                idx.insert(idx.end(), {a, b, c, c, b, d});
            }
        }
        // This blend takes the captured colours as already multiplied by their alpha.
        r.drawTriangles(s.captured, BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, verts.data(),
                        verts.size(), idx.data(), idx.size());
    }

    RefPtr<Ref> m_state;
    bool m_begins;
};

} // namespace

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& centre, float radius, unsigned waves,
                           float amplitude)
{
    return createAutoreleased<Ripple3D>(duration, gridSize, centre, radius, waves, amplitude);
}

bool Ripple3D::init(float duration, const Size& gridSize, const Vec2& centre, float radius, unsigned waves,
                    float amplitude)
{
    m_grid = gridSize;
    m_centre = centre;
    m_radius = radius;
    m_waves = waves;
    m_amplitude = amplitude;
    return initWithDuration(duration);
}

Ripple3D* Ripple3D::clone() const { return create(m_duration, m_grid, m_centre, m_radius, m_waves, m_amplitude); }

// The ripple leaves no lasting change on the node, so there is nothing to undo and the reverse is
// simply another ripple.
Ripple3D* Ripple3D::reverse() const { return clone(); }

float Ripple3D::heightAt(const Vec2& point, float t) const
{
    const float d = point.distance(m_centre);
    if (m_radius <= 0.f || d >= m_radius) return 0.f;
    // Falls from 1 at the centre to 0 at the radius, so the edge joins the flat part without a
    // step. Halfway out it is 0.25; with amplitude 160 and t = 0.5 the height there stays within
    // 160 x 0.25 x 0.5 = 20.
    const float rate = (1.f - d / m_radius) * (1.f - d / m_radius);
    // m_waves full swings pass over the duration. The distance term sets rings about 151 units
    // apart (24 x 2 pi), and as it is added, crests move towards the centre as t grows.
    const float phase = 6.2831853f * static_cast<float>(m_waves) * t + d / 24.f;
    return std::sin(phase) * m_amplitude * rate * (1.f - t);
}

void Ripple3D::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    auto* state = new State();
    state->action = this;
    m_state = state;
    // Gives up the reference from new; m_state and the markers hold the record from here on.
    state->release();
    for (bool begins : {true, false}) {
        auto* marker = new RippleMarker(state, begins);
        marker->init();
        target->addChild(marker, begins ? INT_MIN : INT_MAX);
        (begins ? m_begin : m_end) = marker;
        marker->release();
    }
}

void Ripple3D::update(float t)
{
    if (m_state) static_cast<State*>(m_state.get())->t = t;
}

void Ripple3D::stop()
{
    // m_state also tells whether the ripple is running: a stop before a start, or a second stop,
    // goes straight to the base class.
    if (m_state) {
        static_cast<State*>(m_state.get())->action = nullptr;
        // Markers leave on the next frame: stop() may run while the node walks its children.
        for (Node* marker : {m_begin.get(), m_end.get()}) {
            // Already gone with the target's children: nothing to remove.
            if (marker == nullptr || marker->getParent() == nullptr) continue;
            marker->scheduleOnce([marker](float) { marker->removeFromParentAndCleanup(true); }, "ripple-done", 0.f);
        }
        m_begin = nullptr;
        m_end = nullptr;
        m_state = nullptr;
    }
    ActionInterval::stop();
}

} // namespace engine
