/*
 * Runs the game in an SDL window: open() builds the window, the GLES context and the renderer, and
 * run() launches the application, repeats pollEvents() and stepFrame(), then calls finish(). SDL
 * events become touches, keys and back presses queued on the Director before its main loop runs
 * the frame. The mouse flag, the held keys and the background flag carry state between events, so
 * that a press, its release and a change of focus stay matched. launch() needs an open() that
 * succeeded, because it returns false without a renderer.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"

namespace engine {

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow()
{
    // The hook captures this, so it has to be cleared before the object goes. The flag keeps a
    // window that never installed a hook from clearing one set by somebody else.
    if (m_ownsBridgeHook) PlatformBridge::getInstance()->setMoveToBackgroundHook(nullptr);
    m_renderer.reset(); // GL objects go while the context is still current
    for (SDL_GameController* pad : m_controllers) SDL_GameControllerClose(pad);
    if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    // The video subsystem stays initialised: a later window (tests open several)
    // reuses it, and the process end takes it down.
}

bool SdlWindow::open(const std::string& title, int width, int height)
{
    // GLES through EGL works on X11 and Wayland alike.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logAt(LogLevel::Error, "window: no video (%s)", SDL_GetError());
        return false;
    }
    // Controllers are optional: without the subsystem the keyboard still works.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logAt(LogLevel::Warning, "window: no game controllers (%s)", SDL_GetError());
    }
    // SDL applies these attributes to windows and contexts created afterwards, so they have to
    // come before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const float designW = Director::kDesignWidth;
    const float designH = Director::kDesignHeight;
    if (width <= 0 || height <= 0) {
        float scale = 1.f;
        SDL_Rect usable;
        // If the bounds cannot be read, the scale stays 1. On a usable area of 1366 x 728 the 480
        // x 800 design gets min(1, 2.56, 0.819) = 0.819, which makes a window of 393 x 655.
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            scale = std::min({1.f, 0.9f * static_cast<float>(usable.w) / designW,
                              0.9f * static_cast<float>(usable.h) / designH});
        }
        width = std::max(1, static_cast<int>(designW * scale));
        height = std::max(1, static_cast<int>(designH * scale));
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        logAt(LogLevel::Error, "window: cannot create (%s)", SDL_GetError());
        return false;
    }
    // The title screen's double back press sends the game to the background.
    PlatformBridge::getInstance()->setMoveToBackgroundHook([this] {
        ++m_minimiseCount;
        SDL_MinimizeWindow(m_window);
    });
    m_ownsBridgeHook = true;
    m_context = SDL_GL_CreateContext(m_window);
    // From here on a failure leaves the window and the hook in place; the destructor releases
    // whatever was created.
    if (m_context == nullptr) {
        logAt(LogLevel::Error, "window: no GLES2 context (%s)", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(1);
    int dw = 0;
    int dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    m_renderer = std::make_unique<GlRenderer>();
    // GL calls need a current context, which SDL_GL_CreateContext has just provided. The size
    // passed is the drawable's, in real pixels, not the window's.
    if (!m_renderer->initGl(dw, dh, false)) {
        m_renderer.reset();
        return false;
    }
    // The hook captures a copy of the pointer, so presenting a frame does not go through this
    // object.
    SDL_Window* window = m_window;
    m_renderer->setPresentHook([window] { SDL_GL_SwapWindow(window); });
    updateFrameSize();
    return true;
}

void SdlWindow::updateFrameSize()
{
    int w = 0;
    int h = 0;
    // Window size and drawable size differ on high-DPI displays. Mouse positions come in window
    // units, so the Director gets that size, while the renderer needs the real pixels. A 480 x 800
    // window at a display scale of 2 gives the Director 480 x 800 and the renderer 960 x 1600.
    SDL_GetWindowSize(m_window, &w, &h);
    Director::getInstance()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    int dw = 0;
    int dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    if (m_renderer) m_renderer->setTargetSize(dw, dh);
}

namespace {

KeyCode keyOf(SDL_Keycode sym)
{
    switch (sym) {
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_w: return KeyCode::W;
    case SDLK_a: return KeyCode::A;
    case SDLK_s: return KeyCode::S;
    case SDLK_d: return KeyCode::D;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    case SDLK_x: return KeyCode::X;
    case SDLK_p: return KeyCode::P;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    // Backspace ends up here as well: handleEvent() has already queued its back press, and
    // keyChanged() drops the Unknown key.
    default: return KeyCode::Unknown;
    }
}

KeyCode buttonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
    default: return KeyCode::Unknown;
    }
}

} // namespace

// The common path for keyboard, pad buttons and stick. It keeps each key at most once in
// m_heldKeys, but queues the change even when the held state stays the same, so a stick that
// remains pushed can still report new axis values.
void SdlWindow::keyChanged(KeyCode key, bool down, float axis)
{
    if (key == KeyCode::Unknown) return;
    const auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), key);
    if (down && held == m_heldKeys.end()) m_heldKeys.push_back(key);
    if (!down && held != m_heldKeys.end()) m_heldKeys.erase(held);
    Director::getInstance()->queueKey(key, down, axis);
}

void SdlWindow::releaseHeldKeys()
{
    // keyChanged() erases from m_heldKeys, so the loop walks a copy; walking the member itself
    // would leave the iterator invalid after the first erase.
    const std::vector<KeyCode> held = m_heldKeys;
    for (KeyCode key : held) keyChanged(key, false);
    // With the last position forgotten, the next axis event is compared with rest, so a stick that
    // is still pushed gets reported again.
    m_stick[0] = m_stick[1] = 0.f;
}

void SdlWindow::handleEvent(const SDL_Event& e, Application& app)
{
    Director* director = Director::getInstance();
    switch (e.type) {
    case SDL_QUIT:
        m_closeRequested = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Moves and the release count only after a press was taken here. A release without its
        // press, for instance after the touch was cancelled on losing focus, is ignored.
        if (e.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
            m_mouseDown = true;
            director->queueTouch(Director::TouchPhase::Began, 0,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown) {
            director->queueTouch(Director::TouchPhase::Moved, 0,
                                 {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            director->queueTouch(Director::TouchPhase::Ended, 0,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat != 0) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE) director->queueBackKey();
        keyChanged(keyOf(e.key.keysym.sym), true);
        break;
    case SDL_KEYUP:
        keyChanged(keyOf(e.key.keysym.sym), false);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // In this event "which" is a device index, while in the removal event it is an instance
        // id. That is why removal has to compare the id of each open controller.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) m_controllers.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                m_controllers.erase(it);
                // A pad that is gone sends no more button releases, so its keys would stay down.
                // m_heldKeys does not record the device, so keys held on the keyboard are let go
                // too.
                releaseHeldKeys();
                break;
            }
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        keyChanged(buttonOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // SDL's axis range is -32768 to 32767, so the negative end divides to slightly below
            // -1 and needs the clamp. A stick pushed fully up reads y = -32768, becomes -1 and is
            // then flipped to 1.
            const bool isX = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            // SDL's y grows downwards; ours grows upwards.
            float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
            if (!isX) value = -value;
            float& last = m_stick[isX ? 0 : 1];
            // The comparison is with the last value reported, not with the last event, so a slow
            // movement still gets through once it adds up to 0.02.
            if (std::abs(value - last) < 0.02f) break;   // jitter
            last = value;
            // The key counts as down only beyond the dead zone, but the exact value is passed on
            // in both cases.
            keyChanged(isX ? KeyCode::StickX : KeyCode::StickY, std::abs(value) > kStickDeadZone, value);
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            m_closeRequested = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_background) {
                m_background = true;
                // The touch and the keys are let go before the background hook runs, because their
                // real release may never reach a window without focus. Clearing m_mouseDown also
                // makes a late button release do nothing.
                if (m_mouseDown) {
                    m_mouseDown = false;
                    director->queueTouch(Director::TouchPhase::Cancelled, 0, {0.f, 0.f});
                }
                releaseHeldKeys();
                app.applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (m_background) {
                m_background = false;
                app.applicationWillEnterForeground();
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool SdlWindow::pollEvents(Application& app)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handleEvent(e, app);
    }
    return !m_closeRequested;
}

bool SdlWindow::launch(Application& app)
{
    if (!m_renderer) {
        return false;
    }
    Director* director = Director::getInstance();
    // The renderer and, with fixed steps, the clock at zero are in place before the application
    // starts, so its launch code can rely on them. A failed launch takes both back here, since
    // run() does not call finish() in that case.
    director->setRenderer(m_renderer.get());
    if (m_fixedStep) setManualClock(0.0);
    if (!app.applicationDidFinishLaunching()) {
        director->setRenderer(nullptr);
        if (m_fixedStep) setManualClock(-1.0);
        return false;
    }
    // Script and frame counter start together, so an event stamped 0 plays in the first frame
    // after the launch.
    m_player.rewind();
    m_frames = 0;
    return true;
}

void SdlWindow::stepFrame(Application& app)
{
    Director* director = Director::getInstance();
    if (m_beforeFrame) m_beforeFrame(m_frames);
    m_player.beginFrame(m_frames);
    // The clock moves on only after the main loop, so frame n runs at time n * dt. With an
    // interval of 1/60 s, frame 0 sees 0 and frame 3 sees about 0.05 s.
    if (m_fixedStep) {
        const double dt = director->getAnimationInterval();
        director->mainLoop(static_cast<float>(dt));
        advanceManualClock(dt);
    } else {
        director->mainLoop();
    }
    m_player.endFrame(app);
    if (m_afterFrame) m_afterFrame(m_frames);
    ++m_frames;
}

void SdlWindow::finish(Application& app)
{
    Director* director = Director::getInstance();
    // Scenes end while the application's services still exist.
    director->end();
    app.applicationDestroyed();
    // The window owns the renderer and destroys it later, so the Director must not keep the
    // pointer.
    director->setRenderer(nullptr);
    if (m_fixedStep) setManualClock(-1.0);
}

int SdlWindow::run(Application& app, unsigned long maxFrames)
{
    if (!launch(app)) {
        return 1;
    }
    Director* director = Director::getInstance();
    // pollEvents() comes first in the condition, so waiting events are handled even on the pass
    // that stops at the frame limit.
    while (pollEvents(app) && (maxFrames == 0 || m_frames < maxFrames)) {
        const Uint64 start = SDL_GetPerformanceCounter();
        stepFrame(app);
        // Swap interval pacing may be off (some drivers); keep to the frame interval.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = director->getAnimationInterval() - spent;
        // With an interval of 1/60 s and 4 ms spent, wait is about 0.0127 and the loop sleeps 12
        // ms. While the Director is not animating, the loop sleeps at least 10 ms even if no time
        // is left, so it does not spin.
        if (wait > 0.002 || !director->isAnimating()) {
            SDL_Delay(static_cast<Uint32>(std::max(wait, 0.01) * 1000.0));
        }
    }
    finish(app);
    return 0;
}

} // namespace engine
