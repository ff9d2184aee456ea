// Missiles (launch patterns, piercing) and the laser (ray cast, beam body).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/CreatureForVW/GameMissile.h"
#include "Classes/CreatureForVW/LaserBullet.h"
#include "Classes/MissileEmitter/MissileEmitters.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"
#include "game/battle/weapons/WeaponsFixture.h"

using namespace Zephra;

namespace {

class MissileAndLaserTest : public ztest::WeaponsFixture {
protected:
    void SetUp() override
    {
        WeaponsFixture::SetUp();
        m_field = engine::Node::create();   // stands in for the battle layer
        m_scene->addChild(m_field);
    }

    // A monster of the shipped body "enemy_dart" on the field's world.
    ztest::TestUnit* monster(const engine::Vec2& at)
    {
        auto* unit = ztest::TestUnit::create(CST_MONSTER, "enemy_dart");
        unit->setCollisionWorld(m_world.get());
        unit->setPosition(at);
        m_field->addChild(unit);
        return unit;
    }

    static vbCfg missileRow(bool burstEnds, int speed = 400)
    {
        vbCfg row;
        row.model = "missile_homing.png";
        row.bodyShape = "missile";
        row.damagePercent = 150;
        row.burstEnds = burstEnds;
        row.speed = speed;
        return row;
    }

    engine::Node* m_field = nullptr;
};

} // namespace

TEST_F(MissileAndLaserTest, APiercingMissileHurtsEveryMonsterOnItsWay)
{
    makeWorld();
    ztest::TestUnit* monsters[] = {monster({240, 300}), monster({240, 450}), monster({240, 600})};
    const vbCfg row = missileRow(false);
    GameMissile* missile = GameMissile::create(&row);
    ASSERT_NE(missile, nullptr);
    missile->setCollisionWorld(m_world.get());
    missile->setAttack(20);
    missile->setPosition(240.f, 150.f);
    m_field->addChild(missile);
    for (int i = 0; i < 80; ++i) {   // 2 s upwards at 400 points/s, body following
        missile->setPosition(missile->getPosition() + engine::Vec2{0.f, 10.f});
        missile->update(0.025f);
        for (auto* m : monsters) m->update(0.025f);
        stepPhysics(0.025f);
    }
    for (auto* m : monsters) EXPECT_EQ(m->hurts, (std::vector<int>{30})) << "each monster hurt once by 150 % of 20";
    EXPECT_TRUE(missile->isActive());   // it pierced

    const vbCfg ending = missileRow(true);
    GameMissile* single = GameMissile::create(&ending);
    single->setCollisionWorld(m_world.get());
    single->setPosition(240.f, 150.f);
    m_field->addChild(single);
    for (int i = 0; i < 20 && single->isActive(); ++i) {
        single->setPosition(single->getPosition() + engine::Vec2{0.f, 10.f});
        single->update(0.025f);
        stepPhysics(0.025f);
    }
    EXPECT_FALSE(single->isActive());   // stopped by the first hit
    EXPECT_EQ(monsters[0]->hurts.size(), 2u);
    EXPECT_EQ(monsters[1]->hurts.size(), 1u);
}

TEST_F(MissileAndLaserTest, FanVolleysLeaveFromBothWingTipsAndPickVisibleTargetsInTurn)
{
    ViceBulletInfo volley;
    volley.interval = 1.f;
    volley.emitterType = MET_FAN;
    volley.spread = 15.f;
    volley.extra = 0.f;
    volley.missiles.assign(4, missileRow(true));
    auto* plane = ztest::TestUnit::create();
    plane->setContentSize({180.f, 100.f});
    plane->setPosition(240.f, 200.f);
    m_field->addChild(plane);
    MissileEmitterParam param{&volley, m_field, plane, 10};
    std::unique_ptr<MissileEmitter> emitter(CreatureManager::shareCreatureManager()->createMissileEmitter(param));
    auto* fan = dynamic_cast<FanMissileEmitter*>(emitter.get());
    ASSERT_NE(fan, nullptr);
    emitter->update(0.025f);   // no battle, no monsters: along the headings
    const auto& points = fan->getLaunchPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].start, Vector2(280.f, 190.f));   // right tip
    EXPECT_EQ(points[1].start, Vector2(200.f, 190.f));   // left tip
    EXPECT_NEAR(Math::ccpToAngle(points[0].direction), 15.f, 1e-3f);
    EXPECT_NEAR(Math::ccpToAngle(points[1].direction), -15.f, 1e-3f);
    int missiles = 0;
    for (engine::Node* child : m_field->getChildren()) {
        auto* missile = dynamic_cast<GameMissile*>(child);
        if (missile == nullptr) continue;
        ++missiles;
        EXPECT_EQ(missile->getTag(), CreatureManager::kTagMissile);
        EXPECT_NEAR(std::fabs(missile->getRotation()), 15.f, 1e-3f);   // facing its heading
        EXPECT_EQ(missile->getPower(), 15);
    }
    EXPECT_EQ(missiles, 4);
}

