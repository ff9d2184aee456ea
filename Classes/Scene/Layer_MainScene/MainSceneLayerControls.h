#pragma once
// What keys and a game controller do in a battle on a desktop, beside the
// mouse (which is the finger):
//   arrows, W A S D, d-pad, left stick   move the plane
//   Space, controller A                  bomb
//   Shift, X, controller B               black hole
//   P, Esc, controller Start             pause
//   Enter (controller Start when paused) continue from the pause dialog
// The plane moves at kSpeed points a second (the stick scales it), kept
// inside the creature manager's control rectangle, sliding along its edges.
// Nothing moves or fires while the battle is paused or the HUD's menu is off
// (a dialog, the countdown, a tip); the item keys press the HUD's buttons,
// so the stock rules are the buttons' own.
#include "engine/base/Geometry.h"

namespace engine {
class KeyEvent;
} // namespace engine

namespace Zephra {

class MainSceneLayer;

class MainSceneLayerControls {
public:
    static constexpr float kSpeed = 420.f;   // points per second

    explicit MainSceneLayerControls(MainSceneLayer& hud) : m_hud(hud) {}

    void onKey(const engine::KeyEvent& event);
    // Moves the plane by the held direction over dt seconds.
    void update(float dt);
    // The held direction, each axis in [-1, 1].
    engine::Vec2 direction() const;
    void releaseAll();

private:
    bool battleRunning() const;

    MainSceneLayer& m_hud;
    bool m_left = false;
    bool m_right = false;
    bool m_up = false;
    bool m_down = false;
    engine::Vec2 m_stick;
};

} // namespace Zephra
