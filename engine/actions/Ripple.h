#pragma once
// A 3-D ripple over a node and everything it draws: the node's picture is drawn
// into an offscreen texture, then shown through a grid whose points rise and fall
// in waves around a centre and are seen in perspective (from 800 units away), so
// the picture swells and shrinks in rings.
//
// - grid: number of cells across and up the node's content box (the whole design
//   area for a node without a size); centre: in the node's space; within `radius`
//   of it the height is amplitude x (1 - distance/radius)^2 x sin(...), and the
//   amplitude eases to 0 over the duration, so the picture comes to rest flat.
// - It works by adding two hidden marker children to the node (z-order INT_MIN and
//   INT_MAX) that open and close the offscreen pass; they are removed after the
//   action ends (the next frame). Children with those extreme z-orders themselves
//   fall outside the ripple.
// - With the null renderer nothing is captured and the node draws normally.
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Ripple3D : public ActionInterval {
public:
    static Ripple3D* create(float duration, const Size& gridSize, const Vec2& centre, float radius, unsigned waves,
                            float amplitude);
    bool init(float duration, const Size& gridSize, const Vec2& centre, float radius, unsigned waves,
              float amplitude);

    Ripple3D* clone() const override;
    Ripple3D* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    const Size& getGridCells() const { return m_grid; }
    // Height of the grid at a node-space point for progress t (for tests).
    float heightAt(const Vec2& point, float t) const;

    struct State;

private:
    Size m_grid{32, 24};
    Vec2 m_centre;
    float m_radius = 240.f;
    unsigned m_waves = 4;
    float m_amplitude = 160.f;
    RefPtr<Ref> m_state; // State, shared with the markers
    // Held: the markers are the target's children, and the target may drop
    // its children before the action stops.
    RefPtr<Node> m_begin;
    RefPtr<Node> m_end;
};

} // namespace engine
