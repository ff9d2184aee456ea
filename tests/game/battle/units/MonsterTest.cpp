/*
 * Checks a monster from entry to removal: damage and death, contact with bullets and the plane,
 * heading, drops, and the entrance effects that delay its AI. Most properties come from the spawn
 * point of its team, so the helpers assign a team before the monster enters the layer. Death takes
 * two steps: the fatal hit makes the monster inactive and pays score and kill, and the next frame
 * removes it, drops its items and tells the team. The tests therefore read the hero and the
 * layer's counters right after the hit, and drops and team only after a frame.
 */
#include "Classes/CreatureForVW/GameMonster.h"

#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/CreatureForVW/MonsterBornEffect.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "engine/actions/Actions.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

// A contact partner with a fixed power (a stand-in for a bullet).
class Hitter : public CollisionSprite {
public:
    // The type decides how the monster treats the contact: a bullet costs it hit points, the plane
    // does not.
    explicit Hitter(int power, int type = CST_BULLET) : CollisionSprite(type), m_power(power) {}
    bool collision(CollisionSprite*) override { return true; }
    int getPower() override { return m_power; }
    void destroyWithExplode() override { removeFromParent(); }

private:
    int m_power;
};

class MonsterTest : public UnitFixture {
protected:
    // A team whose spawn point carries the given properties.
    MonsterTeam* teamWith(const MonterPointInfo& point)
    {
        // The vector keeps a reference to the team for as long as the fixture lives, so the raw
        // pointer stays valid for the whole test.
        MonsterTeam* team = MonsterTeam::create(4);
        team->setMonsterTeamPointInfo(point);
        m_teams.pushBack(team);
        return team;
    }
    GameMonster* addTeamMonster(int id, const engine::Vec2& at, MonsterTeam* team)
    {
        GameMonster* monster = GameMonster::create(id);
        // Team and position are set before addChild, since entering the layer already acts on the
        // spawn point's properties, such as reporting health or starting an entrance.
        monster->setMonsterTeam(team);
        monster->setPosition(at);
        m_layer->addChild(monster, GameMonster::kZOrder, GameMonster::kTag);
        monster->setVisible(true);
        return monster;
    }
    engine::RefVector<MonsterTeam> m_teams;
};

TEST_F(MonsterTest, DeathPaysScoreAndKillOnceWhoeverHurtsItAfterwards)
{
    MonterPointInfo point;
    point.showHp = true;
    // The listener has to exist before the monster enters, or the first health report would be
    // missed.
    UnitEvents events;
    GameMonster* monster = addTeamMonster(201, {100.f, 500.f}, teamWith(point));
    CHero& hero = CHero::getSingleton();
    const int score = hero.GetInt(HeroProperty::Score);
    const int kills = hero.GetInt(HeroProperty::KillCount);
    ASSERT_EQ(events.bossHp, std::vector<float>{1.f});   // entering reports full health

    // The monster has 100 hit points, so 99 leaves it alive with 1 and the next single point
    // brings it to exactly 0.
    monster->hurt(99);
    EXPECT_TRUE(monster->isActive());
    EXPECT_EQ(monster->getHp(), 1);
    monster->hurt(1);   // exactly 0 kills
    EXPECT_FALSE(monster->isActive());
    // The full-screen bomb and any later contact reach the dead monster again.
    monster->hurt(50);
    monster->hurt(50);

    GameLayerHelp* help = m_layer->getGameLayerHelp();
    EXPECT_EQ(help->getKillCount(), 1);
    EXPECT_EQ(help->getScore(), 100);
    EXPECT_EQ(hero.GetInt(HeroProperty::Score), score + 100);
    EXPECT_EQ(hero.GetInt(HeroProperty::KillCount), kills + 1);
    // Hits on the dead monster must not report zero health again, just as they must not pay again.
    EXPECT_EQ(std::count(events.bossHp.begin(), events.bossHp.end(), 0.f), 1);
}

