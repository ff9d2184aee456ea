/*
 * Tests the bullet pools and the manager that holds the current battle layer, its pause state, its
 * rectangles and its frame animations. The pool test counts live objects to see who owns a bullet
 * at each stage. The manager tests share a fixture that purges the singleton afterwards, so pause
 * marks and layers do not carry over. Pausing depends on order: a layer has to be set first, and
 * releasing it clears the mark so the next layer can be paused again.
 */
#include <gtest/gtest.h>

#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "game/battle/field/LogCapture.h"

using namespace Zephra;

namespace {

// A minimal bullet that counts its living instances, so the tests can tell whether a pool really
// freed an object or just lost track of it.
class Bullet : public CollisionSprite {
public:
    Bullet() : CollisionSprite(CST_BULLET) { ++alive; }
    ~Bullet() override { --alive; }
    // The reference from new goes to the autorelease pool, so a bullet nobody else retains dies at
    // the next drain.
    static Bullet* create()
    {
        auto* b = new Bullet();
        b->init();
        b->autorelease();
        return b;
    }
    bool collision(CollisionSprite*) override { return true; }
    int getPower() override { return 1; }
    void destroyWithExplode() override {}
    static int alive;
};
int Bullet::alive = 0;

} // namespace

TEST(BulletPoolTest, KeepsAHundredPerIdAndLogsEmptyAndFull)
{
    ztest::LogCapture log;
    CreaturePoolManager* pools = CreaturePoolManager::shareCreaturePoolManager();
    // An id without a pool gives an empty pointer and a log line, not a new bullet, so the caller
    // has to be ready to create one.
    EXPECT_EQ(pools->getBullet(7).get(), nullptr);
    EXPECT_TRUE(log.has("子弹id为(7对应的缓冲池为空"));
    for (int i = 0; i < 101; ++i) pools->addBullet(7, Bullet::create());
    // Drops the references from create(). The pool's own references keep 100 bullets alive; the
    // last one added has no other owner and is destroyed here.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(pools->getPoolSize(7), 100u);
    EXPECT_EQ(Bullet::alive, 100);   // the 101st was not kept
    EXPECT_TRUE(log.has("子弹id为(7对应的缓冲池已满，缓冲池容量:100"));
    EXPECT_EQ(pools->getPoolSize(8), 0u);

    // The pool held the only reference: the handed-out bullet must survive
    // until its new owner takes it.
    engine::RefPtr<CollisionSprite> taken = pools->getBullet(7);
    ASSERT_NE(taken.get(), nullptr);
    // A count of 1 means the pool gave up its reference on handing the bullet out and taken is the
    // sole owner, so the reset below destroys it.
    EXPECT_EQ(taken->getReferenceCount(), 1u);
    EXPECT_EQ(pools->getPoolSize(7), 99u);
    taken.reset();
    EXPECT_EQ(Bullet::alive, 99);

    pools->removeAllBullet();
    EXPECT_EQ(Bullet::alive, 0);
    CreaturePoolManager::purgeCreaturePoolManager();
}

class CreatureManagerTest : public ::testing::Test {
protected:
    // The observer goes too, because its callback captures a local variable of the test by
    // reference and must not be called once that test has ended.
    void TearDown() override
    {
        CreatureManager::purgeCreatureManager();
        engine::AutoreleasePool::current().drain();
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_observer);
    }
    struct Observer : engine::Ref {} m_observer;
};

TEST_F(CreatureManagerTest, RectanglesFollowTheWindow)
{
    CreatureManager* m = CreatureManager::shareCreatureManager();
    // The window is 480 by 800. The valid area reaches 40 beyond it on each side: 480 + 2 * 40 =
    // 560 and 800 + 2 * 40 = 880.
    EXPECT_EQ(m->getValidRect(), engine::Rect(-40, -40, 560, 880));
    // Starts 82 above the bottom and ends at the top edge, since 82 + 718 = 800.
    EXPECT_EQ(m->getControlRect(), engine::Rect(0, 82, 480, 718));
    EXPECT_EQ(m->getScreenRect(), engine::Rect(0, 0, 480, 800));
    EXPECT_EQ(m->getBombRect(), engine::Rect(0, 0, 480, 800));
    EXPECT_EQ(m->getBombScale(), 1.f);
}

