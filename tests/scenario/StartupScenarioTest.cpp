/*
 * Starts the whole game through the fixture and checks what loading leaves behind, once on a fresh
 * machine and once with the database path blocked. The recorded descriptions show which loading
 * steps ran and in what order; GameDriver and the scene manager show whether the game got past
 * loading. The second test launches and then counts frames itself, so it can look at the game
 * while it is stuck and again after the cause is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Classes/GameDriver.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class StartupScenario : public ztest::GameFixture {};

// Listed in the order the steps must run. Storage comes first, and the retry test relies on that:
// while it fails, the music step must not appear.
const char* const kModuleDescriptions[] = {
    "local storage module", "music resource",   "user custom config", "strengthen module", "achievement module",
    "equipment module",     "stage module",     "sign module",        "hero module",
};

} // namespace

TEST_F(StartupScenario, FullStartUpLoadsEveryTableAndShowsTheSignInOnAFreshMachine)
{
    startGame();
    // 30 tables, then storage, music, settings and the six modules.
    ASSERT_EQ(m_descriptions.size(), 39u);
    // The fatal size check above makes these reads valid: index 29 is the last table, and 30 + i
    // ends at 38.
    EXPECT_EQ(m_descriptions.front(), "strength config");
    EXPECT_EQ(m_descriptions[29], "boss challenge config");
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(m_descriptions[30 + i], kModuleDescriptions[i]);
    EXPECT_EQ(m_sleeps, 1);   // at the 29th description
    EXPECT_TRUE(logged("Dialog flag : 12"));

    EXPECT_NE(shownScreen(GL_SIGN_REWARD), nullptr);
    EXPECT_EQ(CGameSceneManager::getSingleton().getCurrentLayer(), GL_SIGN_REWARD);
    EXPECT_FALSE(GameDriver::getSingleton().isLoading());
    EXPECT_EQ(GameDriver::getSingleton().getPreloadLayer(), nullptr);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 0.025);
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "dd.plane.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "Client.log"));
}


TEST_F(StartupScenario, LocalStorageThatCannotOpenIsRetriedEveryFrameAndNothingShows)
{
    // A directory where the database file should be: opening it fails.
    const std::filesystem::path blocker = std::filesystem::path(writablePath()) / "dd.plane.sqlite";
    // Creating the inner directory also creates the blocker and keeps it non-empty, so a plain
    // remove of that path fails too.
    std::filesystem::create_directories(blocker / "x");
    ASSERT_TRUE(launchGame());
    runFrames(40);   // 30 tables, then 10 failed attempts
    EXPECT_FALSE(GameDriver::getSingleton().isRunningGame());
    EXPECT_TRUE(GameDriver::getSingleton().isLoading());
    EXPECT_EQ(CGameSceneManager::getSingleton().getCurrentLayer(), -1);
    EXPECT_EQ(runningScene()->getChildByTag(GL_SIGN_REWARD), nullptr);
    const auto attempts = std::count(m_descriptions.begin(), m_descriptions.end(), "local storage module");
    // The bound is one below the ten expected attempts, which leaves a frame of slack at the
    // change from tables to modules.
    EXPECT_GE(attempts, 9);
    EXPECT_EQ(std::count(m_descriptions.begin(), m_descriptions.end(), "music resource"), 0);

    // With the path free again, two frames are enough for the retry to succeed and the remaining
    // steps to finish, with no restart.
    std::filesystem::remove_all(blocker);
    runFrames(2);
    EXPECT_TRUE(GameDriver::getSingleton().isRunningGame());
    EXPECT_NE(shownScreen(GL_SIGN_REWARD), nullptr);
}

