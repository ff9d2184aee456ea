#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/GameDriver.h"
#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Scene.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

// The game played headless with scripted input, as a player would.
class FrontEndScenario : public ztest::GameFixture {
protected:
    static int screen() { return CGameSceneManager::getSingleton().getCurrentLayer(); }
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }
    // The gold as stored (read back by a fresh run).
    int storedGoldAfterRestart()
    {
        restartGame();
        return gold();
    }
    void countMoveToBackground()
    {
        auto& shell = dynamic_cast<engine::DesktopBridgeBackend&>(*engine::PlatformBridge::getInstance()->getBackend());
        shell.registerMethod("com/Korvane/Game/testGame", "moveToBackground", "()V", [this] {
            ++m_movedToBackground;
            return engine::BridgeResult::ofVoid();
        });
    }
    // Past the sign-in of the day to the title menu.
    void toTitle()
    {
        startGame();
        ASSERT_EQ(screen(), GL_SIGN_REWARD);
        runScript("tap 400 740\nwait 2\n");   // close the calendar
        ASSERT_EQ(screen(), GL_LOGO);
    }

    int m_movedToBackground = 0;
};

} // namespace

TEST_F(FrontEndScenario, FirstStartClaimsTheDayThenTheSameDayGoesStraightToTheTitle)
{
    startGame();
    ASSERT_NE(shownScreen(GL_SIGN_REWARD), nullptr);
    const int before = gold();
    runScript("wait 10\ntap 240 160\nwait 2\n");   // take today's reward
    EXPECT_EQ(screen(), GL_LOGO);
    EXPECT_NE(shownScreen(GL_LOGO), nullptr);
    EXPECT_EQ(gold(), before + 500);

    EXPECT_EQ(storedGoldAfterRestart(), before + 500);
    EXPECT_EQ(screen(), GL_LOGO);   // already signed today
    EXPECT_NE(shownScreen(GL_LOGO), nullptr);
}

TEST_F(FrontEndScenario, SettingsAndTheTwoTextScreensAndBack)
{
    toTitle();
    // No button leads to the settings; the registry shows them on request.
    CGameSceneManager::getSingleton().changeToGameLayer(GL_SYSTEM_SETTING, false);
    runFrames(2);
    ASSERT_EQ(screen(), GL_SYSTEM_SETTING);
    const bool music = shareMusicManager()->getBackgroundFlag();
    runScript("tap 240 560\nwait 2\n");   // music switch
    EXPECT_NE(shareMusicManager()->getBackgroundFlag(), music);

    runScript("tap 240 400\nwait 2\n");   // about
    EXPECT_EQ(screen(), GL_ABOUT);
    runScript("back\nwait 2\n");
    EXPECT_EQ(screen(), GL_LOGO);

    CGameSceneManager::getSingleton().changeToGameLayer(GL_SYSTEM_SETTING, false);
    runScript("wait 2\ntap 240 320\nwait 2\n");   // help
    EXPECT_EQ(screen(), GL_HELP);
    runScript("tap 240 200\nwait 2\n");   // its back button
    EXPECT_EQ(screen(), GL_LOGO);

    CGameSceneManager::getSingleton().changeToGameLayer(GL_SYSTEM_SETTING, false);
    runScript("wait 2\ntap 240 240\nwait 2\n");   // close
    EXPECT_EQ(screen(), GL_LOGO);
}

TEST_F(FrontEndScenario, AchievementsListAndClaim)
{
    toTitle();
    runScript("tap 360 240\nwait 3\n");
    ASSERT_EQ(screen(), GL_ACHIEVEMENT);
    // The fixture player's plane completes achievement 17: it heads the list, waiting.
    ASSERT_EQ(Achievement::getSingleton().IsFinsh(17), Achievement::kDone);
    const int before = gold();
    runScript("tap 200 680\nwait 2\ntap 200 680\nwait 2\n");   // claim, then tap it again
    EXPECT_EQ(gold(), before + 100);
    EXPECT_EQ(Achievement::getSingleton().IsFinsh(17), Achievement::kClaimed);
    runScript("tap 80 50\nwait 2\n");   // back
    EXPECT_EQ(screen(), GL_LOGO);

    EXPECT_EQ(storedGoldAfterRestart(), before + 100);
    EXPECT_EQ(Achievement::getSingleton().IsFinsh(17), Achievement::kClaimed);
}