TEST_F(CreatureManagerTest, PauseOncePostsOnceAndPausesTheWholeTree)
{
    CreatureManager* m = CreatureManager::shareCreatureManager();
    int pauses = 0;
    engine::NotificationCenter::getInstance()->addObserver(&m_observer, "event_pause", [&](engine::Ref*) { ++pauses; });

    // Without a battle nothing is held and no mark is left behind.
    m->pauseGameLayer();
    EXPECT_FALSE(m->IsPause());
    EXPECT_EQ(pauses, 0);

    engine::RefPtr<GameLayer> layer(new GameLayer());
    layer->release();
    auto* child = engine::Node::create();
    auto* grandChild = engine::Node::create();
    child->addChild(grandChild);
    layer->addChild(child);
    int ticks = 0;
    grandChild->schedule([&](float) { ++ticks; }, "tick");
    // The node is not on a running stage, so its timer is resumed by hand. Otherwise it would not
    // tick anyway and the zero below would prove nothing.
    grandChild->resume();
    m->setCurrentGameLayer(layer.get());
    m->pauseGameLayer();
    // The second call finds the battle already paused and must not post the event again.
    m->pauseGameLayer();
    EXPECT_TRUE(m->IsPause());
    EXPECT_EQ(pauses, 1);
    // The scheduler is driven by hand. No tick arrives although the timer sits two levels below
    // the layer, so the pause reached the whole tree.
    engine::Director::getInstance()->getScheduler()->update(0.1f);
    EXPECT_EQ(ticks, 0);
    m->resumeGameLayer();
    m->resumeGameLayer();
    EXPECT_FALSE(m->IsPause());
    engine::Director::getInstance()->getScheduler()->update(0.1f);
    EXPECT_EQ(ticks, 1);

    // A paused battle that is released leaves no mark for the next one.
    m->pauseGameLayer();
    engine::RefPtr<GameLayer> other(new GameLayer());
    other->release();
    // Releasing a layer that is not the current one is refused and leaves the current battle as it
    // was, so a layer going away late cannot clear its successor.
    EXPECT_FALSE(m->releaseCurrentGameLayer(other.get()));
    EXPECT_EQ(m->getCurrentGameLayer(), layer.get());
    EXPECT_TRUE(m->releaseCurrentGameLayer(layer.get()));
    EXPECT_EQ(m->getCurrentGameLayer(), nullptr);
    EXPECT_FALSE(m->IsPause());
    m->setCurrentGameLayer(other.get());
    m->pauseGameLayer();
    EXPECT_TRUE(m->IsPause());
    // One event from the first pause, one from pausing that layer again and one from the new
    // layer. Had the mark survived the release, the last pause would have counted as a repeat and
    // posted nothing.
    EXPECT_EQ(pauses, 3);
    // Detaches the layer while the local references still hold it; TearDown purges the manager
    // only after they are gone.
    m->releaseCurrentGameLayer(other.get());
}

TEST_F(CreatureManagerTest, AnimationFromNumberedFramesAndItsTiming)
{
    ztest::LogCapture log;
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    ASSERT_TRUE(texture->initWithPixels(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4));
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // Number 5 is left out on purpose: frames are collected from 1 up to the first gap, so frame 6
    // is not found.
    for (int n : {1, 2, 3, 4, 6}) {
        cache.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 4, 4)),
                             "boom_" + std::to_string(n) + ".png");
    }
    CreatureManager* m = CreatureManager::shareCreatureManager();
    AnimaionPara para;
    para.repeatCount = 10;
    para.speed = 0.25f;
    // The frames are registered as "boom_1.png" and so on, without "fx/", so the directory must be
    // dropped from the plist path when names are built.
    engine::ActionInterval* action = m->createActionByPlist("fx/boom.plist", para);
    auto* repeat = dynamic_cast<engine::Repeat*>(action);
    ASSERT_NE(repeat, nullptr);
    auto* animate = dynamic_cast<engine::Animate*>(repeat->getInnerAction());
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 4u);   // boom_6 is not reached
    EXPECT_NEAR(animate->getAnimation()->getDelayPerUnit(), 1.f / 6.f, 1e-6f);
    // At this speed a frame lasts 1/6 s, so one pass of 4 frames takes 4/6 s and ten passes about
    // 6.67 s.
    EXPECT_NEAR(repeat->getDuration(), 10 * 4 / 6.f, 1e-4f);

    para.repeatCount = 2;
    para.groupPause = 1.f;
    // With a pause between groups the count no longer limits the whole: the group and its pause
    // repeat forever. A count of 0 does the same without a pause.
    EXPECT_NE(dynamic_cast<engine::RepeatForever*>(m->createActionByPlist("boom.plist", para)), nullptr);
    para.repeatCount = 0;
    para.groupPause = 0.f;
    EXPECT_NE(dynamic_cast<engine::RepeatForever*>(m->createActionByPlist("boom.plist", para)), nullptr);

    EXPECT_EQ(m->createActionByPlist("boom.png", para), nullptr);
    EXPECT_TRUE(log.has("CreatureManager::createSpriteFramesByPlist, resourceName is not .plist"));
    for (int n : {1, 2, 3, 4, 6}) cache.removeSpriteFrameByName("boom_" + std::to_string(n) + ".png");
}
