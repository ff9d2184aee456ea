/*
 * Checks the title screen: the sound switch and its start value from the app shell, the buttons
 * and the game mode they set, the double back press and the blinking picture. Taps go through the
 * screen's own buttons, and results are read from the shared music, stage, prompt and storage
 * singletons. Buttons whose target has a UI file that does not load here are recognised by the
 * logged failure, and the title then stays the current screen, ready for the next tap.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/Layer_MainScene/LogoLayerClass.h"
#include "Classes/Scene/Layer_MainScene/StoryLayerClass.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/screens/ScreenFixture.h"

using namespace Zephra;

namespace {

class TitleScreenTest : public ztest::ScreenFixture {
protected:
    static MusicManager* music() { return shareMusicManager(); }
    // Sets music and effects together, as the title's single sound button does.
    static void setFlags(bool on)
    {
        music()->setBackgroundFlag(on);
        music()->setEffectMusicFlag(on);
    }
};

constexpr float kStart[2] = {240.f, 400.f};
constexpr float kBoss[2] = {240.f, 320.f};
constexpr float kStrength[2] = {120.f, 240.f};
constexpr float kAchievement[2] = {360.f, 240.f};
constexpr float kSound[2] = {420.f, 740.f};

} // namespace

TEST_F(TitleScreenTest, TheShellsAnswerDecidesWhetherSoundIsOn)
{
    struct Case {
        bool answer;
        bool soundOn;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.answer);
        // Starts from the opposite of what is expected, so a title that ignored the shell's answer
        // would fail in both cases.
        setFlags(!c.soundOn);
        shellAnswers(c.answer);
        auto* title = showAs<LogoLayerClass>(GL_LOGO);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->isSoundOn(), c.soundOn);
        EXPECT_EQ(music()->getBackgroundFlag(), c.soundOn);
        EXPECT_EQ(music()->getEffectMusicFlag(), c.soundOn);
        ASSERT_NE(title->getOpenMusic(), nullptr);
        EXPECT_EQ(title->getOpenMusic()->isVisible(), c.soundOn);
    }
}

TEST_F(TitleScreenTest, WithoutTheShellMethodTheStoredSwitchesStay)
{
    // Answers each call with an empty result, which stands for a shell that does not have the
    // method.
    class NoShell : public engine::PlatformBridgeBackend {
        engine::BridgeResult callStaticMethod(const std::string&, const std::string&, const std::string&) override
        {
            return {};
        }
    };
    engine::PlatformBridge::getInstance()->setBackend(std::make_unique<NoShell>());
    // Off is the telling value: with the usual shell answer the title comes up with its sound on,
    // so switches that stay off were not overwritten.
    setFlags(false);
    auto* title = showAs<LogoLayerClass>(GL_LOGO);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(music()->getBackgroundFlag());
    EXPECT_FALSE(music()->getEffectMusicFlag());
}

TEST_F(TitleScreenTest, TogglingSoundTwiceRestoresBothSwitches)
{
    auto* title = showAs<LogoLayerClass>(GL_LOGO);
    ASSERT_NE(title, nullptr);
    // The test needs the sound on at the start, as the first tap is expected to turn it off.
    ASSERT_TRUE(title->isSoundOn());
    tapDirect(kSound[0], kSound[1]);
    EXPECT_FALSE(title->isSoundOn());
    EXPECT_FALSE(music()->getBackgroundFlag());
    EXPECT_FALSE(music()->getEffectMusicFlag());
    EXPECT_FALSE(title->getOpenMusic()->isVisible());
    tapDirect(kSound[0], kSound[1]);
    EXPECT_TRUE(title->isSoundOn());
    EXPECT_TRUE(music()->getBackgroundFlag());
    EXPECT_TRUE(music()->getEffectMusicFlag());
    EXPECT_TRUE(title->getOpenMusic()->isVisible());
}

TEST_F(TitleScreenTest, TheStoryShowsOnTheFirstStartOfTheStageModeOnly)
{
    show(GL_LOGO);
    tapDirect(kStart[0], kStart[1]);
    frameDirect();
    EXPECT_EQ(StageManager::getSingleton().gameMode, StageManager::kModeStage);
    EXPECT_NE(dynamic_cast<StoryLayerClass*>(shownScreen(GL_GAME_STORY)), nullptr);
    // This stored value is what makes the second start below skip the story.
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(8, "game_flash"), 1);

    show(GL_LOGO);
    // The load failure must come from the second start, so earlier lines are dropped.
    clearLog();
    tapDirect(kStart[0], kStart[1]);
    frameDirect();
    EXPECT_TRUE(logged("readNodeGraphFromFile [ChooseEquipLayer.ccbi], fail!"));   // the plane screen comes later
    // The plane screen could not be loaded, so the title is still the current one.
    EXPECT_EQ(currentScreen(), GL_LOGO);
}

TEST_F(TitleScreenTest, ButtonsSetTheModeBeforeSwitching)
{
    struct Case {
        const float* at;
        const char* file;
        int mode;
    };
    show(GL_LOGO);
    tapDirect(kBoss[0], kBoss[1]);
    frameDirect();
    EXPECT_NE(shownScreen(GL_BOSS_CHALLENGE), nullptr);
    EXPECT_EQ(StageManager::getSingleton().gameMode, StageManager::kModeChallenge);

    const Case cases[] = {
        {kStrength, "StrengthenLayer.ccbi", StageManager::kModeChallenge},
    };
    show(GL_LOGO);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        clearLog();
        tapDirect(c.at[0], c.at[1]);
        EXPECT_TRUE(logged(std::string("readNodeGraphFromFile [") + c.file + "], fail!"));
        EXPECT_EQ(StageManager::getSingleton().gameMode, c.mode);
    }
    // Works without showing the title again, because the failed switch above has left it in place.
    tapDirect(kAchievement[0], kAchievement[1]);
    frameDirect();
    EXPECT_NE(shownScreen(GL_ACHIEVEMENT), nullptr);
}

TEST_F(TitleScreenTest, TwoBackPressesLeaveTheGameOnePressOnlyWarns)
{
    show(GL_LOGO);
    backKeyDirect();
    // The count is a static member, shared by all title screens.
    EXPECT_EQ(LogoLayerClass::m_flag, 1);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "Press back again to leave");
    EXPECT_EQ(m_moveToBackground, 0);

    // The count survives a switch: the second press on a new title screen exits.
    show(GL_LOGO);
    backKeyDirect();
    EXPECT_EQ(m_moveToBackground, 1);
    EXPECT_EQ(LogoLayerClass::m_flag, 0);
    // Still 1: the press that leaves the game shows no second warning.
    EXPECT_EQ(CPromptSys::getSingleton().getPromptCount(), 1u);

    // The count was set back to 0, so a third press begins a new pair: it warns again and does not
    // leave.
    backKeyDirect();
    EXPECT_EQ(CPromptSys::getSingleton().getPromptCount(), 2u);
    EXPECT_EQ(m_moveToBackground, 1);
}

TEST_F(TitleScreenTest, TheSecondPictureBlinksAboutEveryFourSeconds)
{
    auto* title = showAs<LogoLayerClass>(GL_LOGO);
    ASSERT_NE(title, nullptr);
    engine::Sprite* glow = title->getMoveBeijing2();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->isVisible());
    std::vector<int> blinkStarts;
    bool blinking = false;
    for (int frame = 1; frame <= 420; ++frame) {   // 10.5 s
        frameDirect();
        // A blink is an action running on the sprite, so a start is a frame with an action that
        // follows one without.
        const bool now = glow->getNumberOfRunningActions() > 0;
        if (now && !blinking) blinkStarts.push_back(frame);
        blinking = now;
    }
    // The starts are expected near frames 160 and 321. A third would come near 482, after the 420
    // frames watched here.
    ASSERT_EQ(blinkStarts.size(), 2u);
    EXPECT_NEAR(blinkStarts[0], 160, 2);
    EXPECT_NEAR(blinkStarts[1] - blinkStarts[0], 161, 2);
    EXPECT_TRUE(glow->isVisible());   // shown 4.5 s after the screen opened
}
