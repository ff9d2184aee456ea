/*
 * Checks the player's plane in battle: the numbers it takes from the hero, its invincibility
 * windows, the rewards of drop items, super bullets and gun changes, bombs, and its guns and
 * missiles. The fixture puts one plane into the layer, and rewards are paid through the same
 * handler that a real contact uses. Damage, healing and stock changes are read back from the hero,
 * which has to stay in step with the plane. Timed effects are run at 40 frames to the second.
 */
#include "Classes/CreatureForVW/SuperPlane.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/BombEvent.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/battle/units/UnitFixture.h"

using namespace Zephra;

namespace ztest {
namespace {

// The unnamed namespace keeps this class apart from the one of the same name in the monster tests.
class Hitter : public CollisionSprite {
public:
    explicit Hitter(int power) : CollisionSprite(CST_BULLET), m_power(power) {}
    bool collision(CollisionSprite*) override { return true; }
    int getPower() override { return m_power; }
    void destroyWithExplode() override { removeFromParent(); }

private:
    int m_power;
};

class SuperPlaneTest : public UnitFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the plane is added to the layer it prepares. If the
        // assertion below fails, GoogleTest skips the test body, so the tests can use m_plane
        // without checking it.
        UnitFixture::SetUp();
        m_plane = addPlane();
        ASSERT_NE(m_plane, nullptr);
    }
    // Pays a drop item as the plane's contact with it would.
    void collect(int itemId)
    {
        engine::RefPtr<DropSprite> drop(DropSprite::create(itemId));
        // A failed assertion only leaves this helper, not the calling test, which then goes on
        // without the reward.
        ASSERT_TRUE(drop);
        m_plane->handleDropReward(drop.get());
    }
    CHero& hero() { return CHero::getSingleton(); }
    SuperPlane* m_plane = nullptr;
};

TEST_F(SuperPlaneTest, TheBattlePlaneTakesTheHeroNumbersAndTheChosenEquipment)
{
    EXPECT_EQ(m_plane->getPlaneId(), 6);
    EXPECT_EQ(m_plane->getHp(), hero().GetInt(HeroProperty::MaxHp));
    EXPECT_EQ(m_plane->getPower(), hero().GetInt(HeroProperty::Attack));
    EXPECT_TRUE(m_plane->getInvincibleState());
    EXPECT_NE(m_plane->getChildByTag(2), nullptr);   // the wing picture of package 1
    EXPECT_EQ(m_plane->getMainGunSkill(), 1000);
    EXPECT_EQ(m_plane->getCollisionSpriteType(), CST_PLANE);
}

TEST_F(SuperPlaneTest, HitsDuringInvincibilityChangeNothing)
{
    UnitEvents events;
    engine::RefPtr<Hitter> bullet(new Hitter(100));
    bullet->release();
    const int hp = m_plane->getHp();
    // The plane enters protected, so the hit is refused and costs nothing; only after 6 s does the
    // same bullet count.
    EXPECT_FALSE(m_plane->collision(bullet.get()));   // start invincibility
    frames(241);                                       // 6 s later it is over
    EXPECT_FALSE(m_plane->getInvincibleState());
    EXPECT_TRUE(m_plane->collision(bullet.get()));
    EXPECT_EQ(m_plane->getHp(), hp - 100);
    // The hero keeps its own copy of the hit points, and both must change together.
    EXPECT_EQ(hero().GetInt(HeroProperty::Hp), hp - 100);
    EXPECT_EQ(events.heroHurt, 1);
    EXPECT_FALSE(m_plane->collision(bullet.get()));   // 0.5 s of hurt invincibility
    // 21 frames are 0.525 s, just past the protection that follows a hit.
    frames(21);
    EXPECT_TRUE(m_plane->collision(bullet.get()));
    EXPECT_EQ(events.heroHurt, 2);
}