TEST_F(MonsterTest, HitPointPercentAndRatioWithoutAMaximum)
{
    MonterPointInfo point;
    point.showHp = true;
    point.showHpSmall = true;
    UnitEvents events;
    // The maximum of monster 203 is 0, so a plain hp / maximum would divide by zero. Percentage
    // and ratio count as full instead, even after the hit has taken it from 5 to 4.
    GameMonster* monster = addTeamMonster(203, {100.f, 500.f}, teamWith(point));
    EXPECT_EQ(monster->getMaxHp(), 0);
    monster->setHp(5);
    EXPECT_EQ(monster->getHpPercent(), 100);
    monster->hurt(1);
    frame();   // the small bar draws from the same percentage
    EXPECT_TRUE(monster->isActive());
    EXPECT_EQ(events.bossHp.back(), 1.f);
    engine::Node* bar = monster->getChildByTag(GameMonster::kHpBarTag);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(MonsterTest, InvincibleMonsterTakesNoContactAndNoDamage)
{
    GameMonster* monster = addMonster(201, {100.f, 500.f});
    // The new object starts with one reference and RefPtr adds its own; the release leaves RefPtr
    // as the only owner.
    engine::RefPtr<Hitter> bullet(new Hitter(40));
    bullet->release();
    monster->setInvincibleState(true);
    // False means that no contact took place, so the caller must not use up the bullet. Direct
    // damage through hurt is blocked by the same state.
    EXPECT_FALSE(monster->collision(bullet.get()));   // the bullet flies on
    monster->hurt(40);
    EXPECT_EQ(monster->getHp(), 100);
    monster->setInvincibleState(false);
    EXPECT_TRUE(monster->collision(bullet.get()));
    EXPECT_EQ(monster->getHp(), 60);
}

TEST_F(MonsterTest, ThePlaneTouchingAMonsterDoesNotHurtIt)
{
    GameMonster* monster = addMonster(201, {100.f, 500.f});
    engine::RefPtr<Hitter> plane(new Hitter(1000, CST_PLANE));
    plane->release();
    // The contact itself counts and returns true. A power of 1000 would kill a monster of 100 hit
    // points at once, so the unchanged value shows that the type was looked at.
    EXPECT_TRUE(monster->collision(plane.get()));
    EXPECT_EQ(monster->getHp(), 100);
}

// Real bullets are entries of the battle's bullet index: a player's bullet
// hurts the monster it meets once and bursts; one lying on two monsters in
// the same frame hurts one of them only; an enemy bullet hurts the plane.
TEST_F(MonsterTest, BulletsHitWhatTheyMeetOnceThroughTheBulletIndex)
{
    SuperPlane* plane = addPlane({240.f, 150.f});
    ASSERT_NE(plane, nullptr);
    // 241 frames are 6.025 s, just past the 6 s of protection. Without the wait the enemy bullet
    // could not hurt the plane.
    frames(241);   // the plane's start invincibility is over
    GameMonster* lone = addMonster(201, {100.f, 500.f});
    GameMonster* left = addMonster(201, {300.f, 500.f});
    GameMonster* right = addMonster(201, {316.f, 500.f});   // overlapping its neighbour
    ASSERT_TRUE(lone && left && right);
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    // The tag tells whose bullet it is and so whom it can hurt; the first number is its power, 30
    // against monsters here and 7 for the enemy bullet.
    const __BulletPara own{30, 1002, CreatureManager::kTagPlaneBullet, -40, 1};
    engine::RefPtr<GameBullet> one(creatures->createBullet(m_layer, {100.f, 500.f}, own));
    // 308 is halfway between the neighbours at 300 and 316, so the bullet touches both in the same
    // frame.
    engine::RefPtr<GameBullet> between(creatures->createBullet(m_layer, {308.f, 500.f}, own));
    const int planeHp = plane->getHp();
    engine::RefPtr<GameBullet> enemy(creatures->createBullet(
        m_layer, {240.f, 150.f}, __BulletPara{7, 1001, CreatureManager::kTagMonsterBullet, -30, 1}));
    ASSERT_TRUE(one && between && enemy);
    for (GameBullet* b : {one.get(), between.get(), enemy.get()}) EXPECT_TRUE(b->isIndexed());
    frames(3);
    EXPECT_EQ(lone->getHp(), 70);
    // Which of the two is hit is left open, so the sum is checked: 200 - 30 = 170. If both were
    // hurt it would be 140.
    EXPECT_EQ(left->getHp() + right->getHp(), 170) << "one of the two hurt, once";
    EXPECT_EQ(plane->getHp(), planeHp - 7);
    // The RefPtrs keep the bullets readable after the layer has dropped them. A removed bullet
    // must also leave the index, or it could go on hitting.
    for (GameBullet* b : {one.get(), between.get(), enemy.get()}) {
        EXPECT_EQ(b->getParent(), nullptr) << "burst and removed";
        EXPECT_FALSE(b->isIndexed());
    }
    frames(5);
    EXPECT_EQ(lone->getHp(), 70);
}

TEST_F(MonsterTest, HeadingFollowsTheSpawnPointRules)
{
    MonterPointInfo fixed;
    fixed.angle = 90.f;
    GameMonster* right = addTeamMonster(201, {100.f, 500.f}, teamWith(fixed));
    MonterPointInfo free;
    GameMonster* mover = addTeamMonster(201, {200.f, 500.f}, teamWith(free));
    MonterPointInfo rotate;
    rotate.rotate = true;
    GameMonster* spinner = addTeamMonster(201, {300.f, 500.f}, teamWith(rotate));
    GameMonster* loner = addMonster(201, {400.f, 500.f});

    // All four make the same downward move, so any difference in heading comes from their spawn
    // points alone.
    for (GameMonster* m : {right, mover, spinner, loner}) m->runAction(engine::MoveBy::create(1.f, {0.f, -100.f}));
    frames(10);
    EXPECT_FLOAT_EQ(right->getRotation(), 90.f);
    EXPECT_NEAR(mover->getRotation(), 180.f, 0.01f);   // facing down its path
    EXPECT_FLOAT_EQ(spinner->getRotation(), GameMonster::kFixedHeading);
    EXPECT_FLOAT_EQ(loner->getRotation(), 0.f);          // no team: never turns
}

// The team of the unit fixture's team row, releasing its one member (monster
// 204, which always drops one gold coin) from its point right away.
GameMonster* releaseDropper(TestBattleLayer* layer, engine::RefPtr<MonsterTeam>& team)
{
    team = MonsterTeam::create(1);
    MonterPointInfo point;
    point.actionId = -1;
    team->setMonsterTeamPointInfo(point);
    // Properties, parent and origin are set before the update, because it is the update that
    // creates the member and puts it into the layer.
    team->setParent(layer);
    team->setOriginPosition({100.f, 500.f});
    team->update(0.5f);
    for (const auto& unit : layer->getGameLayerHelp()->getMonsters()) {
        // The list can hold other kinds of units, so the first real GameMonster is taken. Without
        // one the result is null, which the callers check.
        if (auto* monster = dynamic_cast<GameMonster*>(unit)) return monster;
    }
    return nullptr;
}

TEST_F(MonsterTest, RemovalDropsItemsExplodesAndTellsTheTeamOnce)
{
    engine::RefPtr<MonsterTeam> team;
    // The reference keeps the monster readable after the removal pass takes it out of the layer.
    engine::RefPtr<GameMonster> monster(releaseDropper(m_layer, team));
    ASSERT_TRUE(monster);
    ASSERT_EQ(team->getLiveCount(), 1);
    monster->hurt(10);
    ASSERT_FALSE(monster->isActive());
    frame();   // the removal pass
    EXPECT_EQ(monster->getParent(), nullptr);
    EXPECT_EQ(m_layer->getGameLayerHelp()->getDropItems().size(), 1u);
    EXPECT_TRUE(logged("死亡音效＝5"));
    EXPECT_EQ(team->getLiveCount(), 0);
    // The team does not turn invalid at the moment its last member goes, but in its next update.
    team->update(0.5f);
    EXPECT_FALSE(team->IsValid());
}

TEST_F(MonsterTest, LeavingAliveYieldsNoScoreNoKillNoDrop)
{
    engine::RefPtr<MonsterTeam> team;
    engine::RefPtr<GameMonster> monster(releaseDropper(m_layer, team));
    ASSERT_TRUE(monster);
    const int score = CHero::getSingleton().GetInt(HeroProperty::Score);
    // Leaving uses the same removal pass as dying, but the monster still has its hit points, so
    // nothing is paid or dropped. The team must be told all the same, or it would wait for this
    // member.
    monster->fadeOut();
    frame();
    EXPECT_EQ(monster->getParent(), nullptr);
    EXPECT_EQ(CHero::getSingleton().GetInt(HeroProperty::Score), score);
    EXPECT_EQ(m_layer->getGameLayerHelp()->getKillCount(), 0);
    EXPECT_TRUE(m_layer->getGameLayerHelp()->getDropItems().empty());
    EXPECT_EQ(team->getLiveCount(), 0);
}

TEST_F(MonsterTest, AMonsterWithoutAModelIsNotMade)
{
    EXPECT_EQ(GameMonster::create(205), nullptr);
    EXPECT_TRUE(logged("ModelFile is empty, please check monster.csv"));
}

} // namespace
} // namespace ztest

