/*
 * Drives the boss challenge's start screen, its continue screen and the endless notice with taps
 * and back key presses, and checks the labels, the gold taken or paid and the stage left pending.
 * A typical test writes the state the screens read (the step index, the hero's gold, the stored
 * first_challenge value), shows a screen, taps a fixed point and reads the same singletons back.
 * State has to be set before the screen is shown or tapped. Screen switches need a frame after the
 * tap before the new screen can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeContinuesLayer.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeLayer.h"
#include "Classes/Scene/Layer_BossChallenge/InfinityModeLayerClass.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"
#include "game/screens/ScreenFixture.h"

using namespace Zephra;

namespace {

// The fixture table: steps on stages 3, 5 and 7 rewarding 100, 200 and 300
// gold; the fixture's entry cost is 1500.
constexpr int kCost = 1500;
// The step index counts from 0, so index 1 expects stage 5 and index 3 is the first one without a
// step.
constexpr int kStages[] = {3, 5, 7};

// These points must stay on the buttons of the UI files. A tap that misses would let the checks
// that nothing happens pass without testing anything.
constexpr float kBegin[2] = {240.f, 132.f};
constexpr float kStartBack[2] = {80.f, 54.f};
constexpr float kContinue[2] = {240.f, 140.f};
constexpr float kCollect[2] = {360.f, 58.f};
constexpr int kFramesPerSecond = 40;

// An object with no behaviour: the notification centre needs a Ref to tie the callbacks to, and
// the same one is used to remove them.
struct Observer : engine::Ref {};

class BossChallengeScreensTest : public ztest::ScreenFixture {
protected:
    void SetUp() override
    {
        // The base goes first so that the progress modules are up before the test starts
        // listening.
        ScreenFixture::SetUp();
        engine::NotificationCenter::getInstance()->addObserver(&m_observer, kEventAchiFinsh, [this](engine::Ref* e) {
            auto* event = dynamic_cast<CAchievementEvent*>(e);
            // Other events under the same name are ignored: just condition 12 with value 10, the
            // tenth step, is counted.
            if (event != nullptr && event->condition == 12 && event->value == 10) ++m_achievements;
        });
    }
    void TearDown() override
    {
        // The callbacks capture the fixture and, in one test, a local variable. They must be gone
        // before either is used again, also when an assertion has ended the test early.
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_observer);
        ScreenFixture::TearDown();
    }
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }
    static void setGold(int value) { CHero::getSingleton().SetInt(HeroProperty::Gold, value); }
    // Returns a reference, so a test can assign to it and the screens see the new index.
    static int& index() { return shareChallengeTaskManager()->challengeIndex; }
    // 0 while the free first challenge is still to be had, 1 once it has been used.
    static int firstChallenge() { return CLocalStorage::getSingleton().GetItem<int>(8, "first_challenge"); }
    static void setFirstChallenge(int value) { CLocalStorage::getSingleton().SetItem<int>(8, "first_challenge", value); }
    // Reads -1 while no fight has been started.
    static int pendingStage() { return CGameSceneManager::getSingleton().getPendingStage(); }
    // A missing label yields a text that matches no expected value, so the check fails with a
    // readable message where a null pointer would crash.
    static std::string text(engine::Label* label) { return label != nullptr ? label->getString() : "<none>"; }

    Observer m_observer;
    int m_achievements = 0;
};

} // namespace

TEST_F(BossChallengeScreensTest, TheStartScreenShowsTheStepAtTheIndex)
{
    struct Case {
        int index;
        const char* title;
        const char* reward;
    };
    // Past the table's end the reward reads 0.
    for (const Case c : {Case{0, "NO.1", "100"}, Case{2, "NO.3", "300"}, Case{5, "NO.6", "0"}}) {
        SCOPED_TRACE(c.index);
        // The title shows the index plus one: index 2 gives "NO.3" and the third reward, 300.
        // Index 5 still gets a title, "NO.6", though the table has three steps.
        index() = c.index;
        setGold(4321);
        auto* screen = showAs<BossChallengeLayer>(GL_BOSS_CHALLENGE);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(text(screen->getTitle()), c.title);
        EXPECT_EQ(text(screen->getCost()), std::to_string(kCost));
        EXPECT_EQ(text(screen->getReward()), c.reward);
        EXPECT_EQ(text(screen->getMoney()), "4321");
        // The gold label follows the hero's gold.
        CHero::getSingleton().AddInt(HeroProperty::Gold, 79);
        EXPECT_EQ(text(screen->getMoney()), "4400");
    }
}

TEST_F(BossChallengeScreensTest, TheFirstChallengeIsFreeLaterOnesCostTheEntryCost)
{
    setGold(5000);
    // The free first fight depends on this value being 0, so a leftover 1 must stop the test here.
    ASSERT_EQ(firstChallenge(), 0);
    show(GL_BOSS_CHALLENGE);
    tapDirect(kBegin[0], kBegin[1]);
    EXPECT_EQ(gold(), 5000);
    EXPECT_EQ(firstChallenge(), 1);
    EXPECT_EQ(pendingStage(), kStages[0]);

    CGameSceneManager::getSingleton().reset();
    // A different step from the first fight: stage 5 cannot be mistaken for the stage 3 which that
    // fight left pending.
    index() = 1;
    auto* screen = showAs<BossChallengeLayer>(GL_BOSS_CHALLENGE);
    ASSERT_NE(screen, nullptr);
    // Two presses before the battle shows: one fight, one payment.
    screen->onStart(screen);
    // No frame runs between the two calls, so both reach the same screen. One payment leaves 5000
    // - 1500 = 3500 gold, two would leave 2000.
    screen->onStart(screen);
    EXPECT_EQ(gold(), 5000 - kCost);
    EXPECT_EQ(pendingStage(), kStages[1]);
}

TEST_F(BossChallengeScreensTest, WithLessGoldThanTheCostNothingStarts)
{
    // With 0 here the fight would be free and the gold would not matter.
    setFirstChallenge(1);
    setGold(kCost - 1);
    show(GL_BOSS_CHALLENGE);
    tapDirect(kBegin[0], kBegin[1]);
    EXPECT_EQ(gold(), kCost - 1);
    EXPECT_EQ(pendingStage(), -1);
    EXPECT_EQ(currentScreen(), GL_BOSS_CHALLENGE);

    // Exactly the cost is enough.
    setGold(kCost);
    // The screen is not shown again, so this also proves that a refused press leaves the button
    // working.
    tapDirect(kBegin[0], kBegin[1]);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(pendingStage(), kStages[0]);
}

TEST_F(BossChallengeScreensTest, WithoutAStepAtTheIndexNothingIsTakenOrStarted)
{
    // Runs the free start (0) and the paid one (1), as both have to look for the step before they
    // change anything.
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        setFirstChallenge(first);
        setGold(5000);
        index() = 3;
        show(GL_BOSS_CHALLENGE);
        // Drops the line of the previous round, so the message found below was logged in this one.
        clearLog();
        tapDirect(kBegin[0], kBegin[1]);
        EXPECT_EQ(gold(), 5000);
        // A start that fails must not use up the free challenge.
        EXPECT_EQ(firstChallenge(), first);
        EXPECT_EQ(pendingStage(), -1);
        EXPECT_TRUE(logged("no challenge step 3"));
    }
}

TEST_F(BossChallengeScreensTest, BackLeavesTheStartScreenForTheTitle)
{
    show(GL_BOSS_CHALLENGE);
    tapDirect(kStartBack[0], kStartBack[1]);
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
    show(GL_BOSS_CHALLENGE);
    backKeyDirect();
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
}

TEST_F(BossChallengeScreensTest, TheContinueScreenShowsTheCollectedGoldAndTheNextStep)
{
    // Index 2 means that steps 0 and 1 are done: 100 + 200 = 300 gold collected. The next step's
    // reward happens to be 300 as well.
    index() = 2;
    setGold(10);
    auto* screen = showAs<BossChallengeContinuesLayer>(GL_BOSS_CHALLENGE_CONTINUE);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(screen->getTitle()), "NO.3");
    EXPECT_EQ(text(screen->getHasAccquired()), "300");
    EXPECT_EQ(text(screen->getReward()), "300");
    EXPECT_EQ(text(screen->getCount()), std::to_string(kCost));
    EXPECT_EQ(text(screen->getMoney()), "10");
    EXPECT_NE(screen->getContinue(), nullptr);
    EXPECT_EQ(m_achievements, 0);

    // Past the table's end the reward keeps the UI file's text.
    index() = 3;
    screen = showAs<BossChallengeContinuesLayer>(GL_BOSS_CHALLENGE_CONTINUE);
    ASSERT_NE(screen, nullptr);
    // With all three steps done the sum is 100 + 200 + 300 = 600.
    EXPECT_EQ(text(screen->getHasAccquired()), "600");
    EXPECT_EQ(text(screen->getReward()), "reward");
}

TEST_F(BossChallengeScreensTest, ContinuingStartsTheStepAtTheIndexWithoutCost)
{
    setFirstChallenge(1);
    // Far below the entry cost of 1500, so a continue that asked for the cost could not start the
    // fight.
    setGold(100);
    index() = 1;
    show(GL_BOSS_CHALLENGE_CONTINUE);
    tapDirect(kContinue[0], kContinue[1]);
    EXPECT_EQ(pendingStage(), kStages[1]);
    EXPECT_EQ(gold(), 100);
    // Starting a step does not move the index.
    EXPECT_EQ(index(), 1);
}

TEST_F(BossChallengeScreensTest, StoppingPaysWhatTheSeriesHasEarnedOnce)
{
    index() = 2;
    setGold(50);
    show(GL_BOSS_CHALLENGE_CONTINUE);
    tapDirect(kCollect[0], kCollect[1]);
    EXPECT_EQ(gold(), 50 + 100 + 200);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "Challenge reward: 300 gold");
    // The index returns to 0 with the payment itself, so the series has nothing left to pay while
    // the screen is still up.
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(currentScreen(), GL_BOSS_CHALLENGE_CONTINUE);

    // The second until the title: more taps neither pay nor start a fight.
    tapDirect(kCollect[0], kCollect[1]);
    tapDirect(kContinue[0], kContinue[1]);
    backKeyDirect();
    EXPECT_EQ(gold(), 350);
    EXPECT_EQ(pendingStage(), -1);
    // The wait is 40 frames. After 32 the screen must still be there, and after 42 it must be
    // gone, which leaves a little room on both sides.
    frameDirect(kFramesPerSecond - 8);
    EXPECT_EQ(currentScreen(), GL_BOSS_CHALLENGE_CONTINUE);
    frameDirect(10);
    EXPECT_EQ(currentScreen(), GL_LOGO);
    EXPECT_EQ(gold(), 350);
}

TEST_F(BossChallengeScreensTest, StoppingBeforeAnyStepPaysNothingAndLeavesAtOnce)
{
    // Nothing has been earned at index 0, so there is no reward message to wait for and a single
    // frame is enough to reach the title.
    index() = 0;
    setGold(50);
    show(GL_BOSS_CHALLENGE_CONTINUE);
    backKeyDirect();
    frameDirect();
    EXPECT_EQ(currentScreen(), GL_LOGO);
    EXPECT_EQ(gold(), 50);
    EXPECT_EQ(index(), 0);
}

TEST_F(BossChallengeScreensTest, ReachingTheTenthStepPostsTheAchievementOncePerShowing)
{
    index() = 9;
    show(GL_BOSS_CHALLENGE_CONTINUE);
    EXPECT_EQ(m_achievements, 0);
    index() = 10;
    show(GL_BOSS_CHALLENGE_CONTINUE);
    // The extra frames would raise the count if the event were posted on every update and not once
    // when the screen is shown.
    frameDirect(5);
    EXPECT_EQ(m_achievements, 1);
    // Showing the screen again at the same index posts again, hence 2.
    show(GL_BOSS_CHALLENGE_CONTINUE);
    EXPECT_EQ(m_achievements, 2);
}

// The reward text comes from data: only one number conversion is honoured.
TEST_F(BossChallengeScreensTest, TheRewardTextTakesOneNumberFromTheDataText)
{
    struct Case {
        const char* format;
        const char* shown;
    };
    // A text with exactly one %d gets the number in its place. Other texts are kept letter for
    // letter and the number is added at the end, so "Reward %s" becomes "Reward %s300".
    const Case cases[] = {
        {"Reward %d gold", "Reward 300 gold"},
        {"Reward %s", "Reward %s300"},
        {"%d and %d", "%d and %d300"},
        {"%n%n", "%n%n300"},
    };
    const std::filesystem::path folder = m_scratch / "prompts";
    std::filesystem::create_directories(folder);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Put in front so that the file written below is found before the fixture's own prompts.
    paths.insert(paths.begin(), folder.string() + "/");
    files->setSearchPaths(paths);
    CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    // Two finished steps make the amount 300 in each case.
    index() = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the configuration reads the file.
        std::ofstream(folder / "Prompt-ch.xml")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Prompts>\n  <Module ID=\"8\">\n"
            << "    <Message ID=\"505\" Text=\"" << c.format << "\"/>\n  </Module>\n</Prompts>\n";
        // The tables are loaded again for each case. The assertion inside the loop ends the test
        // when a step fails, where a plain loop might never finish.
        ASSERT_TRUE(config.init());
        while (!config.finished()) ASSERT_TRUE(config.loadNext());
        EXPECT_EQ(BossChallengeContinuesLayer::rewardText(BossChallengeContinuesLayer::getRewardMoney()), c.shown);
    }
}

TEST_F(BossChallengeScreensTest, TheEndlessNoticeClosesFromEitherButton)
{
    int closed = 0;
    engine::NotificationCenter::getInstance()->addObserver(&m_observer, kEventTouchEabled,
                                                           [&closed](engine::Ref*) { ++closed; });
    auto* notice = showAs<InfinityModeLayerClass>(GL_INFINITY_MODE_OFF);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->getTouchMenu(), nullptr);
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    for (const float y : {340.f, 500.f}) {
        SCOPED_TRACE(y);
        // Closing hides the notice without destroying it, so the same object can be shown again
        // for the second button, and its touch registration has to follow.
        notice->setVisible(true);
        EXPECT_TRUE(touches->isRegistered(notice));
        const int before = closed;
        tapDirect(240.f, y);
        EXPECT_EQ(closed, before + 1);
        EXPECT_FALSE(notice->isVisible());
        EXPECT_FALSE(touches->isRegistered(notice));
    }
    // The callback refers to the local counter, so it has to go before the function returns.
    engine::NotificationCenter::getInstance()->removeObserver(&m_observer, kEventTouchEabled);
}
