// Challenge and world-boss battles over the shipped resources, with the
// boss-challenge table replaced by a small series of the test's choosing.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/Config/GameLoader.h"
#include "Classes/CreatureForVW/BossHpEventArg.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/GameChallengeLayer.h"
#include "Classes/Scene/GameLayer/GameWorldBossLayer.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

// Turns seconds into frames for runFrames: 5 seconds are 200 frames.
constexpr int kFramesPerSecond = 40;
const std::string kShipped = std::string(ZEPHRA_BUILD_DIR) + "/resources";

// Carries no behaviour. It is the identity under which the tests' observers are registered and
// later removed together.
struct Observer : engine::Ref {};

class ChallengeBattleTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (!std::filesystem::exists(kShipped + "/res/Resource.cfg")) GTEST_SKIP() << "resources not built";
        engine::FileUtils::getInstance()->setResourceRoot(kShipped);
        // Counts only the achievement event with condition 12 and value 10. Other events of the
        // same name are ignored, so m_achievements tells how often a series was completed.
        engine::NotificationCenter::getInstance()->addObserver(&m_observer, kEventAchiFinsh, [this](engine::Ref* e) {
            auto* event = dynamic_cast<CAchievementEvent*>(e);
            if (event != nullptr && event->condition == 12 && event->value == 10) ++m_achievements;
        });
    }
    void TearDown() override
    {
        // The handlers capture the fixture, and in one test a local variable, so they must be gone
        // before those can be called again. TearDown also runs after a skipped SetUp, when there
        // is nothing to remove.
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_observer);
        GameFixture::TearDown();
    }
    // Starts the game with the series of tests/data/game/challenge/<series>.
    void startWithSeries(const std::string& series)
    {
        // Must come before startGame, so that the series is in the search paths when the tables
        // are loaded.
        engine::FileUtils::getInstance()->setSearchPaths({"", std::string(ZEPHRA_TEST_DATA) + "/game/challenge/" + series});
        startGame();
        // Not the first battle ever: no steering guide pausing the fight.
        engine::UserDefault::getInstance()->setBoolForKey("ISXINSHOUFIRST", false);
        // Set after the start. A test that wants a plain battle changes it again afterwards.
        StageManager::getSingleton().gameMode = StageManager::kModeChallenge;
    }
    // A battle layer alone in a new running scene, past its entry.
    template <typename Layer>
    Layer* enter(Layer* layer)
    {
        // A failed create is passed through as null, so the caller's ASSERT_NE reports it.
        if (layer == nullptr) return nullptr;
        GameScene* scene = GameScene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(2);
        return layer;
    }
    // The boss-health event as a boss posts it; the running battle hears it.
    static void bossHp(float ratio)
    {
        // The event lives on the stack and is valid only during the post. The tests read the
        // challenge index right after this call, so they rely on the battle handling it at once.
        CBossHpEventArg event(ratio);
        engine::NotificationCenter::getInstance()->postNotification(kEventBossHp, &event);
    }
    static int screen() { return CGameSceneManager::getSingleton().getCurrentLayer(); }
    static int gold() { return CHero::getSingleton().GetInt(HeroProperty::Gold); }
    // Returns a reference, so a test can also start in the middle of a series by assigning to it.
    static int& index() { return shareChallengeTaskManager()->challengeIndex; }
    static int bossesKilled() { return shareChallengeTaskManager()->getChallengeStat().values[ChallengeStat::kBossesKilled]; }

    Observer m_observer;
    int m_achievements = 0;
};

} // namespace

TEST_F(ChallengeBattleTest, ThreeBossesRunToTheEndAndPayTheSumOnce)
{
    startWithSeries("three");
    const int before = gold();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(index(), step);
        // Battle ids start at 1 while the progress index starts at 0, so index 0 fights battle 1.
        GameChallengeLayer* battle = enter(GameChallengeLayer::create(step + 1));
        ASSERT_NE(battle, nullptr);
        bossHp(0.5f);   // hurt, not beaten
        EXPECT_EQ(index(), step);
        bossHp(0.f);
        // The kill counts at once. Only the change of screen waits.
        EXPECT_EQ(index(), step + 1);
        EXPECT_EQ(bossesKilled(), step + 1);
        engine::Scene* fight = runningScene();
        // Brackets the five-second wait: after 196 frames the fight must still be running, and
        // after 6 more, 202 in all, it must be over.
        runFrames(5 * kFramesPerSecond - 4);
        EXPECT_EQ(runningScene(), fight);
        runFrames(6);
        // Between the bosses nothing is paid. The reward is held back until the whole series is
        // done.
        if (step < 2) {
            EXPECT_EQ(screen(), GL_BOSS_CHALLENGE_CONTINUE);
            EXPECT_EQ(gold(), before);
        }
    }
    // The third kill completes the series: paid once, the achievement, back to 0.
    EXPECT_EQ(gold(), before + 600);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "挑战奖励：金币 600");
    EXPECT_EQ(m_achievements, 1);
    EXPECT_EQ(index(), 0);
    // The payout comes first and the logo screen about a second later, within the 42 frames run
    // next.
    EXPECT_NE(screen(), GL_LOGO);
    runFrames(kFramesPerSecond + 2);
    EXPECT_EQ(screen(), GL_LOGO);
    // Checked again after the screen change, because leaving the battle must not pay or report a
    // second time.
    EXPECT_EQ(gold(), before + 600);
    EXPECT_EQ(m_achievements, 1);
}