namespace ztest {
namespace {

// Gives monsters an entrance through their spawn point. Monster 202 is used because it has an AI,
// which makes the moment the AI starts visible.
class BornEffectTest : public MonsterTest {
protected:
    GameMonster* bornWith(int bornEffect, const engine::Vec2& at = {200.f, 500.f})
    {
        MonterPointInfo point;
        point.bornEffect = bornEffect;
        return addTeamMonster(202, at, teamWith(point));   // monster 202 has AI 1
    }
};

TEST_F(BornEffectTest, TheMonsterIsInvincibleUntilItsEntranceEndsThenItsAiStarts)
{
    for (int type : {1, 2, 3}) {
        GameMonster* monster = bornWith(type);
        EXPECT_TRUE(monster->getInvincibleState()) << type;
        monster->hurt(50);
        EXPECT_EQ(monster->getHp(), 100) << type;
        EXPECT_EQ(monster->getAiHelp(), nullptr) << type;
        // 20 frames make up the 0.5 s; the other two leave room for the end call, which lifts the
        // protection and starts the AI.
        frames(22);   // 0.5 s and a frame for the end call
        EXPECT_FALSE(monster->getInvincibleState()) << type;
        EXPECT_NE(monster->getAiHelp(), nullptr) << type;
        // An entrance may change the scale while it runs, so the normal size has to be back at its
        // end.
        EXPECT_FLOAT_EQ(monster->getScale(), 1.f) << type;
    }
}

TEST_F(BornEffectTest, TheWipeHidesTheMonsterAndLeavesItAtItsEndPoint)
{
    GameMonster* monster = bornWith(4, {200.f, 500.f});   // from the top: ends one height higher
    // The end point is one scaled height away, so the height includes the monster's own scale.
    const float height = monster->getContentSize().height * monster->getScaleY();
    frame();
    EXPECT_FALSE(monster->isVisible());
    // The wipe is a child of the layer, not of the hidden monster, which is why it has to be
    // removed separately.
    EXPECT_NE(m_layer->getChildByTag(MonsterBornEffect::kWipeTag), nullptr);
    frames(22);
    EXPECT_TRUE(monster->isVisible());
    EXPECT_EQ(m_layer->getChildByTag(MonsterBornEffect::kWipeTag), nullptr);
    EXPECT_NEAR(monster->getPositionY(), 500.f + height, 0.01f);
    EXPECT_FALSE(monster->getInvincibleState());
}

TEST_F(BornEffectTest, AnEntranceOfNoKnownTypeLeavesTheMonsterReadyAtOnce)
{
    GameMonster* monster = bornWith(9);
    // With no entrance there is no end call that could lift the protection later. The monster must
    // be vulnerable and have its AI straight away, or it would stay invincible for good.
    EXPECT_FALSE(monster->getInvincibleState());
    EXPECT_NE(monster->getAiHelp(), nullptr);
    EXPECT_EQ(monster->getBornEffect(), nullptr);
}

TEST_F(BornEffectTest, AMonsterGoneBeforeItsEntranceEndsLeavesNothingBehind)
{
    GameMonster* monster = bornWith(4);
    frames(2);
    // Two frames into the 0.5 s the wipe is still running, and it stays in the layer when the
    // monster goes.
    monster->removeFromParent();
    frames(30);   // the wipe's end finds no monster and still clears the timer
    EXPECT_EQ(m_layer->getChildByTag(MonsterBornEffect::kWipeTag), nullptr);
}

} // namespace
} // namespace ztest
