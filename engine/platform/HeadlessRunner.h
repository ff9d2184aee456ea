#pragma once
// Runs the engine with no display: frames are stepped back to back at the
// director's frame interval (read every frame, so a game that changes the
// interval at run time is followed), on a manual monotonic clock that advances
// by exactly that interval, so runs are deterministic.
//
// Each step(): the script's input for the current frame is queued (see
// ScriptPlayer); one Director::mainLoop(interval) runs; then the frame's
// background / foreground events call the application's hooks. While the frame loop is stopped (background) the
// frames still count and the clock still moves, but the director does nothing
// and queued input waits for the first frame after the foreground.
#include <functional>

#include "engine/platform/ScriptPlayer.h"

namespace engine {

class Application;

class HeadlessRunner {
public:
    explicit HeadlessRunner(Application& app);
    // Returns the monotonic clock to the real one.
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    void setScript(InputScript script) { m_player.setScript(std::move(script)); }
    // Called after every frame has run (and after its background/foreground
    // events) with that frame's number; e.g. for screenshots.
    void setAfterFrame(std::function<void(unsigned long frame)> fn) { m_afterFrame = std::move(fn); }
    const InputScript& getScript() const { return m_player.getScript(); }

    // Sets the frame size (pixels, default 480 x 800), starts the manual clock
    // at 0 and calls applicationDidFinishLaunching(); returns its answer.
    bool launch(float frameWidth = 480.f, float frameHeight = 800.f);
    void step();
    void run(unsigned long frames);
    // The director ends its scenes, then applicationDestroyed() (the scenes'
    // nodes leave while the application's services still exist).
    void shutdown();

    unsigned long getFrame() const { return m_frame; }
    double getElapsed() const { return m_elapsed; }

private:
    Application& m_app;
    ScriptPlayer m_player;
    std::function<void(unsigned long)> m_afterFrame;
    unsigned long m_frame = 0;
    double m_elapsed = 0.0;
    bool m_launched = false;
};

} // namespace engine