TEST_F(SuperPlaneTest, EveryDropKindPaysItsReward)
{
    GameLayerHelp* help = m_layer->getGameLayerHelp();
    const int gold = hero().GetInt(HeroProperty::Gold);
    const int bombs = hero().GetInt(HeroProperty::Bomb);
    collect(1);
    collect(2);
    EXPECT_EQ(hero().GetInt(HeroProperty::Gold), gold + 10);
    EXPECT_EQ(hero().GetInt(HeroProperty::Bomb), bombs + 2);
    EXPECT_EQ(help->getGoldPicked(), 10);
    EXPECT_EQ(help->getBombPicked(), 2);

    const int maxHp = hero().GetInt(HeroProperty::MaxHp);
    // From a tenth, half of the maximum leads to about six tenths. A second item would reach
    // eleven tenths, so it is cut off at the maximum.
    m_plane->setHp(maxHp / 10);
    collect(3);   // half of the maximum
    EXPECT_EQ(m_plane->getHp(), maxHp / 10 + maxHp / 2);
    collect(3);   // never above the maximum
    EXPECT_EQ(m_plane->getHp(), maxHp);
    EXPECT_EQ(hero().GetInt(HeroProperty::Hp), maxHp);
    EXPECT_EQ(help->getHpRestored(), 100);
}

TEST_F(SuperPlaneTest, SuperBulletsRestartAndTheGunComesBackOnce)
{
    UnitEvents events;
    const float duration = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().SupperBulletDuration;
    collect(4);
    EXPECT_EQ(m_plane->getSupperBulletKind(), 1);
    // A super bullet raises the gun number by 20000, here from 1000 to 21000.
    EXPECT_EQ(m_plane->getMainGunSkill(), 21000);
    frames(40);
    collect(4);   // a second one restarts the full time
    // One second had already run off, so the full duration shows a restart rather than time added
    // on top.
    EXPECT_FLOAT_EQ(m_plane->getSupperBulletTimeLeft(), duration);
    // The offset must not be applied twice; that would give 41000.
    EXPECT_EQ(m_plane->getMainGunSkill(), 21000);
    // The restart ends the first super bullet and reports it. The second report comes when the
    // time finally runs out, and both carry kind 1.
    EXPECT_EQ(events.superBulletEnds.size(), 1u);
    // The two extra frames cover rounding in the cast and in the summed frame times.
    frames(static_cast<int>(duration * 40) + 2);
    EXPECT_EQ(m_plane->getSupperBulletKind(), 0);
    EXPECT_EQ(m_plane->getMainGunSkill(), 1000);
    EXPECT_EQ(events.superBulletEnds, (std::vector<int>{1, 1}));
}

TEST_F(SuperPlaneTest, GunChangesOnlyForTheirOwnDrops)
{
    collect(4);
    // The order counts: the gun must lose its super offset before the random one is chosen. The
    // new gun is random, so only its range, 1000 to 1029, can be checked.
    collect(10002);   // ends the super bullet, restoring the gun, then a random one
    EXPECT_EQ(m_plane->getSupperBulletKind(), 0);
    const int gun = m_plane->getMainGunSkill();
    EXPECT_GE(gun, 1000);
    EXPECT_LE(gun, 1029);
    collect(10006);   // not a gun-change drop: nothing
    EXPECT_EQ(m_plane->getMainGunSkill(), gun);
    collect(10003);
    EXPECT_GE(m_plane->getMainGunSkill(), 1000);
    EXPECT_LE(m_plane->getMainGunSkill(), 1029);
}

TEST_F(SuperPlaneTest, AGunChangeDuringASuperBulletKeepsItAndItsEndLeavesTheNewGun)
{
    const float duration = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay().SupperBulletDuration;
    collect(4);
    // Unlike 10002, this drop leaves the super bullet running, so the new random gun gets the
    // offset at once and lies between 21000 and 21029.
    collect(10003);   // the super bullet goes on, on the new gun
    EXPECT_EQ(m_plane->getSupperBulletKind(), 1);
    const int superGun = m_plane->getMainGunSkill();
    EXPECT_GE(superGun, 21000);
    EXPECT_LE(superGun, 21029);
    frames(static_cast<int>(duration * 40) + 2);
    EXPECT_EQ(m_plane->getSupperBulletKind(), 0);
    // The end takes the offset off the gun now in use, so 21014 would become 1014. Going back to
    // the gun from before the super bullet would lose the change.
    EXPECT_EQ(m_plane->getMainGunSkill(), superGun - 20000);
}

