/*
 * Drives the application frame by frame without a display: launch() resets the counters, the input
 * player and the manual clock, step() plays one frame, and shutdown() ends the scenes and then the
 * application, once per launch.
 */
#include "engine/platform/HeadlessRunner.h"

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
    m_player.rewind();
    setManualClock(0.0);
    // Set before the application's hook runs, so shutdown() still tears down after a launch that
    // returned false.
    m_launched = true;
    return m_app.applicationDidFinishLaunching();
}

void HeadlessRunner::step()
{
    m_player.beginFrame(m_frame);
    Director* director = Director::getInstance();
    // Read once per frame: the director, the elapsed time and the clock must move by the same
    // amount even if the game changes the interval inside mainLoop().
    const double dt = director->getAnimationInterval();
    director->mainLoop(static_cast<float>(dt));
    m_player.endFrame(m_app);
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
    // Scenes end first: their nodes' exit hooks may still use what the
    // application tears down.
    Director::getInstance()->end();
    m_app.applicationDestroyed();
}

} // namespace engine
