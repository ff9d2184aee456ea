// Guns: the volley patterns, the rhythm, and bullets from the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Classes/BulletEmitter/BulletEmitters.h"
#include "Classes/BulletEmitter/Math.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "game/battle/weapons/WeaponsFixture.h"

using namespace Zephra;

namespace {

class BulletEmitterTest : public ztest::WeaponsFixture {
protected:
    void SetUp() override
    {
        WeaponsFixture::SetUp();
        m_parent = engine::Node::create();
        m_scene->addChild(m_parent);
        m_owner = ztest::TestUnit::create();
        m_owner->setPosition(240.f, 400.f);
        m_parent->addChild(m_owner);
    }

    // A gun of the shipped bullet row with the given rhythm.
    std::unique_ptr<BulletEmitter> gun(int bulletId, float interval, float burst = 0.f, float pause = 0.f)
    {
        m_row.bulletId = bulletId;
        m_row.interval = interval;
        m_row.burstTime = burst;
        m_row.pauseTime = pause;
        BulletEmitterParam param;
        param.effectCfg = &m_row;
        param.attack = 100;
        param.owner = m_owner;
        param.parent = m_parent;
        param.tag = CreatureManager::kTagPlaneBullet;
        param.zOrder = -40;
        std::unique_ptr<BulletEmitter> emitter(CreatureManager::shareCreatureManager()->createBulletEmitter(param));
        return emitter;
    }

    // Bullets in the player's bullet batch, in the order they were fired.
    std::vector<GameBullet*> bullets() const
    {
        std::vector<GameBullet*> out;
        engine::Node* batch = m_parent->getChildByTag(CreatureManager::kTagPlaneBulletBatch);
        if (batch == nullptr) return out;
        for (engine::Node* child : batch->getChildren()) out.push_back(static_cast<GameBullet*>(child));
        return out;
    }

    // Heading of a bullet's flight, degrees clockwise from up.
    static float heading(const GameBullet* bullet)
    {
        return Math::ccpToAngle(bullet->getTargetPos() - bullet->getPosition());
    }

