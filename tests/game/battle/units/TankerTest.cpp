/*
 * Tests a tanker whose guns are monsters mounted as its child nodes: where they sit, how losing
 * them stops it, how its heading follows its own movement, and what its destruction pays. Each
 * test puts a tanker on the fixture's layer through addTanker and reads the guns back from its
 * children. Damage only marks a unit; the frame() that follows runs the removal pass, so counts
 * and scores are checked after it.
 */
#include "Classes/CreatureForVW/GameTanker.h"

#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameLayer/MonsterTeam.h"
#include "engine/actions/Actions.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

class TankerTest : public UnitFixture {
protected:
    GameTanker* addTanker(int id, const engine::Vec2& at)
    {
        // The tanker gets a bare pointer, so the fixture keeps its own reference. It lasts until
        // the fixture object is destroyed, after TearDown. A second call replaces the team and
        // drops that reference to the first.
        m_team = MonsterTeam::create(2);
        m_team->setMonsterTeamPointInfo(MonterPointInfo{});
        GameTanker* tanker = GameTanker::create(id);
        if (tanker == nullptr) return nullptr;
        tanker->setMonsterTeam(m_team.get());
        tanker->setPosition(at);
        m_layer->addChild(tanker, GameTanker::kZOrder, GameMonster::kTag);
        tanker->setVisible(true);
        return tanker;
    }
    // Filters by type, so other children of the tanker do not shift the indexes the tests use. The
    // pointers are borrowed: once frame() has removed a dead gun, its entry must not be used.
    std::vector<GameMonster*> guns(GameTanker* tanker)
    {
        std::vector<GameMonster*> out;
        for (engine::Node* child : tanker->getChildren()) {
            if (auto* gun = dynamic_cast<GameMonster*>(child)) out.push_back(gun);
        }
        return out;
    }
    engine::RefPtr<MonsterTeam> m_team;
};

TEST_F(TankerTest, GunsSitAtTheirOffsetsFromThePictureCentre)
{
    GameTanker* tanker = addTanker(1, {240.f, 500.f});
    ASSERT_NE(tanker, nullptr);
    const std::vector<GameMonster*> mounted = guns(tanker);
    ASSERT_EQ(mounted.size(), 2u);
    const engine::Size size = tanker->getContentSize();
    EXPECT_EQ(mounted[0]->getPosition(), (engine::Vec2{size.width / 2.f, size.height / 2.f + 10.f}));
    EXPECT_EQ(mounted[1]->getPosition(), (engine::Vec2{size.width / 2.f + 12.f, size.height / 2.f + 30.f}));
    EXPECT_EQ(mounted[0]->getTag(), GameTanker::kGunTag);
    EXPECT_EQ(mounted[0]->getLocalZOrder(), GameTanker::kGunZOrder);
    EXPECT_EQ(tanker->getCollisionSpriteType(), CST_TANKER);
}

TEST_F(TankerTest, LosingTheLastGunHaltsTheTanker)
{
    GameTanker* tanker = addTanker(1, {240.f, 500.f});
    ASSERT_NE(tanker, nullptr);
    // The move lasts 10 s and the test plays two frames, 0.05 s, so it cannot run out by itself.
    // An action count of 0 later means that losing the guns stopped it.
    tanker->runAction(engine::MoveBy::create(10.f, {0.f, -300.f}));
    std::vector<GameMonster*> mounted = guns(tanker);
    mounted[0]->hurt(50);
    frame();   // the removal pass finds the dead gun among the tanker's children
    EXPECT_EQ(tanker->getGunCount(), 1u);
    EXPECT_GT(tanker->getNumberOfRunningActions(), 0u);
    mounted[1]->hurt(50);
    frame();
    EXPECT_EQ(tanker->getGunCount(), 0u);
    EXPECT_EQ(tanker->getNumberOfRunningActions(), 0u);
    const engine::Vec2 at = tanker->getPosition();
    tanker->moveSprite({0.f, -5.f});   // still rides the map
    EXPECT_EQ(tanker->getPosition(), (at + engine::Vec2{0.f, -5.f}));
    EXPECT_TRUE(tanker->isActive());
}

TEST_F(TankerTest, ScrollingAloneKeepsTheHeadingAndOwnMovementTurnsIt)
{
    GameTanker* tanker = addTanker(2, {240.f, 500.f});
    ASSERT_NE(tanker, nullptr);
    const float heading = tanker->getRotation();
    for (int i = 0; i < 5; ++i) {
        tanker->moveSprite({0.f, -3.f});
        frame();
    }
    EXPECT_FLOAT_EQ(tanker->getRotation(), heading);
    tanker->moveSprite({0.f, -3.f});
    // Since the last frame the tanker has moved by (4, -3), of which (0, -3) is scrolling. Only
    // the remaining (4, 0) may set the heading, which gives exactly 90.
    tanker->setPosition(tanker->getPosition() + engine::Vec2{4.f, 0.f});   // its script drives it right
    tanker->updateMonsterDir();
    EXPECT_NEAR(tanker->getRotation(), 90.f, 0.01f);
}

TEST_F(TankerTest, AGunThatCannotBeMadeIsSkippedAndLogged)
{
    GameTanker* tanker = addTanker(3, {240.f, 500.f});
    ASSERT_NE(tanker, nullptr);
    EXPECT_EQ(tanker->getGunCount(), 0u);
    EXPECT_TRUE(logged("can not create gun 205 of tanker 3"));
}

TEST_F(TankerTest, DestroyingTheTankerTakesItsGunsWithoutPayingForThem)
{
    GameTanker* tanker = addTanker(1, {240.f, 500.f});
    ASSERT_NE(tanker, nullptr);
    tanker->hurt(200);
    frame();
    // Tanker 1 carries two guns, so a count of 1 shows that they went down with it without being
    // counted as kills.
    EXPECT_EQ(m_layer->getGameLayerHelp()->getKillCount(), 1);
    EXPECT_EQ(m_layer->getGameLayerHelp()->getScore(), 300);
}

} // namespace
} // namespace ztest
