#pragma once
// The director: the running scene, the frame loop, and the per-game services
// (scheduler, action manager, touch dispatcher).
//
// One frame, mainLoop(dt), in this order:
//  1. queued input events (touches, back key, other keys) are dispatched;
//  2. the scheduler runs (timers, then per-frame updates; the action manager
//     is an update client with priority kActionManagerPriority, so actions are
//     stepped before any node's update) — skipped while paused;
//  3. a pending scene replacement is applied: the old scene gets
//     onExitTransitionDidStart, onExit and cleanup and is released, then the
//     new one gets onEnter and onEnterTransitionDidFinish;
//  4. the running scene is drawn, if a renderer is set (nullptr = draw nothing);
//  5. the autorelease pool is drained.
// While the loop is stopped (stopAnimation) mainLoop does nothing but drain the
// pool.
//
// Scenes
// - runWithScene() makes the first scene run at once (its enter hooks fire in
//   the call), so getRunningScene() answers it straight away. Called while a
//   scene is already running it behaves as replaceScene().
// - replaceScene() keeps the new scene pending until step 3 of the next
//   mainLoop; the old scene stays the running one until then. A second request
//   before that replaces the first (which never enters).
//
// pause()/resume(): timers, updates and actions stop; drawing, input and scene
// replacement go on.
//
// Sizes: the design area is 480 x 800 units (getWinSize), stretched over the
// whole frame (exact fit, aspect ratio not kept), so the visible area is the
// whole design area (origin (0,0)). getWinSizeInPixels() is the design size at
// a content scale of 1 (480 x 800) on every device, so values derived from it
// land at the same design place on every screen; getFrameSize() is the real
// frame in pixels. Frame pixels have their origin top-left, y down; design
// units bottom-left, y up.
//
// dt: mainLoop(dt) uses dt as given (the headless runner passes the fixed
// frame interval). mainLoop() measures the time since the previous frame on
// the monotonic clock; the first frame after startAnimation() and any gap
// longer than kMaxFrameDelta (or the frame interval when longer) uses the frame
// interval instead, so coming back from the background does not jump.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/KeyEvent.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class KeyDispatcher;

class Director {
public:
    static constexpr int kActionManagerPriority = -2147483647 - 1;
    static constexpr float kDesignWidth = 480.f;
    static constexpr float kDesignHeight = 800.f;
    static constexpr double kMaxFrameDelta = 0.25;

    static Director* getInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    KeyDispatcher* getKeyDispatcher() const { return m_keyDispatcher; }

    Size getWinSize() const { return {kDesignWidth, kDesignHeight}; }
    Size getWinSizeInPixels() const { return getWinSize(); }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return m_frameSize; }
    // Frame pixel (top-left origin) to design units and back.
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& design) const;

    // Input from the platform, in frame pixels; dispatched at the start of the
    // next frame, in arrival order.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, const Vec2& pixel);
    void queueBackKey();
    // A key, button or stick change (KeyEvent.h): posted as "engine_key".
    void queueKey(KeyCode key, bool down, float axis = 0.f);
    std::size_t getQueuedInputCount() const { return m_inputQueue.size(); }

    void mainLoop(float dt);
    void mainLoop();
    unsigned long getTotalFrames() const { return m_totalFrames; }

    // Whether the frame-statistics overlay should be shown (drawn by the
    // renderer side; the director only keeps the switch). Off by default.
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

    // Ends the running and pending scenes (exit hooks and cleanup) and drains
    // the autorelease pool.
    void end();
    // end(), then fresh scheduler, action manager and dispatchers and default
    // settings (frame interval 1/60 s, frame size 480 x 800, not paused,
    // animating, no renderer, no statistics). For tests.
    void reset();

private:
    Director();
    ~Director() = delete;
    void createServices();
    void destroyServices();
    void dispatchInput();
    void applyPendingScene();
    static void exitScene(Scene* scene);

    struct InputEvent {
        bool backKey = false;
        bool key = false;
        KeyCode code = KeyCode::Unknown;
        bool down = false;
        float axis = 0.f;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 pixel;
    };

    Scene* m_runningScene = nullptr;   // retained
    Scene* m_nextScene = nullptr;      // retained
    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    TouchDispatcher* m_touchDispatcher = nullptr;
    KeyDispatcher* m_keyDispatcher = nullptr;
    Renderer* m_renderer = nullptr;
    std::vector<InputEvent> m_inputQueue;

    double m_animationInterval = 1.0 / 60.0;
    bool m_paused = false;
    bool m_animating = true;
    bool m_restartClock = true;
    bool m_displayStats = false;
    double m_lastFrameTime = 0.0;
    Size m_frameSize{kDesignWidth, kDesignHeight};
    unsigned long m_totalFrames = 0;
};

} // namespace engine
