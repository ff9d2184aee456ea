/*
 * Runs the intro, splash, settings, about and help screens and checks how long they last, which
 * screen follows, and which touches they claim. Time is counted in frames, 40 to the second, and
 * the frame that showing a screen takes counts too. The intros lead to the plane screen, whose UI
 * file does not load in these tests, so the logged load failure is taken as proof that the switch
 * was tried. The settings tests work on the shared music manager and compare its switches with the
 * icons.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/Sign.h"
#include "Classes/Scene/Layer_Logo/BaseLogoLayer.h"
#include "Classes/Scene/Layer_MainScene/AboutLayer.h"
#include "Classes/Scene/Layer_MainScene/GameFlashLayer.h"
#include "Classes/Scene/Layer_MainScene/StoryLayerClass.h"
#include "Classes/Scene/Layer_MainScene/SystemSettingLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/screens/ScreenFixture.h"

using namespace Zephra;

namespace {

class InfoScreensTest : public ztest::ScreenFixture {
protected:
    static engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
    // Frames until the screen switches away from `id` by itself (or the limit).
    int framesUntilItLeaves(EGameLayer id, int limit)
    {
        // A switch that fails to load leaves the current screen's id unchanged, so the id alone
        // would not show that the intro has ended.
        const std::string wanted = "readNodeGraphFromFile [ChooseEquipLayer.ccbi], fail!";
        // Counting starts at 1 and the frame runs before the check, so the result is the number of
        // frames run.
        for (int frame = 1; frame <= limit; ++frame) {
            frameDirect();
            if (logged(wanted) || currentScreen() != id) return frame;
        }
        // The limit passed without a switch. -1 is far from any expected count, so the caller's
        // comparison fails.
        return -1;
    }
};

} // namespace

TEST_F(InfoScreensTest, TheIntroScreensMoveOnByThemselves)
{
    struct Case {
        EGameLayer id;
        int frames;   // 6 s and 10 s at 40 frames per second
    };
    for (const Case c : {Case{GL_GAME_STORY, 240}, Case{GL_GAME_FLASH, 400}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(show(c.id), nullptr);
        // Without this the second intro would find the first one's failure line and seem to end on
        // its first frame.
        clearLog();
        // The limit lies 10 frames past the expected end, 250 and 410, so a late switch is
        // reported with its real count.
        EXPECT_NEAR(framesUntilItLeaves(c.id, c.frames + 10), c.frames, 2);
    }
}

TEST_F(InfoScreensTest, TheStoryIgnoresTheBackKeyAndSkipsAtOnce)
{
    ASSERT_NE(show(GL_GAME_STORY), nullptr);
    clearLog();
    backKeyDirect();
    // The back key has to be checked before the skip, as the skip logs this same file name.
    EXPECT_FALSE(logged("ChooseEquipLayer.ccbi"));
    tapDirect(400.f, 740.f);   // skip
    // No frame is run after the tap: the skip switches within the tap itself.
    EXPECT_TRUE(logged("readNodeGraphFromFile [ChooseEquipLayer.ccbi], fail!"));
}

TEST_F(InfoScreensTest, ThePictureIntroFadesItsPairsInOneAfterAnother)
{
    auto* intro = showAs<GameFlashLayer>(GL_GAME_FLASH);
    ASSERT_NE(intro, nullptr);
    std::vector<engine::Sprite*> pictures;
    for (engine::Node* child : intro->getChildren()) {
        // Keeps the order of the children, which the pair checks below rely on: 0 and 1 are the
        // first pair, 2 begins the second.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) pictures.push_back(sprite);
    }
    ASSERT_EQ(pictures.size(), 8u);   // file order: picture, text, picture, text, ...
    for (engine::Sprite* p : pictures) {
        // The pictures are visible from the start and merely transparent, so the fade works on
        // opacity alone.
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->getOpacity(), 0);
    }
    frameDirect(114);   // 2.9 s: the first pair is in, the second has not begun
    EXPECT_EQ(pictures[0]->getOpacity(), 255);
    EXPECT_EQ(pictures[1]->getOpacity(), 255);
    EXPECT_EQ(pictures[2]->getOpacity(), 0);
    frameDirect(40 * 6);   // 9 s: all in
    for (engine::Sprite* p : pictures) EXPECT_EQ(p->getOpacity(), 255);
}

TEST_F(InfoScreensTest, TheLogoSplashEndsOnTheScreenOfTheDay)
{
    auto* splash = showAs<BaseLogoLayer>(GL_BASE_LOGO);
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->getFadeLayer(), nullptr);
    EXPECT_EQ(splash->getFadeLayer()->getContentSize(), engine::Size(640.f, 1136.f));
    frameDirect(21);   // the white has turned black
    EXPECT_EQ(splash->getFadeLayer()->getColor(), engine::Color3B(0, 0, 0));
    // With the frame from showing the screen this makes 1 + 21 + 140 = 162 frames, just over 4 s.
    frameDirect(140);  // 4 s in all: logo, text, switch
    EXPECT_EQ(currentScreen(), GL_SIGN_REWARD);

    // Once today is signed, the splash has no reward screen to offer and goes on to the title.
    CSign::getSingleton().Sign();
    show(GL_BASE_LOGO);
    frameDirect(160);
    EXPECT_EQ(currentScreen(), GL_LOGO);
}

TEST_F(InfoScreensTest, SettingsShowAndSwitchMusicAndEffects)
{
    MusicManager* music = shareMusicManager();
    // The two switches start with opposite values, so icons wired to the wrong switch would show
    // up.
    music->setBackgroundFlag(false);
    music->setEffectMusicFlag(true);
    auto* settings = showAs<SystemSettingLayer>(GL_SYSTEM_SETTING);
    ASSERT_NE(settings, nullptr);
    // The "forbid" icon is visible while its switch is off.
    EXPECT_TRUE(settings->getForbidMusic()->isVisible());
    EXPECT_FALSE(settings->getForbidEffect()->isVisible());

    tapDirect(240.f, 560.f);   // music
    EXPECT_TRUE(music->getBackgroundFlag());
    EXPECT_FALSE(settings->getForbidMusic()->isVisible());
    tapDirect(240.f, 480.f);   // effects
    EXPECT_FALSE(music->getEffectMusicFlag());
    EXPECT_TRUE(settings->getForbidEffect()->isVisible());
    tapDirect(240.f, 480.f);
    EXPECT_TRUE(music->getEffectMusicFlag());
}

TEST_F(InfoScreensTest, SettingsTakeEveryTouchWhileOnScreen)
{
    auto* settings = showAs<SystemSettingLayer>(GL_SYSTEM_SETTING);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(touches()->isRegistered(settings));
    // A button added below the settings does not react: the screen claims the touch.
    int below = 0;
    engine::MenuItem* item = engine::MenuItem::create([&](engine::Ref*) { ++below; });
    // The item has no picture to take a size from, so it needs one set here to be tappable.
    item->setContentSize({100.f, 100.f});
    item->setPosition(60.f, 60.f);
    // The order of -1 places the menu under the settings screen.
    runningScene()->addChild(engine::Menu::create({item}), -1);
    frameDirect();
    tapDirect(60.f, 60.f);
    EXPECT_EQ(below, 0);
    backKeyDirect();   // nothing on this screen
    EXPECT_EQ(currentScreen(), GL_SYSTEM_SETTING);

    tapDirect(240.f, 240.f);   // close
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
    EXPECT_FALSE(touches()->isRegistered(settings));
}

TEST_F(InfoScreensTest, AboutAndHelpReturnToTheTitleByButtonOrBackKey)
{
    // About and help are opened from the settings here, so the buttons that lead to them are
    // tested as well.
    show(GL_SYSTEM_SETTING);
    tapDirect(240.f, 400.f);
    frameDirect();
    // Stops here if the wrong screen is up, as the back key could otherwise reach the title from
    // somewhere else.
    ASSERT_NE(shownScreen(GL_ABOUT), nullptr);
    backKeyDirect();
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);

    show(GL_SYSTEM_SETTING);
    tapDirect(240.f, 320.f);
    frameDirect();
    ASSERT_NE(shownScreen(GL_HELP), nullptr);
    tapDirect(240.f, 200.f);
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
}

TEST_F(InfoScreensTest, ADialogIsATouchHandlerOnlyWhileVisibleAndNeverTwice)
{
    show(GL_LOGO);
    // Created without a switch, so the title stays the current screen and the dialog can be laid
    // over it.
    auto* dialog = dynamic_cast<AboutLayer*>(CGameSceneManager::getSingleton().creatGameLayer(GL_ABOUT));
    ASSERT_NE(dialog, nullptr);
    dialog->setVisible(false);
    shownScreen(GL_LOGO)->addChild(dialog, 10000);
    // Taken while the dialog is hidden, so it counts the title's own handlers and nothing of the
    // dialog.
    const std::size_t base = touches()->getDelegateCount();

    for (int round = 0; round < 2; ++round) {
        dialog->setVisible(true);
        // Showing a visible dialog again must not add a second handler: the count stays at base +
        // 1, and one hide brings it back to base.
        dialog->setVisible(true);
        EXPECT_EQ(touches()->getDelegateCount(), base + 1);
        EXPECT_TRUE(dialog->isVisible());
        dialog->setVisible(false);
        EXPECT_EQ(touches()->getDelegateCount(), base);
        EXPECT_FALSE(dialog->isVisible());
    }

    // It claims nothing: the title's buttons below still work while it shows.
    dialog->setVisible(true);
    // With the dialog's own menu switched off, a lost tap could only be the fault of the dialog
    // layer itself.
    dialog->getTouchMenu()->setTouchEnabled(false);
    tapDirect(420.f, 740.f);   // the sound switch of the title
    EXPECT_FALSE(shareMusicManager()->getBackgroundFlag());

    // Destroyed while visible (its screen is replaced): no handler stays behind.
    show(GL_HELP);
    frameDirect();
    EXPECT_FALSE(touches()->isRegistered(dialog));
}
