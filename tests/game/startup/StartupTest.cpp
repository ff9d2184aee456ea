#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/GameDriver.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/PreloadLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class StartupTest : public ztest::GameFixture {};

const char* const kModuleDescriptions[] = {
    "local storage module", "music resource",   "user custom config", "strengthen module", "achievement module",
    "equipment module",     "stage module",     "sign module",        "hero module",
};

} // namespace

TEST_F(StartupTest, FullStartUpLoadsEveryTableAndShowsTheSignInOnAFreshMachine)
{
    startGame();
    // 30 tables, then storage, music, settings and the six modules.
    ASSERT_EQ(m_descriptions.size(), 39u);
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

TEST_F(StartupTest, TablesLoadOnePerFrameBehindTheAnimatedLoadingScreen)
{
    ASSERT_TRUE(launchGame());
    PreloadLayer* preload = GameDriver::getSingleton().getPreloadLayer();
    ASSERT_NE(preload, nullptr);
    EXPECT_TRUE(logged("Logo resource : shouye-beijingld.png"));
    // The desktop shell answers true; the loading screen switches sound off anyway.
    EXPECT_TRUE(logged("==========isOpenM == true============"));

    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    for (std::size_t frame = 1; frame <= 5; ++frame) {
        runFrames(1);
        EXPECT_EQ(config.getLoadedCount(), frame);
    }
    EXPECT_EQ(preload->getDescriptionCount(), 5u);

    // The moving piece: nine steps right, then back to the start.
    engine::Sprite* piece = preload->getPiece();
    ASSERT_NE(piece, nullptr);
    const float start = piece->getPositionX();
    const float step = piece->getContentSize().width + 7.f;
    preload->movePiece(0.4f);
    EXPECT_FLOAT_EQ(piece->getPositionX(), start + step);
    for (int i = 0; i < 8; ++i) preload->movePiece(0.4f);
    EXPECT_EQ(piece->getTag(), 10);
    EXPECT_FLOAT_EQ(piece->getPositionX(), start + 9 * step);
    preload->movePiece(0.4f);
    EXPECT_EQ(piece->getTag(), 1);
    EXPECT_FLOAT_EQ(piece->getPositionX(), 7.f);
}

TEST_F(StartupTest, LocalStorageThatCannotOpenIsRetriedEveryFrameAndNothingShows)
{
    // A directory where the database file should be: opening it fails.
    const std::filesystem::path blocker = std::filesystem::path(writablePath()) / "dd.plane.sqlite";
    std::filesystem::create_directories(blocker / "x");
    ASSERT_TRUE(launchGame());
    runFrames(40);   // 30 tables, then 10 failed attempts
    EXPECT_FALSE(GameDriver::getSingleton().isRunningGame());
    EXPECT_TRUE(GameDriver::getSingleton().isLoading());
    EXPECT_EQ(CGameSceneManager::getSingleton().getCurrentLayer(), -1);
    EXPECT_EQ(runningScene()->getChildByTag(GL_SIGN_REWARD), nullptr);
    const auto attempts = std::count(m_descriptions.begin(), m_descriptions.end(), "local storage module");
    EXPECT_GE(attempts, 9);
    EXPECT_EQ(std::count(m_descriptions.begin(), m_descriptions.end(), "music resource"), 0);

    std::filesystem::remove_all(blocker);
    runFrames(2);
    EXPECT_TRUE(GameDriver::getSingleton().isRunningGame());
    EXPECT_NE(shownScreen(GL_SIGN_REWARD), nullptr);
}

TEST_F(StartupTest, UnreadablePromptTextsStopStartUpWithAReason)
{
    const std::filesystem::path empty = m_scratch / "no-resources";
    std::filesystem::create_directories(empty);
    engine::FileUtils::getInstance()->setResourceRoot(empty.string());
    EXPECT_FALSE(launchGame());
    EXPECT_TRUE(logged("resource paths is empty, please check res/resource.cfg"));
    EXPECT_TRUE(logged("CConfigureMgr init fail"));
    EXPECT_TRUE(logged("GameDriver initialization failed"));
    EXPECT_FALSE(GameDriver::getSingleton().getStartupError().empty());
    EXPECT_FALSE(GameDriver::getSingleton().isLoading());
    EXPECT_TRUE(m_descriptions.empty());   // no table step ran
}

TEST_F(StartupTest, BackgroundAndForegroundWriteTheRunStateAlsoWhileLoading)
{
    ASSERT_TRUE(launchGame());
    runFrames(3);
    m_app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "CustomData.cfg"));
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 1);
    m_app->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);

    runFrames(60);
    EXPECT_TRUE(GameDriver::getSingleton().isRunningGame());
    m_app->applicationDidEnterBackground();
    m_app->applicationWillEnterForeground();
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);
}

TEST_F(StartupTest, ShutdownStopsStorageFirstAndKeepsWhatWasWritten)
{
    startGame();
    stopGame();
    EXPECT_FALSE(CLocalStorage::getSingleton().isActive());
    EXPECT_TRUE(TPLSingleton<CConfigureMgr>::getSingleton().getLoaders().empty());
    // The run state reached the file before the worker stopped.
    ASSERT_TRUE(CLocalStorage::getSingleton().Activate());
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);
}
