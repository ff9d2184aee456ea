/*
 * Drives the game frame by frame and owns the scenes and services it works with. Platform code
 * queues input at arbitrary moments, and mainLoop hands it out, steps the scheduler, swaps scenes
 * and draws. Scene changes requested by handlers or timers therefore take effect at one fixed
 * point, after the code that asked for them has returned. Each scene pointer holds one reference,
 * which moves from pending to running and is given up in exitScene. Services are built and torn
 * down as a set, so pointers to them must not be kept across reset.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Director* Director::getInstance()
{
    // Never destroyed: nodes released from static destructors still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
{
    createServices();
}

void Director::createServices()
{
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    ActionManager* actions = m_actionManager;
    // The lambda holds a bare pointer, so destroyServices has to unschedule it before releasing
    // the action manager.
    m_scheduler->scheduleUpdate(
        m_actionManager, [actions](float dt) { actions->update(dt); }, kActionManagerPriority, false);
    m_touchDispatcher = new TouchDispatcher();
    m_keyDispatcher = new KeyDispatcher();
}

void Director::destroyServices()
{
    // Members are cleared before each service goes, so objects dying during
    // the teardown see "no service" instead of a half-destroyed one.
    TouchDispatcher* touches = m_touchDispatcher;
    m_touchDispatcher = nullptr;
    delete touches;
    KeyDispatcher* keys = m_keyDispatcher;
    m_keyDispatcher = nullptr;
    delete keys;
    // The action manager's address is the key of its update entry, so this comes before the field
    // is cleared. The scheduler goes last because it is still needed here.
    m_scheduler->unscheduleUpdate(m_actionManager);
    ActionManager* actions = m_actionManager;
    m_actionManager = nullptr;
    actions->removeAllActions();
    actions->release();
    Scheduler* scheduler = m_scheduler;
    m_scheduler = nullptr;
    delete scheduler;
}

void Director::runWithScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "Director::runWithScene: scene must not be null");
    if (!scene) return;
    if (m_runningScene) {
        logAt(LogLevel::Warning, "Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before the hooks run, so onEnter code that asks for the running scene gets this one.
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Asking for the scene that is already running cancels a pending change. The earlier pending scene
// is released only at the end: if the same scene is requested twice, the new reference is taken
// first and its count cannot drop to zero in between.
void Director::replaceScene(Scene* scene)
{
    ENGINE_ASSERT(scene != nullptr, "Director::replaceScene: scene must not be null");
    if (!scene) return;
    Scene* pending = m_nextScene;
    m_nextScene = nullptr;
    if (scene != m_runningScene) {
        scene->retain();
        m_nextScene = scene;
    }
    if (pending) pending->release();
}

// Gives up the director's reference, so the scene may be gone on return and the caller must
// overwrite m_runningScene. A scene that is not running skips the exit hooks but still gets its
// cleanup.
void Director::exitScene(Scene* scene)
{
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
    scene->release();
}

void Director::applyPendingScene()
{
    if (!m_nextScene) return;
    Scene* next = m_nextScene;
    // Cleared before any hook runs, so a replaceScene call made inside one is kept for the next
    // frame instead of being lost.
    m_nextScene = nullptr;
    if (m_runningScene) {
        // The old scene is still the running one while its exit hooks run.
        Scene* old = m_runningScene;
        exitScene(old);
    }
    // Takes over the reference replaceScene acquired; no further retain is needed.
    m_runningScene = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::setAnimationInterval(double seconds)
{
    ENGINE_ASSERT(seconds > 0.0, "Director::setAnimationInterval: the interval must be positive");
    if (seconds > 0.0) m_animationInterval = seconds;
}

void Director::pause()
{
    m_paused = true;
}

void Director::resume()
{
    m_paused = false;
}

void Director::stopAnimation()
{
    m_animating = false;
}

void Director::startAnimation()
{
    m_animating = true;
    m_restartClock = true;
}

void Director::setFrameSize(float widthPixels, float heightPixels)
{
    ENGINE_ASSERT(widthPixels > 0.f && heightPixels > 0.f, "Director::setFrameSize: the size must be positive");
    // The conversions below divide by the frame size, so zero or negative sides are never stored.
    if (widthPixels > 0.f && heightPixels > 0.f) m_frameSize = {widthPixels, heightPixels};
}

// In a 960x1600 frame, pixel (480, 400) becomes x = 480 * 480 / 960 = 240 and y = (1600 - 400) *
// 800 / 1600 = 600. convertDesignToFrame turns (240, 600) back into (480, 400).
Vec2 Director::convertFrameToDesign(const Vec2& pixel) const
{
    return {pixel.x * kDesignWidth / m_frameSize.width,
            (m_frameSize.height - pixel.y) * kDesignHeight / m_frameSize.height};
}

Vec2 Director::convertDesignToFrame(const Vec2& design) const
{
    return {design.x * m_frameSize.width / kDesignWidth,
            m_frameSize.height - design.y * m_frameSize.height / kDesignHeight};
}

// The pixel is stored unconverted; dispatchInput converts it with the frame size in force at that
// time.
void Director::queueTouch(TouchPhase phase, int id, const Vec2& pixel)
{
    InputEvent event;
    event.phase = phase;
    event.id = id;
    event.pixel = pixel;
    m_inputQueue.push_back(event);
}

void Director::queueBackKey()
{
    InputEvent event;
    event.backKey = true;
    m_inputQueue.push_back(event);
}

void Director::queueKey(KeyCode key, bool down, float axis)
{
    InputEvent event;
    event.key = true;
    event.code = key;
    event.down = down;
    event.axis = axis;
    m_inputQueue.push_back(event);
}

void Director::dispatchInput()
{
    // Events queued while these are handled wait for the next frame.
    std::vector<InputEvent> events;
    events.swap(m_inputQueue);
    for (const InputEvent& event : events) {
        if (event.backKey) {
            m_keyDispatcher->dispatchBackKey();
            continue;
        }
        if (event.key) {
            // The event lives on the stack for this one post, so observers must copy what they
            // need rather than keep the pointer.
            KeyEvent key(event.code, event.down, event.axis);
            NotificationCenter::getInstance()->postNotification(kKeyEventName, &key);
            continue;
        }
        const Vec2 location = convertFrameToDesign(event.pixel);
        switch (event.phase) {
        case TouchPhase::Began: m_touchDispatcher->touchBegan(event.id, location); break;
        case TouchPhase::Moved: m_touchDispatcher->touchMoved(event.id, location); break;
        case TouchPhase::Ended: m_touchDispatcher->touchEnded(event.id, location); break;
        case TouchPhase::Cancelled: m_touchDispatcher->touchCancelled(event.id, location); break;
        }
    }
}

void Director::mainLoop(float dt)
{
    // Queued input is not dropped while stopped; it waits for the first frame after
    // startAnimation.
    if (!m_animating) {
        AutoreleasePool::current().drain();
        return;
    }
    ++m_totalFrames;
    dispatchInput();
    if (!m_paused) m_scheduler->update(dt);
    applyPendingScene();
    if (m_renderer) {
        m_renderer->beginFrame();
        if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity(), false);
        m_renderer->endFrame();
    }
    // Drained last, so objects autoreleased during the frame remain valid through drawing.
    AutoreleasePool::current().drain();
}

void Director::mainLoop()
{
    const double now = monotonicSeconds();
    double dt = now - m_lastFrameTime;
    // With a 1/60 s interval the limit is 0.25 s: a gap of 0.1 s is used as measured, while one of
    // 3 s becomes 1/60 s. With an interval of 0.5 s the limit rises to 0.5 s, so a normal slow
    // frame is not cut short.
    if (m_restartClock || dt < 0.0 || dt > std::max(kMaxFrameDelta, m_animationInterval)) dt = m_animationInterval;
    m_restartClock = false;
    m_lastFrameTime = now;
    mainLoop(static_cast<float>(dt));
}

void Director::end()
{
    m_inputQueue.clear();
    if (m_nextScene) {
        Scene* pending = m_nextScene;
        m_nextScene = nullptr;
        // This scene never entered, so it is released without exit hooks or cleanup.
        pending->release();
    }
    if (m_runningScene) {
        Scene* old = m_runningScene;
        exitScene(old);
        m_runningScene = nullptr;
    }
    AutoreleasePool::current().drain();
}

void Director::reset()
{
    // Scenes must leave first, while the services their exit hooks may use still exist.
    end();
    destroyServices();
    createServices();
    // Objects autoreleased during the teardown die here, with the new services already in place.
    AutoreleasePool::current().drain();
    m_renderer = nullptr;
    m_animationInterval = 1.0 / 60.0;
    m_paused = false;
    m_animating = true;
    // Makes the old m_lastFrameTime irrelevant to the next measured frame.
    m_restartClock = true;
    m_displayStats = false;
    m_frameSize = {kDesignWidth, kDesignHeight};
    m_totalFrames = 0;
}

} // namespace engine
