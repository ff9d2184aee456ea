#pragma once
// Scripted input for headless runs: a plain text file, one command a line,
// read into events stamped with the frame they happen in (frame 0 is the first
// frame after launch). Coordinates are design units (480 x 800, origin
// bottom-left). See docs/input-script.md for the format.
//
//   # comment                (also after a command)
//   wait N                   move the cursor N frames on
//   frame N                  move the cursor to frame N (never backwards)
//   tap X Y                  touch down and up at (X, Y) in the cursor frame
//   down X Y | move X Y | up X Y
//   drag X1 Y1 X2 Y2 N       down at (X1, Y1) now, then one move in each of the
//                            next N frames along the line (the last at
//                            (X2, Y2)), up there in the last; the cursor ends
//                            N frames on (N >= 1)
//   back                     the back key
//   key NAME down|up         a key or controller button changes (names in
//                            engine/scene/KeyEvent.h: left, space, pad_a ...)
//   background | foreground  the app is hidden / comes back
//
// A bad line fails the whole parse with "line N: <cause>".
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/KeyEvent.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, Back, Background, Foreground, KeyDown, KeyUp };
    unsigned long frame = 0;
    Kind kind = Kind::Back;
    Vec2 position;
    KeyCode key = KeyCode::Unknown;   // KeyDown, KeyUp
};

class InputScript {
public:
    bool parse(const std::string& text, std::string* error = nullptr);
    // Reads the file directly from the file system (a path, not a resource name).
    bool loadFile(const std::string& path, std::string* error = nullptr);

    // In frame order; events of one frame in script order.
    const std::vector<ScriptEvent>& getEvents() const { return m_events; }
    // The frame after the script's last event or wait: running this many
    // frames plays the whole script.
    unsigned long getLength() const { return m_length; }

private:
    std::vector<ScriptEvent> m_events;
    unsigned long m_length = 0;
};

} // namespace engine
