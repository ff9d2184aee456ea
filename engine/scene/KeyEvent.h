#pragma once
// Keyboard and game-controller input beyond the back key.
//
// The platform queues key changes on the director (queueKey); at the start of
// the next frame, in arrival order with touches, each is posted as the
// notification kKeyEventName with a KeyEvent (built on the stack for the
// post: observers must not keep it). The engine gives keys no meaning: the
// game decides what they do.
//
// Digital keys and buttons arrive as down/up changes. The controller's left
// stick arrives as StickX / StickY with a position in [-1, 1] (x right, y up)
// in `axis`; `down` is then whether the stick is out of its dead zone.
//
// Names (lower case, used by input scripts): left right up down w a s d space
// shift x p escape enter, pad_left pad_right pad_up pad_down pad_a pad_b
// pad_start, stick_x stick_y.
#include <string>

#include "engine/base/Ref.h"

namespace engine {

enum class KeyCode {
    Unknown,
    Left, Right, Up, Down,
    W, A, S, D,
    Space, Shift, X, P, Escape, Enter,
    PadLeft, PadRight, PadUp, PadDown, PadA, PadB, PadStart,
    StickX, StickY,
};

constexpr const char* kKeyEventName = "engine_key";
constexpr float kStickDeadZone = 0.25f;

// "left", "pad_a", ...; "unknown" for Unknown.
const char* keyName(KeyCode key);
// False (key untouched) for a name that is not listed above.
bool keyFromName(const std::string& name, KeyCode& key);

class KeyEvent : public Ref {
public:
    KeyEvent(KeyCode key, bool down, float axis = 0.f) : m_key(key), m_down(down), m_axis(axis) {}
    KeyCode getKey() const { return m_key; }
    bool isDown() const { return m_down; }
    float getAxis() const { return m_axis; }

private:
    KeyCode m_key;
    bool m_down;
    float m_axis;
};

} // namespace engine
