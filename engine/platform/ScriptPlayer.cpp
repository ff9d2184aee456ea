/*
 * Replays scripted input by moving a cursor through the event list. beginFrame() queues touches,
 * keys and back presses on the Director and sets lifecycle events aside; endFrame() passes those
 * to the application. The caller runs the game's frame between the two calls, and setScript() puts
 * the cursor back to the start.
 */
#include "engine/platform/ScriptPlayer.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace engine {

void ScriptPlayer::setScript(InputScript script)
{
    m_script = std::move(script);
    m_nextEvent = 0;
    m_lifecycle.clear();
}

void ScriptPlayer::beginFrame(unsigned long frame)
{
    Director* director = Director::getInstance();
    const auto& events = m_script.getEvents();
    // The cursor stops at the first event stamped later than this frame, so events have to be
    // sorted by frame. With stamps 3, 3, 7, frame 3 delivers two events and the third waits for
    // frame 7.
    for (; m_nextEvent < events.size() && events[m_nextEvent].frame <= frame; ++m_nextEvent) {
        const ScriptEvent& event = events[m_nextEvent];
        const Vec2 at = director->convertDesignToFrame(event.position);
        // One finger: the scripted touch always has id 0.
        switch (event.kind) {
        case ScriptEvent::Kind::TouchDown: director->queueTouch(Director::TouchPhase::Began, 0, at); break;
        case ScriptEvent::Kind::TouchMove: director->queueTouch(Director::TouchPhase::Moved, 0, at); break;
        case ScriptEvent::Kind::TouchUp: director->queueTouch(Director::TouchPhase::Ended, 0, at); break;
        case ScriptEvent::Kind::Back: director->queueBackKey(); break;
        case ScriptEvent::Kind::KeyDown:
        case ScriptEvent::Kind::KeyUp:
            // A scripted stick is pushed all the way (positive) or let go.
            director->queueKey(event.key, event.kind == ScriptEvent::Kind::KeyDown,
                               event.kind == ScriptEvent::Kind::KeyDown ? 1.f : 0.f);
            break;
        case ScriptEvent::Kind::Background:
        case ScriptEvent::Kind::Foreground: m_lifecycle.push_back(event); break;
        }
    }
}

void ScriptPlayer::endFrame(Application& app)
{
    // Only Background and Foreground events are ever put in this list, so the else branch means
    // Foreground.
    for (const ScriptEvent& event : m_lifecycle) {
        if (event.kind == ScriptEvent::Kind::Background) {
            app.applicationDidEnterBackground();
        } else {
            app.applicationWillEnterForeground();
        }
    }
    m_lifecycle.clear();
}

} // namespace engine