    beCfg m_row;
    engine::Node* m_parent = nullptr;
    ztest::TestUnit* m_owner = nullptr;
};

std::vector<float> sorted(std::vector<float> values)
{
    for (float& v : values) v = std::round(v * 100.f) / 100.f;
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

TEST_F(BulletEmitterTest, AFanOfFiveSpreadsOverSixtyDegreesFromTheMuzzle)
{
    auto emitter = gun(1054, 0.2f);   // fan, 5 bullets, 15 degrees apart
    ASSERT_NE(dynamic_cast<FanBulletEmitter*>(emitter.get()), nullptr);
    emitter->update(0.025f);          // the first volley leaves at once
    const auto shots = bullets();
    ASSERT_EQ(shots.size(), 5u);
    std::vector<float> headings;
    for (GameBullet* bullet : shots) {
        EXPECT_EQ(bullet->getPosition(), engine::Vec2(240.f, 400.f));
        EXPECT_NEAR((bullet->getTargetPos() - bullet->getPosition()).length(), 800.f + 500.f, 0.01f);
        headings.push_back(heading(bullet));
    }
    EXPECT_EQ(sorted(headings), (std::vector<float>{-30.f, -15.f, 0.f, 15.f, 30.f}));
    // The sprites face their flight.
    for (GameBullet* bullet : shots) EXPECT_NEAR(bullet->getRotation(), heading(bullet), 0.01f);
}

TEST_F(BulletEmitterTest, ALineOfThreeFliesParallelThirtyPointsApart)
{
    m_owner->setRotation(90.f);        // facing right: the line spreads vertically
    auto emitter = gun(1058, 0.2f);   // line, 3 bullets, 30 points apart
    ASSERT_NE(dynamic_cast<LineBulletEmitter*>(emitter.get()), nullptr);
    emitter->setDirection({1.f, 0.f});
    emitter->update(0.025f);
    const auto shots = bullets();
    ASSERT_EQ(shots.size(), 3u);
    std::vector<float> across;
    for (GameBullet* bullet : shots) {
        EXPECT_NEAR(heading(bullet), 90.f, 0.01f);
        EXPECT_NEAR(bullet->getPositionX(), 240.f, 0.01f);
        across.push_back(bullet->getPositionY() - 400.f);
    }
    EXPECT_EQ(sorted(across), (std::vector<float>{-30.f, 0.f, 30.f}));
}

TEST_F(BulletEmitterTest, AGalaxyTurnsByItsStepEachShotAndStartsOverAfterAPause)
{
    // Turn rate 200 degrees/s at one shot per 0.1 s: 20 degrees a shot.
    auto emitter = gun(2015, 0.1f, 0.35f, 0.2f);
    ASSERT_NE(dynamic_cast<GalaxyBulletEmitter*>(emitter.get()), nullptr);
    std::vector<float> headings;
    std::size_t seen = 0;
    // The first burst counts from its first update (3 shots), a later one
    // from the frame it resumes (shots at 0, 0.1 and 0.2 s of it).
    for (int frame = 0; frame < 8; ++frame) {
        emitter->update(0.1f);
        const auto shots = bullets();
        for (; seen < shots.size(); ++seen) headings.push_back(std::round(heading(shots[seen])));
    }
    // Three shots, a rest, then the next burst from the start angle.
    EXPECT_EQ(headings, (std::vector<float>{0.f, 20.f, 40.f, 0.f, 20.f, 40.f}));
}

TEST_F(BulletEmitterTest, OneVolleyPerFrameAtMostAndNoZeroDirection)
{
    auto emitter = gun(1001, 0.01f);   // one bullet, far faster than a frame
    emitter->setDirection({0.f, 0.f}); // no direction: keeps straight up
    for (int i = 0; i < 4; ++i) emitter->update(0.025f);
    const auto shots = bullets();
    ASSERT_EQ(shots.size(), 4u);
    for (GameBullet* bullet : shots) EXPECT_NEAR(heading(bullet), 0.f, 0.01f);
}

TEST_F(BulletEmitterTest, ARecycledBulletComesBackWithAFreshState)
{
    auto emitter = gun(1001, 0.2f);
    emitter->update(0.025f);
    frames(2);   // on stage: a live bullet
    ASSERT_EQ(bullets().size(), 1u);
    GameBullet* first = bullets().front();
    EXPECT_EQ(first->getPower(), 90);   // 90 % of 100
    first->retain();
    first->deActive();
    first->removeFromParent();          // culled: into the pool
    EXPECT_EQ(CreaturePoolManager::shareCreaturePoolManager()->getPoolSize(1001), 1u);
    EXPECT_FALSE(first->isInitialized());

    m_owner->setPosition(100.f, 200.f);
    BulletEmitterParam stronger = emitter->getEmitterParam();
    stronger.attack = 300;
    auto next = std::unique_ptr<BulletEmitter>(CreatureManager::shareCreatureManager()->createBulletEmitter(stronger));
    next->update(0.025f);
    frames(1);
    ASSERT_EQ(bullets().size(), 1u);
    GameBullet* again = bullets().front();
    EXPECT_EQ(again, first);                       // the same sprite, reused
    EXPECT_EQ(CreaturePoolManager::shareCreaturePoolManager()->getPoolSize(1001), 0u);
    EXPECT_TRUE(again->isActive());
    EXPECT_TRUE(again->isInitialized());
    EXPECT_EQ(again->getPower(), 270);             // the new attack, not the old
    EXPECT_TRUE(again->isFlying());
    EXPECT_NEAR(again->getTargetPos().x, 100.f, 0.01f);
    first->release();
}

TEST_F(BulletEmitterTest, BulletsFlyStraightToTheirTargetAtTheirSpeed)
{
    auto emitter = gun(1001, 10.f);   // 1000 points/s
    emitter->update(0.025f);
    GameBullet* bullet = bullets().front();
    EXPECT_NEAR(bullet->getFlightDuration(), 1.3f, 1e-4f);
    engine::Node* batch = m_parent->getChildByTag(CreatureManager::kTagPlaneBulletBatch);
    for (int i = 0; i < 20; ++i) batch->update(0.025f);   // the battle layer's part: 0.5 s
    EXPECT_NEAR(bullet->getPositionY(), 400.f + 500.f, 1.f);
    EXPECT_NEAR(bullet->getPositionX(), 240.f, 0.01f);
}
