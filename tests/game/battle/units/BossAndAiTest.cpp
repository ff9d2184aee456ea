/*
 * Checks the driver that plays a unit's skills when hit point or time triggers are met, and the
 * boss that carries such a driver. In the driver tests a recording unit is the owner, so each
 * update shows up as an ordered log of plays and stops. The boss tests create real bosses from row
 * 206 and look at what they take from the game mode, the hero's attack and their team. Order
 * matters there: the mode is set before a boss is created, and the team is assigned before the
 * boss enters the layer.
 */
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/CreatureForVW/MonsterAiHelp.h"

#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

// A unit that only records the skills it is asked to play and stop, with
// hit points under the test's control.
class SkillRecorder : public DynamicSprite {
public:
    void playSkill(int id) override { log.push_back("play " + std::to_string(id)); }
    void stopSkill(int id) override { log.push_back("stop " + std::to_string(id)); }
    int getHpPercent() override { return percent; }
    bool collision(CollisionSprite*) override { return false; }
    int getPower() override { return 0; }
    void destroyWithExplode() override {}
    // Plays and stops share one list, so a test can check that the old skill is stopped before the
    // next one starts.
    std::vector<std::string> log;
    int percent = 100;
};

class BossAndAiTest : public UnitFixture {
protected:
    SkillRecorder* addRecorder()
    {
        // new gives one reference and addChild takes another; after the release the layer is the
        // only owner. The returned pointer is therefore good only while the unit stays in the
        // layer.
        auto* unit = new SkillRecorder();
        unit->init();
        m_layer->addChild(unit);
        unit->release();
        return unit;
    }
};

// BossAi row 1: hp 90 → 601, 50 → 602; time 0 → nothing, 2 s → 701.
TEST_F(BossAndAiTest, HitPointTriggersFireLowestFirstOnePerFrame)
{
    SkillRecorder* boss = addRecorder();
    MonsterAiHelp ai(boss);
    ASSERT_TRUE(ai.init(1));
    ai.update(0.1f);   // full health; the 0 s trigger plays nothing
    EXPECT_TRUE(boss->log.empty());
    // The 0 s trigger is used up although it played nothing, which leaves only the one at 2 s.
    EXPECT_EQ(ai.getRemainingTimeTriggers(), 1u);

    // 40 is under both thresholds, 90 and 50. The lower one wins the first update, so 602 plays
    // before 601.
    boss->percent = 40;   // one hit from 100 % to 40 %
    ai.update(0.1f);
    EXPECT_EQ(boss->log, (std::vector<std::string>{"play 602"}));
    // The 90 trigger was passed by the same hit but had to wait a frame. Skill 602 is stopped
    // first, because only one hit point skill runs at a time; the third update finds no trigger
    // left and adds nothing.
    ai.update(0.1f);
    EXPECT_EQ(boss->log, (std::vector<std::string>{"play 602", "stop 602", "play 601"}));
    ai.update(0.1f);
    EXPECT_EQ(boss->log.size(), 3u);
    EXPECT_EQ(ai.getCurrentHpSkill(), 601);
}

TEST_F(BossAndAiTest, TimeTriggersRunBesideHitPointSkillsAndDeletingStopsBoth)
{
    SkillRecorder* boss = addRecorder();
    {
        MonsterAiHelp ai(boss);
        ASSERT_TRUE(ai.init(1));
        // 80 is under 90 but above 50, so of the two hit point triggers only 601 fires. The first
        // two steps add up to 1.99 s, just short of the 2 s trigger.
        boss->percent = 80;
        ai.update(1.0f);
        ai.update(0.99f);
        EXPECT_EQ(boss->log, (std::vector<std::string>{"play 601"}));
        ai.update(0.01f);   // 2.0 s
        EXPECT_EQ(boss->log, (std::vector<std::string>{"play 601", "play 701"}));
        EXPECT_EQ(ai.getCurrentTimeSkill(), 701);
    }
    // The inner block has ended the driver while the boss still lives, and its destructor stopped
    // the hit point skill first, then the time skill. The log already held two plays, so stepping
    // back two entries is valid.
    const std::vector<std::string> tail(boss->log.end() - 2, boss->log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"stop 601", "stop 701"}));
}

