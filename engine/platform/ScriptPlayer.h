#pragma once
// Plays an input script into the running game, frame by frame, the same way
// in a window and headless. Frame n is the (n+1)-th frame run after launch.
//
// beginFrame(n) queues the touches and back-key presses stamped n (or earlier,
// if any were skipped) on the director in script order, touches converted from
// design units to frame pixels so they take the path of real input;
// endFrame(app) then calls the application's background / foreground hooks of
// that frame, so input of the same frame is handled before the app goes away.
#include <cstddef>
#include <vector>

#include "engine/platform/InputScript.h"

namespace engine {

class Application;

class ScriptPlayer {
public:
    void setScript(InputScript script);
    const InputScript& getScript() const { return m_script; }
    // Plays the script again from its start.
    void rewind()
    {
        m_nextEvent = 0;
        m_lifecycle.clear();
    }

    void beginFrame(unsigned long frame);
    void endFrame(Application& app);
    // True once every event has been delivered.
    bool isFinished() const { return m_nextEvent >= m_script.getEvents().size() && m_lifecycle.empty(); }

private:
    InputScript m_script;
    std::size_t m_nextEvent = 0;
    std::vector<ScriptEvent> m_lifecycle;   // of the current frame
};

} // namespace engine
