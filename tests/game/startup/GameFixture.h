#pragma once
// Shared set-up of the start-up, screen and scenario tests: a scratch
// writable folder per test, the screen fixtures of tests/data/game/screens as
// resource root (its res/Resource.cfg adds the progress and config tables),
// log lines collected, the throttle's sleep counted instead of slept, and
// every singleton the game touches put back afterwards, so one process can
// start the game many times.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "engine/platform/HeadlessRunner.h"
#include "support/FixedClock.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace ztest {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string screensFolder();
    std::string writablePath() const;

    // Launches the application object headless (the launch result).
    bool launchGame();
    // Launches and runs frames until the first screen shows (at most maxFrames).
    void startGame(unsigned long maxFrames = 120);
    void runFrames(unsigned long frames);
    // Plays the script from the current frame on, to its end.
    void runScript(const std::string& script);
    // Shuts the game down as the platform would (destroyed hook).
    void stopGame();
    // Stops the game and forgets everything it held in memory; the files stay.
    void resetGameState();
    // A new run of the program on the same machine: stop, forget, start.
    void restartGame();

    // The running scene's screen root (tag = screen id), or nullptr.
    static engine::Node* shownScreen(int id);
    static engine::Scene* runningScene();
    // Presses the menu item under the design point (a tap, one frame).
    void tap(float x, float y);
    // Without a runner: a tap queued on the director, then one frame.
    static void tapDirect(float x, float y);
    static void backKeyDirect();
    static void frameDirect(int frames = 1);

    bool logged(const std::string& text) const;
    int countLogged(const std::string& text) const;
    void clearLog();

    std::unique_ptr<Zephra::AppDelegate> m_app;
    std::unique_ptr<engine::HeadlessRunner> m_runner;
    int m_sleeps = 0;
    std::vector<std::string> m_descriptions;
    std::filesystem::path m_scratch;
    // Sign-in days are calendar days: a fixed zone and a fixed today, so a run
    // across midnight or a daylight-saving change plays the same.
    UtcZone m_zone;

private:
    mutable std::mutex m_logMutex;
    std::vector<std::string> m_log;
};

// Starts the progress modules over the fixture tables without the driver
// (screen tests that do not need the whole start-up).
void startModulesForScreens();

} // namespace ztest
