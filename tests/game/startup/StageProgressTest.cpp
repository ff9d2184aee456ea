/*
 * Checks the rules for unlocking stages, best scores and challenge steps, with the progress
 * modules running over the fixture tables but no application launched. A win goes in through
 * RequestFinshGame, which moves the frontier kept in CHero, takes the score from the battle query
 * and posts events that the observers turn into a list. Whether a battle was asked for is read
 * from the scene manager's pending stage, where -1 means none, so no frame has to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/scene/NotificationCenter.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class StageProgressTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ztest::startModulesForScreens();
        center()->addObserver(&m_observer, kEventAchiFinsh, [this](engine::Ref* e) {
            // A cast to a reference throws on a wrong event type, so a mistake shows as a failure
            // and not as a missing entry. Other achievement conditions share this event and are
            // filtered out.
            auto& event = dynamic_cast<CAchievementEvent&>(*e);
            if (event.condition == StageManager::kStageAchievementCondition) {
                m_events.push_back("achievement " + std::to_string(event.value));
            }
        });
        center()->addObserver(&m_observer, kEventStageFinsh, [this](engine::Ref*) { m_events.push_back("stage"); });
    }
    void TearDown() override
    {
        // The handlers write into this object, so they come off before the base starts resetting
        // the modules.
        center()->removeAllObservers(&m_observer);
        GameFixture::TearDown();
    }
    static engine::NotificationCenter* center() { return engine::NotificationCenter::getInstance(); }
    static StageManager& stages() { return StageManager::getSingleton(); }
    static int frontier() { return CHero::getSingleton().GetInt(HeroProperty::UnlockedStage); }
    // Wins the stage with a battle of the given score running.
    static void win(int stage, double score)
    {
        // The score is copied into the lambda because the query is stored and may be asked after
        // this function has returned. Returning true says that a battle is running.
        stages().setBattleScoreQuery([score](double& s) {
            s = score;
            return true;
        });
        stages().RequestFinshGame(stage);
    }

    // Serves only as an identity under which both handlers are registered and later removed
    // together.
    struct Observer : engine::Ref {} m_observer;
    std::vector<std::string> m_events;
};

} // namespace

TEST_F(StageProgressTest, ANewPlayerMayStartStageElevenOnly)
{
    ASSERT_EQ(frontier(), 11);
    EXPECT_EQ(stages().gameMode, StageManager::kModeNone);
    EXPECT_EQ(stages().runStageId, 11);
    EXPECT_EQ(stages().getCurrentStageId(), -1);

    // The frontier is 11, so 12 is one too far: the player gets a prompt and no battle is asked
    // for.
    stages().RequestBeginGame(12);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "This stage is locked");
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), -1);
    stages().RequestBeginGame(11);
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 11);
    EXPECT_EQ(countLogged("StageManager::RequestBeginGamestart"), 4);
}

TEST_F(StageProgressTest, WinningMovesTheFrontierOnlyFromTheFrontierStage)
{
    stages().RequestFinshGame(11);   // no battle: scores untouched, events still posted
    EXPECT_EQ(frontier(), 12);
    stages().RequestFinshGame(11);
    EXPECT_EQ(frontier(), 12);
    // The achievement carries the frontier as it stood when the win came in, not the stage won:
    // both wins are of stage 11, yet the values are 11 and 12.
    EXPECT_EQ(m_events, (std::vector<std::string>{"achievement 11", "stage", "achievement 12", "stage"}));
    EXPECT_EQ(stages().getBestScore(11), 0);
}

TEST_F(StageProgressTest, WinningTheLastStageEndsTheCampaign)
{
    CHero::getSingleton().SetInt(HeroProperty::UnlockedStage, 30);
    stages().RequestFinshGame(30);
    // Stage 30 is the last, so a frontier of 31 stands for a finished campaign.
    EXPECT_EQ(frontier(), 31);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "Every stage is won!");
}

TEST_F(StageProgressTest, BestScoresStoreTheScoreTimesElevenTenthsWhenBeaten)
{
    struct Case {
        double score;
        int best;
    };
    // The raw score is compared with the stored best, which already has the extra tenth. 1000
    // stores 1100; 1050 does not beat 1100, though with its own tenth it would be 1155; 1200 does
    // and stores 1320; 0 changes nothing.
    const Case cases[] = {{1000, 1100}, {1050, 1100}, {1200, 1320}, {0, 1320}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        win(11, c.score);
        EXPECT_EQ(stages().getBestScore(11), c.best);
        EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(3, "keyStage11"), c.best);
    }
    // Read back after a restart of the module.
    stages().reset();
    // The reset dropped the scores from memory, so 1320 can only come from storage.
    ASSERT_TRUE(stages().init());
    EXPECT_EQ(stages().getBestScore(11), 1320);
    EXPECT_EQ(stages().getBestScore(12), 0);
}

TEST_F(StageProgressTest, StageIdsOutsideTheTableAreRefusedByTheScoreOperations)
{
    for (int stage : {0, -3, 31, 1000}) {
        SCOPED_TRACE(stage);
        clearLog();
        win(stage, 5000);
        stages().SaveScore(stage);
        EXPECT_EQ(stages().getBestScore(stage), 0);
        EXPECT_TRUE(logged("out of range") || logged("no best score"));
        // A refused id must leave no key behind either; a missing item reads as an empty string.
        EXPECT_EQ(CLocalStorage::getSingleton().GetItem(3, "keyStage" + std::to_string(stage)), "");
    }
}

TEST_F(StageProgressTest, ChallengeStepsFollowTheTable)
{
    ChallengeTaskManager* challenge = shareChallengeTaskManager();
    EXPECT_EQ(challenge->challengeIndex, 0);
    EXPECT_EQ(challenge->getCollectedGold(), 0);
    challenge->switchChallengeStage();
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), 3);   // row 0 runs stage 3

    challenge->challengeIndex = 2;
    // Sums the rows before the index, so index 2 takes rows 0 and 1, and index 0 above gives 0.
    EXPECT_EQ(challenge->getCollectedGold(), 300);   // 100 + 200
    challenge->getChallengeStat().values[4] = 9;
    // Clears the statistics of the step but not the step itself: the index stays at 2.
    challenge->resetChallengeStat();
    EXPECT_EQ(challenge->getChallengeStat().values[4], 0);
    EXPECT_EQ(challenge->challengeIndex, 2);

    challenge->challengeIndex = 3;   // past the last row
    // Forgets stage 3 from the first switch, so that -1 below proves nothing new was asked for.
    CGameSceneManager::getSingleton().reset();
    challenge->switchChallengeStage();
    EXPECT_EQ(CGameSceneManager::getSingleton().getPendingStage(), -1);
    EXPECT_EQ(TPLSingleton<CConfigureMgr>::getSingleton().getChallengeBossMaxProgress(), 3);
}