TEST_F(MissileAndLaserTest, StripVolleysStageBehindThePlaneAndSkipImpossibleSteps)
{
    ViceBulletInfo volley;
    volley.interval = 1.f;
    volley.emitterType = MET_STRIP;
    volley.spread = 20.f;
    volley.extra = 100.f;
    volley.missiles.assign(3, missileRow(true, 2));
    auto* plane = ztest::TestUnit::create();
    plane->setPosition(240.f, 300.f);
    m_field->addChild(plane);
    MissileEmitterParam param{&volley, m_field, plane, 10};
    std::unique_ptr<MissileEmitter> emitter(CreatureManager::shareCreatureManager()->createMissileEmitter(param));
    auto* strip = dynamic_cast<StripMissileEmitter*>(emitter.get());
    ASSERT_NE(strip, nullptr);
    emitter->update(0.025f);
    const auto& stages = strip->getStagingPoints();
    ASSERT_EQ(stages.size(), 3u);
    // Straight behind, then 20 degrees either side, all 100 points out along
    // their own line (lengthened by 1 / cos 20).
    EXPECT_NEAR(stages[0].x, 240.f, 1e-3f);
    EXPECT_NEAR(stages[0].y, 200.f, 1e-3f);
    const float out = 100.f / std::cos(Math::DegreesToRadians(20.f));
    EXPECT_NEAR(stages[1].distance(Vector2(240.f, 300.f)), out, 1e-3f);
    EXPECT_NEAR(stages[1].x + stages[2].x, 480.f, 1e-3f);   // mirror images
    EXPECT_LT(stages[1].y, 300.f);

    volley.spread = 90.f;   // cos 90 = 0: no staging point, no division by zero
    emitter->update(1.f);
    EXPECT_EQ(strip->getHasStage(), (std::vector<bool>{true, false, false}));
}

TEST_F(MissileAndLaserTest, TheLaserEndsAtTheFirstMonsterOrAtTheScreenEdge)
{
    makeWorld();
    LaserBullet* laser = LaserBullet::create(30, 1001);
    ASSERT_NE(laser, nullptr);
    laser->setTag(CreatureManager::kTagPlaneBullet);
    laser->setCollisionWorld(m_world.get());
    laser->setPosition(240.f, 100.f);
    m_field->addChild(laser);
    frames(1);
    laser->update(0.025f);
    EXPECT_NEAR(laser->getEndPoint().y, 800.f, 0.01f);   // the top of the screen
    EXPECT_TRUE(laser->checkSpriteValid({0.f, 0.f, 1.f, 1.f}));

    ztest::TestUnit* target = monster({240.f, 500.f});
    frames(1);
    target->update(0.025f);
    laser->update(0.025f);
    EXPECT_GT(laser->getEndPoint().y, 400.f);
    EXPECT_LT(laser->getEndPoint().y, 500.f);             // the monster's near edge
    EXPECT_NEAR(laser->getEndPoint().x, 240.f, 0.5f);
    ASSERT_NE(laser->getB2Body(), nullptr);
    ASSERT_NE(laser->getB2Body()->GetFixtureList(), nullptr);
    // Damage by the frame: int(0.025 × 90 % of 30) = 0, int(1 × 27) = 27.
    EXPECT_EQ(laser->getPower(), 0);
    laser->update(1.f);
    EXPECT_EQ(laser->getPower(), 27);

    // A hit right at the muzzle leaves a beam of no length: no fixture at all.
    laser->destroyWithExplode();   // the removal pass after the monster's hit
    ASSERT_TRUE(laser->isActive());
    laser->setCollisionPoint(laser->getWorldPosition(), true);
    EXPECT_FALSE(laser->isActive());
    laser->destroyWithExplode();   // the removal pass: the beam stays, rebuilt
    EXPECT_TRUE(laser->isActive());
    EXPECT_EQ(laser->getB2Body()->GetFixtureList(), nullptr);
}

