/*
 * Checks the whole start-up and shutdown through the application object and the headless runner:
 * one table per frame, a recorded reason when the launch fails, and the run state written as the
 * game goes to the background, returns or stops. The results are read from the driver, the
 * configuration, storage and the log.
 */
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

// Adds nothing to the fixture, but its name becomes the suite name and with it part of the scratch
// folder's name.
class StartupTest : public ztest::GameFixture {};


} // namespace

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
        // The launch itself loads no table, so after n frames exactly n are loaded.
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
    // The tag counts the places from 1 to 10. One move and eight more make nine, from tag 1 to tag
    // 10; the tenth goes back to tag 1 at x = 7.
    EXPECT_EQ(piece->getTag(), 10);
    EXPECT_FLOAT_EQ(piece->getPositionX(), start + 9 * step);
    preload->movePiece(0.4f);
    EXPECT_EQ(piece->getTag(), 1);
    EXPECT_FLOAT_EQ(piece->getPositionX(), 7.f);
}

TEST_F(StartupTest, UnreadablePromptTextsStopStartUpWithAReason)
{
    const std::filesystem::path empty = m_scratch / "no-resources";
    std::filesystem::create_directories(empty);
    // Has to come after SetUp, which sets the usual root, and before the launch, which reads from
    // it.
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
    // Three of the five tables are in, so the game is still loading when it is sent to the
    // background.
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
    // Going to the background wrote 1 and coming back wrote 2 while loading; once the game runs, a
    // further round trip leaves the 2 in place.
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
    // Storage was stopped with the game and started again by the test, so the value comes from the
    // file and not from memory.
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);
}