TEST_F(FrontEndScenario, TheStoryShowsOnTheFirstStartOfTheStageModeOnly)
{
    toTitle();
    runScript("tap 240 400\nwait 2\n");
    EXPECT_EQ(screen(), GL_GAME_STORY);
    clearLog();
    runScript("wait 245\n");   // the story moves on by itself after 6 s
    EXPECT_TRUE(logged("readNodeGraphFromFile [ChooseEquipLayer.ccbi], fail!"));

    restartGame();
    runScript("tap 400 740\nwait 2\n");   // the calendar again: today's reward was not taken
    ASSERT_EQ(screen(), GL_LOGO);
    clearLog();
    runScript("tap 240 400\nwait 2\n");
    EXPECT_EQ(screen(), GL_LOGO);   // straight to the plane screen, which comes later
    EXPECT_TRUE(logged("readNodeGraphFromFile [ChooseEquipLayer.ccbi], fail!"));
}

TEST_F(FrontEndScenario, TheTitlesBackKeyLeavesOnTheSecondPress)
{
    toTitle();
    countMoveToBackground();
    runScript("back\nwait 5\n");
    EXPECT_EQ(m_movedToBackground, 0);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "Press back again to leave");
    runScript("back\nwait 1\n");
    EXPECT_EQ(m_movedToBackground, 1);
}

TEST_F(FrontEndScenario, BackgroundAndForegroundWriteTheRunState)
{
    toTitle();
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);
    std::filesystem::remove(writablePath() + "CustomData.cfg");
    runScript("background\nwait 3\n");
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 1);
    EXPECT_TRUE(std::filesystem::exists(writablePath() + "CustomData.cfg"));
    runScript("foreground\nwait 3\n");
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(13, "FirstOpen"), 2);
    EXPECT_EQ(screen(), GL_LOGO);
}

// A screen that cannot be built (its UI file names a class nobody knows)
// leaves the screen before it on show, and that screen still answers: the
// story's skip tries the switch again; the title answers its back key and
// its other buttons.
TEST_F(FrontEndScenario, AFailedSwitchLeavesAScreenThatStillAnswers)
{
    const std::filesystem::path extra = m_scratch / "extra";
    std::filesystem::create_directories(extra);
    for (const char* file : {"ChooseEquipLayer.ccbi", "StrengthenLayer.ccbi"}) {
        std::ofstream(extra / file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<ui version=\"1\">\n"
                                       "  <Layer keyInput=\"true\">\n"
                                       "    <Layer class=\"InfinityModeOff\"/>\n"
                                       "    <Menu>\n"
                                       "      <MenuItemImage normal=\"btn_skip.png\" position=\"400,740\"/>\n"
                                       "    </Menu>\n"
                                       "    <Layer class=\"NoSuchLayerClass\"/>\n"
                                       "  </Layer>\n"
                                       "</ui>\n";
    }
    toTitle();
    engine::FileUtils::getInstance()->addSearchPath(extra.string() + "/", true);
    runScript("tap 120 240\nwait 2\n");   // strengthen: cannot be built
    EXPECT_TRUE(logged("readNodeGraphFromFile [StrengthenLayer.ccbi], fail!"));
    ASSERT_EQ(screen(), GL_LOGO);
    runScript("back\nwait 5\n");
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "Press back again to leave") << "the back key";
    runScript("wait 200\ntap 360 240\nwait 2\n");
    EXPECT_EQ(screen(), GL_ACHIEVEMENT) << "another button of the title";
    runScript("tap 80 50\nwait 2\n");   // back to the title

    runScript("tap 240 400\nwait 2\n");
    ASSERT_EQ(screen(), GL_GAME_STORY);
    runScript("wait 245\n");   // the story's own switch fails
    const char* failed = "readNodeGraphFromFile [ChooseEquipLayer.ccbi], fail!";
    ASSERT_EQ(countLogged(failed), 1);
    EXPECT_EQ(screen(), GL_GAME_STORY);
    runScript("tap 400 740\nwait 2\n");   // skip
    EXPECT_EQ(countLogged(failed), 2) << "the skip button did not answer";
}