TEST_F(BossAndAiTest, AThresholdOfAHundredFiresOnTheFirstFrame)
{
    SkillRecorder* boss = addRecorder();
    MonsterAiHelp ai(boss);
    ASSERT_TRUE(ai.init(2));
    // Health is exactly 100 here, so the threshold comparison has to include equality. A step of
    // zero shows that no time needs to pass.
    ai.update(0.f);
    EXPECT_EQ(boss->log, (std::vector<std::string>{"play 603"}));
}

TEST_F(BossAndAiTest, AnUnknownAiIsRefusedAndADriverWithoutItsOwnerDoesNothing)
{
    SkillRecorder* boss = addRecorder();
    MonsterAiHelp unknown(boss);
    EXPECT_FALSE(unknown.init(99));
    EXPECT_TRUE(logged("MonsterAiHelp::init, can not find the resource 99"));

    auto ai = std::make_unique<MonsterAiHelp>(boss);
    ASSERT_TRUE(ai->init(2));
    // The layer held the last reference, so this destroys the boss and leaves the raw pointer
    // dangling. Both the update and the driver's destructor below must cope without touching it.
    boss->removeFromParent();   // the boss is gone; the driver outlives it
    ai->update(1.f);
    ai.reset();
    EXPECT_EQ(ai, nullptr);
}

TEST_F(BossAndAiTest, ChallengeHitPointsComeFromTheAttack)
{
    struct Case {
        int attack;
        int hp;
    };
    // The expected values fit attack * (700 - attack) with a floor of 1: 100 * 600 = 60000, 350 *
    // 350 = 122500, 699 * 1 = 699. At 700 the product is 0 and at 900 it is negative, so both give
    // 1.
    for (const Case& c : {Case{100, 60000}, Case{350, 122500}, Case{699, 699}, Case{700, 1}, Case{900, 1}}) {
        EXPECT_EQ(Boss::challengeHp(c.attack), c.hp) << c.attack;
    }

    // The mode has to be in place before create. The same row 206 gives the attack-based hit
    // points here and 1000 in stage mode below.
    StageManager::getSingleton().gameMode = StageManager::kModeChallenge;
    engine::RefPtr<Boss> boss(Boss::create(206));
    const int attack = CHero::getSingleton().GetInt(HeroProperty::Attack);
    EXPECT_EQ(boss->getMaxHp(), Boss::challengeHp(attack));
    EXPECT_EQ(boss->getHp(), boss->getMaxHp());
    EXPECT_EQ(boss->getPower(), 40);

    StageManager::getSingleton().gameMode = StageManager::kModeStage;
    engine::RefPtr<Boss> campaign(Boss::create(206));
    EXPECT_EQ(campaign->getMaxHp(), 1000);
}

TEST_F(BossAndAiTest, TheShowHpFlagIsReadOnEntryAndAPreviewHasNone)
{
    MonterPointInfo shown;
    shown.showHp = true;
    engine::RefPtr<MonsterTeam> team(MonsterTeam::create(3));
    team->setMonsterTeamPointInfo(shown);
    engine::RefPtr<Boss> boss(Boss::create(206));
    // The team must be known before addChild, because entering the layer is when the flag is read.
    boss->setMonsterTeam(team.get());
    boss->setPosition({240.f, 600.f});
    m_layer->addChild(boss.get(), GameMonster::kZOrder, GameMonster::kTag);
    EXPECT_TRUE(boss->showsHp());
    EXPECT_EQ(boss->getCollisionSpriteType(), CST_BOSS);
    EXPECT_NE(boss->getAiHelp(), nullptr);   // AI 2 of its row

    // Its team may go before it (battle teardown): the flag was read on entry.
    team.reset();
    boss->removeFromParent();
    boss.reset();

    engine::RefPtr<Boss> preview(Boss::create(206));   // no team at all
    EXPECT_FALSE(preview->showsHp());
}

} // namespace
} // namespace ztest