TEST_F(MissileAndLaserTest, ABulletStillHitsAfterFlyingLongEnoughForThePhysicsToRest)
{
    // Teleported bodies have no speed, so the physics lets them rest after
    // half a second; the monster side must stay awake for the hit to begin.
    makeWorld();
    auto* batch = CustomSpriteBatchNode::create("zidan.png", CreatureManager::kBatchCapacity);
    batch->setCollisionWorld(m_world.get());
    m_field->addChild(batch, CreatureManager::kZPlaneBulletBatch, CreatureManager::kTagPlaneBulletBatch);
    ztest::TestUnit* target = monster({240.f, 750.f});
    frames(30);   // the monster has idled for 0.75 s
    __BulletPara para{100, 1001, CreatureManager::kTagPlaneBullet, -40, 1};
    GameBullet* bullet = CreatureManager::shareCreatureManager()->createBullet(m_field, {240.f, 0.f}, para);
    ASSERT_NE(bullet, nullptr);
    bullet->setTargetPos({240.f, 2000.f});   // 1000 points/s: 0.7 s to the monster
    for (int i = 0; i < 40 && target->hurts.empty(); ++i) {
        batch->update(0.025f);
        target->update(0.025f);
        stepPhysics(0.025f);
    }
    EXPECT_EQ(target->hurts, (std::vector<int>{90}));
    EXPECT_FALSE(bullet->isActive());   // it burst on the hit
}

// Bullets are entries of the world's bullet index, not bodies: a bomb-like
// missile (a body) still clears the enemy's bullets it crosses, passes the
// player's, and a cleared bullet that went back to the pool comes out of it
// into the index again and is cleared again, once.
TEST_F(MissileAndLaserTest, ABombLikeMissileClearsEnemyBulletsThroughTheIndexAndPooledOnesAgain)
{
    makeWorld();
    CustomSpriteBatchNode* batches[2] = {};
    for (int side = 0; side < 2; ++side) {
        batches[side] = CustomSpriteBatchNode::create("zidan.png", CreatureManager::kBatchCapacity);
        batches[side]->setCollisionWorld(m_world.get());
        m_field->addChild(batches[side], side == 0 ? CreatureManager::kZMonsterBulletBatch : CreatureManager::kZPlaneBulletBatch,
                          side == 0 ? CreatureManager::kTagMonsterBulletBatch : CreatureManager::kTagPlaneBulletBatch);
    }
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    CreaturePoolManager* pool = CreaturePoolManager::shareCreaturePoolManager();
    const __BulletPara enemySide{10, 1001, CreatureManager::kTagMonsterBullet, -30, 1};
    const __BulletPara playerSide{10, 1001, CreatureManager::kTagPlaneBullet, -40, 1};
    std::vector<engine::RefPtr<GameBullet>> enemy;
    for (float y : {300.f, 420.f, 540.f}) enemy.emplace_back(creatures->createBullet(m_field, {240.f, y}, enemySide));
    engine::RefPtr<GameBullet> own(creatures->createBullet(m_field, {240.f, 360.f}, playerSide));
    ASSERT_TRUE(own);
    for (const auto& b : enemy) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->isIndexed());
        EXPECT_EQ(b->getB2Body(), nullptr);
    }
    ASSERT_EQ(m_bulletIndex->size(), 4);

    vbCfg row = missileRow(false);
    row.bombLike = true;
    auto sweep = [&] {
        GameMissile* missile = GameMissile::create(&row);
        missile->setCollisionWorld(m_world.get());
        missile->setPosition(240.f, 150.f);
        m_field->addChild(missile);
        for (int i = 0; i < 50; ++i) {   // up through the column at 10 points a frame
            missile->setPosition(missile->getPosition() + engine::Vec2{0.f, 10.f});
            missile->update(0.025f);
            for (CustomSpriteBatchNode* batch : batches) batch->update(0.025f);
            stepPhysics(0.025f);
        }
        EXPECT_TRUE(missile->isActive());   // it pierces
        missile->removeFromParent();
    };
    sweep();
    for (const auto& b : enemy) EXPECT_FALSE(b->isActive()) << "an enemy bullet on the missile's way";
    EXPECT_TRUE(own->isActive());   // the player's own bullet flies on

    // The removal pass: cleared bullets leave the index and go back to the pool.
    const std::size_t pooledBefore = pool->getPoolSize(1001);
    batches[0]->checkChildValid();
    EXPECT_EQ(pool->getPoolSize(1001), pooledBefore + 3);
    EXPECT_EQ(m_bulletIndex->size(), 1);
    for (const auto& b : enemy) EXPECT_FALSE(b->isIndexed());

    // Taken out again: fresh, in the index once, cleared again.
    engine::RefPtr<GameBullet> again(creatures->createBullet(m_field, {240.f, 480.f}, enemySide));
    ASSERT_TRUE(again);
    EXPECT_EQ(pool->getPoolSize(1001), pooledBefore + 2);   // it came from the pool
    EXPECT_TRUE(again->isActive());
    EXPECT_TRUE(again->isIndexed());
    EXPECT_EQ(m_bulletIndex->size(), 2);
    sweep();
    EXPECT_FALSE(again->isActive());
    EXPECT_TRUE(own->isActive());

    // Leaving the field takes every entry out of the index.
    m_field->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(m_bulletIndex->size(), 0);
}
