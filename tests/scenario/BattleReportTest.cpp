// The battle result of a real battle (battle layer and HUD, as the stage
// selection starts it): a death the HUD revives (a life was left) is counted
// and the battle goes on; a death without a life left loses the battle, in
// that frame.
#include <gtest/gtest.h>

#include <string>

#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameLayer/BattleReport.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "engine/platform/HeadlessRunner.h"
#include "scenario/StageBattleFixture.h"

using namespace Zephra;

namespace {

class BattleReportTest : public ztest::StageBattleFixture {
protected:
    // One frame, followed by the tracker as a run follows it; true when a
    // battle ended in it.
    bool frame(BattleTracker& tracker)
    {
        m_runner->step();
        return tracker.afterFrame();
    }
};

} // namespace

TEST_F(BattleReportTest, ARevivedPlaneGoesOnFightingAndTheLastDeathLosesTheBattle)
{
    startStageBattle(12, 5);
    BattleTracker tracker;
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    for (int i = 0; i < 80 && !tracker.inBattle(); ++i) ASSERT_FALSE(frame(tracker));
    ASSERT_TRUE(tracker.inBattle());
    GameLayer* layer = creatures->getCurrentGameLayer();
    ASSERT_NE(layer, nullptr);
    for (int i = 0; i < 10; ++i) ASSERT_FALSE(frame(tracker));

    CHero& hero = CHero::getSingleton();
    hero.SetInt(HeroProperty::Life, 1);
    SuperPlane* first = layer->getMainRolePlane();
    ASSERT_NE(first, nullptr);
    const std::uint64_t firstSerial = first->getSerial();
    first->deActive();
    EXPECT_FALSE(frame(tracker)) << "a revived plane does not lose the battle";
    ASSERT_NE(layer->getMainRolePlane(), nullptr);
    EXPECT_NE(layer->getMainRolePlane()->getSerial(), firstSerial) << "a new plane, not the dead one";
    EXPECT_EQ(hero.GetInt(HeroProperty::Life), 0);
    for (int i = 0; i < 40; ++i) ASSERT_FALSE(frame(tracker)) << "frame " << i;
    EXPECT_EQ(tracker.getEnded(), 0);

    layer->getMainRolePlane()->deActive();
    ASSERT_TRUE(frame(tracker)) << "no life left: lost in the frame of the death";
    const BattleResult& lost = tracker.getLast();
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.stage, 12);
    EXPECT_EQ(lost.deaths, 2);
    EXPECT_EQ(lost.frames, 10u + 1u + 40u + 1u + 1u);   // from the frame the battle became current
    const std::string line = formatBattleLine(lost);
    EXPECT_EQ(line.rfind("battle: stage 12 lost score ", 0), 0u) << line;
    EXPECT_NE(line.find(" deaths 2 digest "), std::string::npos) << line;
    // The battle is over: the frames after it are not another ending.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(frame(tracker));
    EXPECT_EQ(tracker.getEnded(), 1);
}