TEST_F(ChallengeBattleTest, ATableShorterThanItsSeriesLengthEndsTheSeriesAtItsEnd)
{
    startWithSeries("gap");
    const int before = gold();
    // Starts at the second boss, so a single kill brings the progress to 2.
    index() = 1;
    GameChallengeLayer* battle = enter(GameChallengeLayer::create(2));
    ASSERT_NE(battle, nullptr);
    clearLog();
    bossHp(0.f);
    // 202 frames, just past the five-second wait, when the next step is looked up and found
    // missing.
    runFrames(5 * kFramesPerSecond + 2);
    // Progress 2 is below the last row's 3, but there is no third step.
    EXPECT_TRUE(logged("no challenge step 2, the series ends here"));
    EXPECT_NE(screen(), GL_BOSS_CHALLENGE_CONTINUE);
    EXPECT_EQ(gold(), before + 300);
    EXPECT_EQ(m_achievements, 1);
    EXPECT_EQ(index(), 0);
    runFrames(kFramesPerSecond + 2);
    EXPECT_EQ(screen(), GL_LOGO);
}

TEST_F(ChallengeBattleTest, ABossTeamGoneWithoutABossKillNeverEndsTheBattle)
{
    startWithSeries("three");
    GameChallengeLayer* battle = enter(GameChallengeLayer::create(1));
    ASSERT_NE(battle, nullptr);
    engine::Scene* scene = runningScene();
    // Reports the boss team gone without any boss-health event, so no kill is counted.
    battle->triggerBossDied();
    // 480 frames are more than twice the wait after a real kill, so a delayed ending would show up
    // here.
    runFrames(12 * kFramesPerSecond);
    EXPECT_EQ(runningScene(), scene);
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(m_achievements, 0);
}

TEST_F(ChallengeBattleTest, ABossKilledInAPlainBattleLeavesTheSeriesAlone)
{
    startWithSeries("three");
    // The mode and the layer are both those of a plain stage. The index is set to 1 so that either
    // an advance or a reset to 0 would be noticed.
    StageManager::getSingleton().gameMode = StageManager::kModeStage;
    index() = 1;
    GameLayer* battle = enter(GameLayer::create(1));
    ASSERT_NE(battle, nullptr);
    bossHp(0.f);
    // 240 frames, longer than the 200 after which a challenge battle would move on.
    runFrames(6 * kFramesPerSecond);
    EXPECT_EQ(index(), 1);
    EXPECT_EQ(bossesKilled(), 0);
    EXPECT_NE(screen(), GL_BOSS_CHALLENGE_CONTINUE);
}

TEST_F(ChallengeBattleTest, AWorldBossBattlePlaysItsRowAndRefusesAnUnknownOne)
{
    startWithSeries("three");
    GameWorldBossLayer* battle = GameWorldBossLayer::create(1);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getSceneCfg(), nullptr);
    // The map name and stage id show that the row was really applied, not just that a layer was
    // created.
    EXPECT_EQ(battle->getSceneCfg()->mapFile, "arena_01.tmx");
    EXPECT_EQ(battle->getStageId(), 1);
    EXPECT_NE(battle->getTileMap(), nullptr);

    // The player's death forgets the plane and tells nobody.
    int deaths = 0;
    // Registered before the battle is entered, so no death notice from its first frames is missed.
    // TearDown removes it along with the other observer.
    engine::NotificationCenter::getInstance()->addObserver(&m_observer, kEventMainPlaneDie,
                                                           [&deaths](engine::Ref*) { ++deaths; });
    enter(battle);
    ASSERT_NE(battle->getMainRolePlane(), nullptr);
    battle->mainRoleIsDied();
    EXPECT_EQ(battle->getMainRolePlane(), nullptr);
    // Leaves time for a notice that is sent late instead of during the call.
    runFrames(5);
    EXPECT_EQ(deaths, 0);

    clearLog();
    // An unknown id gives no layer at all, and the log names the id that was refused.
    EXPECT_EQ(GameWorldBossLayer::create(99), nullptr);
    EXPECT_TRUE(logged("sceneId(99),not config"));
}
