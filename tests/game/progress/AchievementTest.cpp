/*
 * Checks how achievements complete from property changes and posted events, how their state is
 * stored, and how the banner appears. A state reads 0 while open, 2 when done and 1 once claimed,
 * and is saved as one byte under a key numbered one below the achievement id. Tests that need
 * stored states activate the storage and write them before startProgress(), which loads them.
 * Those that look at the banner also call runScene() first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class AchievementTest : public ztest::ProgressFixture {
protected:
    Achievement& achievement() { return TPLSingleton<Achievement>::getSingleton(); }
    CHero& hero() { return TPLSingleton<CHero>::getSingleton(); }
    CLocalStorage& storage() { return TPLSingleton<CLocalStorage>::getSingleton(); }
    // Looks the banner up by its tag in the running scene, so a scene must be running before this
    // is called.
    engine::Node* banner() { return engine::Director::getInstance()->getRunningScene()->getChildByTag(5022); }
    // Marks achievements done in storage before start-up.
    void storeDone(std::initializer_list<int> ids)
    {
        // The key is zero-based while ids start at 1, so id 15 is written to keyAchievement14. The
        // value 2 means done but not yet claimed.
        for (int id : ids) storage().SetItem<unsigned char>(7, "keyAchievement" + std::to_string(id - 1), 2);
    }
};

} // namespace

TEST_F(AchievementTest, PropertyChangeCompletesEveryRowUpToTheValueWithABanner)
{
    startProgress();
    runScene();
    // One change can complete several rows: 242 is enough for rows 1 and 2 but not for row 3.
    hero().SetInt(HeroProperty::Attack, 242);
    EXPECT_EQ(2, achievement().IsFinsh(1));
    EXPECT_EQ(2, achievement().IsFinsh(2));
    EXPECT_EQ(0, achievement().IsFinsh(3));
    EXPECT_EQ(std::string(1, '\2'), storage().GetItem(7, "keyAchievement1"));
    // One banner: the second replaced the first.
    ASSERT_NE(nullptr, banner());
    // Looking up by tag yields a single node, so the siblings are counted to prove that no second
    // banner lies beside it.
    EXPECT_EQ(1, std::count_if(banner()->getParent()->getChildren().begin(),
                               banner()->getParent()->getChildren().end(),
                               [](engine::Node* n) { return n->getTag() == 5022; }));

    // The removal timer takes it away after three seconds.
    for (int i = 0; i < 31; ++i) engine::Director::getInstance()->mainLoop(0.1f);
    EXPECT_EQ(nullptr, banner());

    // Gold maps to no condition.
    std::vector<int> before;
    for (int id = 1; id <= 26; ++id) before.push_back(achievement().IsFinsh(id));
    hero().SetInt(HeroProperty::Gold, 1000000);
    std::vector<int> after;
    for (int id = 1; id <= 26; ++id) after.push_back(achievement().IsFinsh(id));
    EXPECT_EQ(before, after);
}

TEST_F(AchievementTest, EventAtTheThresholdCompletesAndClaimedRowsStayClaimed)
{
    startProgress();
    runScene();
    // Row 7 has its threshold at 12: 11 leaves it open, and reaching 12 exactly is enough.
    CAchievementEvent::post(5, 11);
    EXPECT_EQ(0, achievement().IsFinsh(7));
    CAchievementEvent::post(5, 12);
    EXPECT_EQ(2, achievement().IsFinsh(7));
    ASSERT_NE(nullptr, banner());

    achievement().setState(7, Achievement::kClaimed);
    achievement().rewardAchi(100);
    // The reward of 100 comes on top of the 12500 a new player starts with.
    EXPECT_EQ(12600, hero().GetInt(HeroProperty::Gold));
    // The banner from the first completion is removed by hand; otherwise the null check below
    // could not tell an old banner from a new one.
    engine::Director::getInstance()->getRunningScene()->removeChildByTag(5022);
    CAchievementEvent::post(5, 20);
    // A value above the threshold must not turn 1 back into 2, or the reward could be claimed
    // again.
    EXPECT_EQ(1, achievement().IsFinsh(7));
    EXPECT_EQ(nullptr, banner()) << "no banner for a claimed achievement";
    EXPECT_EQ(std::string(1, '\1'), storage().GetItem(7, "keyAchievement6"));
}

TEST_F(AchievementTest, TheTwentiethCompletionCompletesTheCollectorRow)
{
    activateStorage();
    // Ids 1 to 14 and 17 to 21 are 14 + 5 = 19 rows, which leaves row 15 open for the event below.
    storeDone({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21}); // 19
    startProgress();
    // Created after startProgress() so that only the events of this test are recorded, not those
    // of the start.
    ztest::EventRecorder events;
    CAchievementEvent::post(12, 1); // completes row 15, the 20th
    EXPECT_EQ(2, achievement().IsFinsh(15));
    // Row 26 is completed by the nested event (15, 20), which reports that twenty rows are done.
    // It then counts as done itself, which makes 21.
    EXPECT_EQ(2, achievement().IsFinsh(26));
    // The milestone is posted from inside the first post, so it arrives first here.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{15, 20}, {12, 1}}), events.achievements);

    // 21 done now; and with exactly 20 done, an event that completes nothing posts nothing.
    events.achievements.clear();
    CAchievementEvent::post(12, 1);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 1}}), events.achievements);
}

TEST_F(AchievementTest, ExactlyTwentyDoneAndNothingNewPostsNoMilestone)
{
    activateStorage();
    // The same rows plus 15 make twenty at load time. The milestone follows a new completion and
    // not the mere count, so row 26 stays open although twenty are done.
    storeDone({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21});
    startProgress();
    ztest::EventRecorder events;
    CAchievementEvent::post(12, 1);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{12, 1}}), events.achievements);
    EXPECT_EQ(0, achievement().IsFinsh(26));
}

TEST_F(AchievementTest, RowsOutsideTheIdRangeAreSkippedAndReportedOnce)
{
    startProgress();
    hero().SetInt(HeroProperty::KillCount, 150);
    // The second change walks the same rows again; the log must still hold a single report for id
    // 30, while row 6 inside the range completes normally.
    hero().SetInt(HeroProperty::KillCount, 160);
    EXPECT_EQ(2, achievement().IsFinsh(6));
    EXPECT_EQ(0, achievement().IsFinsh(30));
    EXPECT_EQ(1, countLogged("Achievement id 30 is outside"));
    EXPECT_EQ("", storage().GetItem(7, "keyAchievement29"));
}

TEST_F(AchievementTest, InitAgainKeepsOneSubscription)
{
    startProgress();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    const std::size_t observers = center->getObserverCount();
    // A repeated init() must not add observers, since a doubled subscription would handle each
    // event twice.
    ASSERT_TRUE(achievement().init());
    ASSERT_TRUE(achievement().init());
    EXPECT_EQ(observers, center->getObserverCount());
    EXPECT_TRUE(center->hasObserver(&achievement(), "event_property_change"));
    EXPECT_TRUE(center->hasObserver(&achievement(), "event_achi_finsh"));
    achievement().unInit();
    EXPECT_FALSE(center->hasObserver(&achievement(), "event_achi_finsh"));
    // This event completes row 7 when subscribed, so state 0 shows that unInit() really cut the
    // connection.
    CAchievementEvent::post(5, 12);
    EXPECT_EQ(0, achievement().IsFinsh(7));
}

TEST_F(AchievementTest, WithoutARunningSceneTheAchievementIsStillStored)
{
    startProgress();
    // runScene() is deliberately not called: completing and storing must not depend on a place to
    // show the banner. Do not use banner() here, as it goes through the running scene.
    CAchievementEvent::post(13, 8);
    EXPECT_EQ(2, achievement().IsFinsh(14));
    EXPECT_EQ(std::string(1, '\2'), storage().GetItem(7, "keyAchievement13"));
}
