#pragma once
// The desktop window: SDL2 with an OpenGL ES 2 context, drawing through a
// GlRenderer, feeding input to the Director.
//
// - The 480 x 800 design area is stretched over the whole window (exact fit). The
//   first size keeps the design aspect, scaled down to fit 90 % of the display
//   (never up); the window is resizable.
// - Left mouse button down / move while held / up are touch began / moved / ended
//   (touch id 0), in window pixels; the Director maps them through the inverse of
//   the stretch. Esc and Backspace are the back key.
// - Keys the game may use (arrows, W A S D, Space, Shift, X, P, Esc, Enter) and
//   game-controller buttons (d-pad, A, B, Start) and the left stick are queued
//   as key changes (KeyEvent.h); auto-repeat is not. Esc gives the back key
//   first, then its key change. Controllers are opened as they are plugged in.
//   Losing focus lets go of every key still held.
// - Losing focus or being minimised calls the application's background hook once;
//   getting focus back (or being restored) calls the foreground hook once.
// - Closing the window ends run(): the application's destroyed hook is called and
//   the Director ends its scenes.
// - A script (see ScriptPlayer) plays into the game frame by frame on top of
//   the real input, so a recorded run can be watched.
// - While the window is open, the app shell's "moveToBackground" (through the
//   PlatformBridge) minimises it; the hook goes when the window does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ScriptPlayer.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene/KeyEvent.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class Application;

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its context; false (logged) when there is no display or
    // no GLES2 context. width/height 0: the fitted design size.
    bool open(const std::string& title, int width = 0, int height = 0);
    GlRenderer* getRenderer() const { return m_renderer.get(); }
    SDL_Window* getSdlWindow() const { return m_window; }

    // Launches the application and runs frames until the window is closed (or
    // maxFrames frames when not 0). Returns the process exit code.
    int run(Application& app, unsigned long maxFrames = 0);
    // run() in pieces, for a host that owns the frame loop (the browser calls
    // back once per display frame): launch() starts the application (false:
    // it did not start, nothing to finish), stepFrame() runs the next frame
    // (call pollEvents first), finish() ends the scenes and the application.
    bool launch(Application& app);
    void stepFrame(Application& app);
    void finish(Application& app);
    // Frames run since the launch.
    unsigned long getFrameCount() const { return m_frames; }
    void setScript(InputScript script) { m_player.setScript(std::move(script)); }
    // Fixed steps: every frame advances a manual clock by exactly the frame
    // interval (still paced to real time), so a scripted or replayed run in
    // the window plays frame for frame as it does headless.
    void setFixedStep(bool fixed) { m_fixedStep = fixed; }
    // Called before / after frame n runs (n counts from 0 after the launch),
    // e.g. to ask the renderer for a copy of a frame and save it.
    void setBeforeFrame(std::function<void(unsigned long frame)> fn) { m_beforeFrame = std::move(fn); }
    void setAfterFrame(std::function<void(unsigned long frame)> fn) { m_afterFrame = std::move(fn); }
    // Handles the queued events; false once the window was asked to close.
    bool pollEvents(Application& app);
    // One event, as pollEvents does (tests feed synthetic events through it).
    void handleEvent(const SDL_Event& event, Application& app);

    bool isInBackground() const { return m_background; }
    // How often the app shell asked to minimise the window.
    int getMinimiseCount() const { return m_minimiseCount; }
    bool isCloseRequested() const { return m_closeRequested; }

private:
    void updateFrameSize();
    void keyChanged(KeyCode key, bool down, float axis = 0.f);
    void releaseHeldKeys();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GlRenderer> m_renderer;
    ScriptPlayer m_player;
    std::function<void(unsigned long)> m_beforeFrame;
    std::function<void(unsigned long)> m_afterFrame;
    bool m_fixedStep = false;
    bool m_mouseDown = false;
    bool m_background = false;
    bool m_closeRequested = false;
    bool m_ownsBridgeHook = false;
    int m_minimiseCount = 0;
    unsigned long m_frames = 0;
    std::vector<KeyCode> m_heldKeys;
    std::vector<::_SDL_GameController*> m_controllers;
    float m_stick[2] = {0.f, 0.f};
};

} // namespace engine
