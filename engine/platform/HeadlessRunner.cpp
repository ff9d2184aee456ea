#include "engine/platform/HeadlessRunner.h"

#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace engine {

HeadlessRunner::HeadlessRunner(Application& app) : m_app(app) {}

HeadlessRunner::~HeadlessRunner()
{
    setManualClock(-1.0);
}

bool HeadlessRunner::launch(float frameWidth, float frameHeight)
{
    Director* director = Director::getInstance();
    director->setFrameSize(frameWidth, frameHeight);
    m_frame = 0;
    m_elapsed = 0.0;
    m_nextEvent = 0;
    setManualClock(0.0);
    m_launched = true;
    return m_app.applicationDidFinishLaunching();
}

void HeadlessRunner::deliver(const ScriptEvent& event)
{
    Director* director = Director::getInstance();
    // One finger: the scripted touch always has id 0.
    switch (event.kind) {
    case ScriptEvent::Kind::TouchDown:
        director->queueTouch(Director::TouchPhase::Began, 0, director->convertDesignToFrame(event.position));
        break;
    case ScriptEvent::Kind::TouchMove:
        director->queueTouch(Director::TouchPhase::Moved, 0, director->convertDesignToFrame(event.position));
        break;
    case ScriptEvent::Kind::TouchUp:
        director->queueTouch(Director::TouchPhase::Ended, 0, director->convertDesignToFrame(event.position));
        break;
    case ScriptEvent::Kind::Back: director->queueBackKey(); break;
    case ScriptEvent::Kind::Background: m_app.applicationDidEnterBackground(); break;
    case ScriptEvent::Kind::Foreground: m_app.applicationWillEnterForeground(); break;
    }
}

void HeadlessRunner::step()
{
    const auto& events = m_script.getEvents();
    std::vector<const ScriptEvent*> lifecycle;
    for (; m_nextEvent < events.size() && events[m_nextEvent].frame <= m_frame; ++m_nextEvent) {
        const ScriptEvent& event = events[m_nextEvent];
        if (event.kind == ScriptEvent::Kind::Background || event.kind == ScriptEvent::Kind::Foreground) {
            lifecycle.push_back(&event);
        } else {
            deliver(event);
        }
    }
    Director* director = Director::getInstance();
    const double dt = director->getAnimationInterval();
    director->mainLoop(static_cast<float>(dt));
    for (const ScriptEvent* event : lifecycle) deliver(*event);
    m_elapsed += dt;
    advanceManualClock(dt);
    if (m_afterFrame) m_afterFrame(m_frame);
    ++m_frame;
}

void HeadlessRunner::run(unsigned long frames)
{
    for (unsigned long i = 0; i < frames; ++i) step();
}

void HeadlessRunner::shutdown()
{
    if (!m_launched) return;
    m_launched = false;
    m_app.applicationDestroyed();
    Director::getInstance()->end();
}

} // namespace engine
