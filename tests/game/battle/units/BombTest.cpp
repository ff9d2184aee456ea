#include "Classes/CreatureForVW/Bombs.h"

#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/CreatureForVW/GameMonster.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

class BombTest : public UnitFixture {};

TEST_F(BombTest, DamagePerFrameIsTheRateTimesTheFrameTruncated)
{
    engine::RefPtr<BombSprite> bomb(BombSprite::create(1));   // 50 % of the attack
    ASSERT_TRUE(bomb);
    bomb->setPower(100);
    EXPECT_EQ(bomb->getDamageRate(), 50);
    bomb->update(1.f / 60.f);
    EXPECT_EQ(bomb->getPower(), 0);   // weak bombs deal nothing per frame
    bomb->update(0.5f);
    EXPECT_EQ(bomb->getPower(), 25);
}

TEST_F(BombTest, AnAreaBombHurtsMonstersEnteringItAndNeverThePlane)
{
    SuperPlane* plane = addPlane({240.f, 400.f});
    GameMonster* monster = addMonster(201, {250.f, 420.f});
    ASSERT_TRUE(plane && monster);
    frames(241);   // the plane's start invincibility is over
    const int planeHp = plane->getHp();
    BombSprite* bomb = BombSprite::create(1);
    bomb->setPower(4000);   // 2000 per second
    bomb->setPosition({240.f, 400.f});
    m_layer->addChild(bomb, BombSprite::kZOrder);
    frame(0.025f);   // power 50 once the bomb updated, the contact begins in the step
    EXPECT_EQ(monster->getHp(), 50);
    frames(5);
    EXPECT_EQ(monster->getHp(), 50);   // hurt once, as it entered
    EXPECT_EQ(plane->getHp(), planeHp);
    EXPECT_TRUE(bomb->checkSpriteValid(engine::Rect{-1.f, -1.f, 0.5f, 0.5f}));   // never culled
}

TEST_F(BombTest, EnemyBulletsBurstInABombAndThePlayersFlyThrough)
{
    BombSprite* bomb = BombSprite::create(1);
    bomb->setPower(100);
    bomb->setPosition({240.f, 400.f});
    m_layer->addChild(bomb, BombSprite::kZOrder);
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    engine::RefPtr<GameBullet> enemy(creatures->createBullet(
        m_layer, {250.f, 410.f}, __BulletPara{30, 1001, CreatureManager::kTagMonsterBullet, -30, 1}));
    engine::RefPtr<GameBullet> own(creatures->createBullet(
        m_layer, {230.f, 390.f}, __BulletPara{30, 1002, CreatureManager::kTagPlaneBullet, -40, 1}));
    ASSERT_TRUE(enemy && own);
    frames(2);
    EXPECT_EQ(enemy->getParent(), nullptr);   // burst and removed
    EXPECT_NE(own->getParent(), nullptr);
    EXPECT_TRUE(own->isActive());
}

TEST_F(BombTest, TheBeamHurtsEveryFrameAndBuildsNoBodyWhenItHasNoLength)
{
    SuperPlane* plane = addPlane({240.f, 100.f});
    GameMonster* monster = addMonster(201, {240.f, 600.f});
    ASSERT_TRUE(plane && monster);
    LineBombSprite* beam = LineBombSprite::create(2);
    ASSERT_NE(beam, nullptr);
    beam->setPower(10);   // 800 %: 80 per second, 2 per 0.025 s frame
    beam->setPosition(plane->getContentSize().width / 2.f, plane->getContentSize().height / 2.f);
    plane->addChild(beam, BombSprite::kZOrder);
    frame(0.025f);
    EXPECT_TRUE(beam->hasBody());
    EXPECT_GT(beam->getScaleY(), 1.f);   // stretched to the top of the bomb area
    EXPECT_EQ(monster->getHp(), 98);
    frame(0.025f);
    EXPECT_EQ(monster->getHp(), 96);   // the rebuilt body touches it again

    // At the top edge the beam has no length: no degenerate body.
    plane->setPosition({240.f, 800.f});
    frame(0.025f);
    EXPECT_FALSE(beam->hasBody());
    EXPECT_FLOAT_EQ(beam->getScaleY(), 0.f);
}

TEST_F(BombTest, TheScanSweepsOutAndBackInTwiceItsTime)
{
    engine::RefPtr<ScanBomb> scan(new ScanBomb(m_layer, 3));
    scan->release();
    scan->setPower(100);
    scan->start();
    ASSERT_TRUE(scan->getFirstBar() && scan->getSecondBar());
    engine::RefPtr<BombSprite> left(scan->getFirstBar());
    engine::RefPtr<BombSprite> right(scan->getSecondBar());
    float leftMost = 240.f;
    float rightMost = 240.f;
    for (int i = 0; i < 76; ++i) {   // 1.9 s: out to both edges and most of the way back
        frame();
        leftMost = std::min(leftMost, left->getPositionX());
        rightMost = std::max(rightMost, right->getPositionX());
    }
    EXPECT_NEAR(leftMost, 0.f, 0.5f);
    EXPECT_NEAR(rightMost, 480.f, 0.5f);
    EXPECT_NE(left->getParent(), nullptr);
    frames(6);   // past 2 s: gone
    EXPECT_EQ(scan->getFirstBar(), nullptr);
    EXPECT_EQ(left->getParent(), nullptr);
    EXPECT_EQ(right->getParent(), nullptr);
}

TEST_F(BombTest, AScanDeletedMidSweepTakesItsBarsWithIt)
{
    auto* scan = new ScanBomb(m_layer, 3);
    scan->start();
    engine::RefPtr<BombSprite> left(scan->getFirstBar());
    frames(10);
    scan->release();   // the bomb track stopping
    EXPECT_EQ(left->getParent(), nullptr);
    frames(100);   // no move end reaches the deleted scan
    EXPECT_EQ(left->getNumberOfRunningActions(), 0u);
}

TEST_F(BombTest, TheShowerMakesOneExplosionEveryFiftiethOfASecondAndCleansUp)
{
    engine::RefPtr<engine::Node> first;
    {
        FullScreenBomb shower(m_layer, 1);
        shower.update(0.12f);
        EXPECT_EQ(shower.getNodeCount(), 2u);
        shower.update(0.03f);   // 0.15 s in all
        EXPECT_EQ(shower.getNodeCount(), 3u);
    }
    for (engine::Node* child : m_layer->getChildren()) EXPECT_NE(child->getLocalZOrder(), BombSprite::kZOrder);
}

TEST_F(BombTest, AnUnknownBombIsNotMade)
{
    EXPECT_EQ(BombSprite::create(4242), nullptr);
    EXPECT_TRUE(logged("BombSprite::init faild"));
}

} // namespace
} // namespace ztest