TEST_F(SuperPlaneTest, TheFreeBombStutterIsOneLongFrameThenTheOldInterval)
{
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(0.025);
    collect(5);
    std::vector<double> intervals;
    for (int i = 0; i < 30; ++i) {
        // Each frame is as long as the director's current interval, as in a real run, so the
        // stutter is over after a single long step. The interval is noted after each frame to
        // count how often 0.2 appears.
        frame(static_cast<float>(director->getAnimationInterval()));
        intervals.push_back(director->getAnimationInterval());
    }
    EXPECT_EQ(std::count(intervals.begin(), intervals.end(), 0.2), 1);
    EXPECT_DOUBLE_EQ(intervals.back(), 0.025);
}

TEST_F(SuperPlaneTest, BombButtonsSpendTheirStockAndCountEveryPress)
{
    // With no ordinary bomb and one black hole, only the second of the three presses has stock to
    // spend. Neither stock may go below zero, yet the counter reaches 3.
    hero().SetInt(HeroProperty::Bomb, 0);
    hero().SetInt(HeroProperty::Heidong, 1);
    CBombEvent ordinary(CBombEvent::Ordinary);
    CBombEvent blackHole(CBombEvent::BlackHole);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification(kEventFireBomb, &ordinary);   // no stock: counted, nothing fired
    center->postNotification(kEventFireBomb, &blackHole);
    center->postNotification(kEventFireBomb, &blackHole);   // stock spent
    EXPECT_EQ(hero().GetInt(HeroProperty::Bomb), 0);
    EXPECT_EQ(hero().GetInt(HeroProperty::Heidong), 0);
    EXPECT_EQ(m_layer->getGameLayerHelp()->getBombFired(), 3);
}

TEST_F(SuperPlaneTest, TheFireSoundStopsWithTheLastGun)
{
    const beCfg* row = TPLSingleton<CConfigureMgr>::getSingleton().getBulletEffectCfg(1);
    m_plane->startFire(10001, row);
    m_plane->startFire(10002, row);
    // Starting a key that is already firing adds no second emitter, so one stopFire per key is
    // enough to silence it.
    m_plane->startFire(10002, row);   // one gun per key
    EXPECT_EQ(m_plane->getEmitterCount(), 2u);
    EXPECT_TRUE(m_plane->isFireSoundRunning());
    // The guns share one sound, which has to go on while 10002 is still firing.
    m_plane->stopFire(10001);
    EXPECT_TRUE(m_plane->isFireSoundRunning());
    m_plane->stopFire(10002);
    EXPECT_FALSE(m_plane->isFireSoundRunning());
    EXPECT_EQ(m_plane->getEmitterCount(), 0u);
}

TEST_F(SuperPlaneTest, MissilesStartOnRequestAndStopWithTheSuperBullet)
{
    // An unknown volley must not leave an emitter behind that has nothing to fire.
    m_plane->startFireMissile(4242);   // no such volley
    EXPECT_FALSE(m_plane->hasMissileEmitter());
    m_plane->startFireMissile(1);
    EXPECT_TRUE(m_plane->hasMissileEmitter());
    EXPECT_EQ(m_plane->getMissileId(), 1);
    frames(3);
    m_plane->stopFireMissile();
    EXPECT_FALSE(m_plane->hasMissileEmitter());

    // Here the missiles start before the super bullet, and ending it stops them even so.
    m_plane->startFireMissile(1);
    collect(4);
    m_plane->stopSupperBullet(true);   // ending a super bullet stops the missiles too
    EXPECT_FALSE(m_plane->hasMissileEmitter());
}

TEST_F(SuperPlaneTest, AMissingPlaneRowMakesNoPlane)
{
    EXPECT_EQ(SuperPlane::create(4242), nullptr);
    EXPECT_TRUE(logged("SuperPlane::init faild,can not find 4242 resource"));
}

} // namespace
} // namespace ztest
