/*
 * Checks what one pass of the main loop does and in what order: queued input, timers, a pending
 * scene switch, drawing, then the release of autoreleased objects. The frame tests put a scene on
 * stage with runScene, queue input or schedule a callback, step with frames(n), and compare the
 * fixture's log or a tick counter. Objects made by create belong to the autorelease pool, which a
 * frame drains, so a test that reads one afterwards needs something else to hold it. Other tests
 * cover size conversion, scene replacement and shutdown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/base/Clock.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "SceneTestSupport.h"

using namespace engine;

namespace {

class DirectorTest : public scenetest::SceneFixture {};

// Logs its touches, its draws and the frame's timer ticks in one list.
class ProbeLayer : public Layer {
public:
    // Has to be set before the first touch or draw, because both overrides use it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    bool onTouchBegan(Touch*) override
    {
        log->push_back("touch");
        return true;
    }
    void draw(Renderer&, const AffineTransform&) override { log->push_back("draw"); }
};

ProbeLayer* makeProbe(std::vector<std::string>* log)
{
    auto* layer = createAutoreleased<ProbeLayer>();
    layer->log = log;
    layer->setTouchEnabled(true);
    return layer;
}

} // namespace

TEST_F(DirectorTest, FrameOrderInputSchedulerSceneSwitchDrawDrain)
{
    NullRenderer renderer;
    director()->setRenderer(&renderer);
    Scene* first = runScene();
    ProbeLayer* oldLayer = makeProbe(&log);
    first->addChild(oldLayer);
    Scene* second = Scene::create();
    // The frame drains the pool that create put the scene into. This reference keeps the pointer
    // good for the checks below and is given back at the end.
    second->retain();
    second->addChild(makeProbe(&log));
    oldLayer->schedule(
        [&](float) {
            log.push_back("timer");
            director()->replaceScene(second);   // asked during the scheduler pass
        },
        "switch");
    director()->queueTouch(Director::TouchPhase::Began, 0, {10.f, 10.f});

    frames(1);
    // The touch reached the old scene, the timer ran, the switch happened
    // before drawing, so only the new scene drew.
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "timer", "draw"}));
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(renderer.getFramesDrawn(), 1u);
    second->release();
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame)
{
    runScene();
    Node* temp = Node::create();
    temp->retain();
    // One reference is the pool's and one comes from retain. The drain takes the first away, so
    // the count drops to 1 and the release below destroys the node.
    EXPECT_EQ(temp->getReferenceCount(), 2u);
    frames(1);
    EXPECT_EQ(temp->getReferenceCount(), 1u);
    temp->release();
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButNotTouchesOrDrawing)
{
    NullRenderer renderer;
    director()->setRenderer(&renderer);
    Scene* scene = runScene();
    ProbeLayer* layer = makeProbe(&log);
    scene->addChild(layer);
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, "tick");
    Node* mover = Node::create();
    scene->addChild(mover);
    mover->runAction(MoveBy::create(1.f, {60.f, 0.f}));

    director()->pause();
    director()->queueTouch(Director::TouchPhase::Began, 0, {10.f, 10.f});
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(mover->getPositionX(), 0.f);
    // The queued touch is consumed once, in the first of the ten frames, while drawing logs an
    // entry per frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "touch"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw"), 10);

    director()->resume();
    frames(10);
    EXPECT_EQ(ticks, 10);
    // Ten frames of 1/60 s cover a sixth of the one-second move: 60 * 10 / 60 = 10. The paused
    // frames are not made up afterwards, otherwise x would be near 20.
    EXPECT_NEAR(mover->getPositionX(), 10.f, 1e-3);
}

TEST_F(DirectorTest, StoppedLoopRunsNothingUntilRestarted)
{
    NullRenderer renderer;
    director()->setRenderer(&renderer);
    Scene* scene = runScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director()->stopAnimation();
    director()->queueBackKey();
    frames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renderer.getFramesDrawn(), 0u);
    EXPECT_EQ(director()->getQueuedInputCount(), 1u) << "input waits for the loop to restart";
    director()->startAnimation();
    frames(1);
    // The five stopped frames leave no backlog: one frame after the restart gives one tick.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director()->getQueuedInputCount(), 0u);
}

TEST_F(DirectorTest, RealTimeLoopUsesTheIntervalAfterARestartOrALongGap)
{
    // Calls mainLoop directly so that the step is measured from the clock. A 30 s gap is replaced
    // by the interval instead of reaching the timers as one huge step.
    setManualClock(100.0);
    director()->setAnimationInterval(0.025);
    Scene* scene = runScene();
    std::vector<float> dts;
    scene->scheduleUpdate();
    scene->schedule([&](float dt) { dts.push_back(dt); }, "dt");
    director()->mainLoop();   // first frame: no previous frame to measure from
    advanceManualClock(0.03);
    director()->mainLoop();
    advanceManualClock(30.0);   // back from a long stay in the background
    director()->mainLoop();
    // Done before the ASSERT, which leaves the test when it fails, so the manual time set here
    // does not depend on the outcome.
    setManualClock(-1.0);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_NEAR(dts[0], 0.025f, 1e-6);
    EXPECT_NEAR(dts[1], 0.03f, 1e-5);
    EXPECT_NEAR(dts[2], 0.025f, 1e-6);
}

TEST_F(DirectorTest, SizesAndExactFitConversion)
{
    EXPECT_EQ(director()->getWinSize(), (Size{480.f, 800.f}));
    EXPECT_EQ(director()->getVisibleSize(), (Size{480.f, 800.f}));
    EXPECT_EQ(director()->getVisibleOrigin(), (Vec2{0.f, 0.f}));
    director()->setFrameSize(1080.f, 1920.f);   // not the design aspect: stretched
    EXPECT_EQ(director()->getWinSize(), (Size{480.f, 800.f}));
    EXPECT_EQ(director()->getWinSizeInPixels(), (Size{480.f, 800.f}));
    // The axes scale separately, by 1080 / 480 = 2.25 and 1920 / 800 = 2.4. Frame y runs down and
    // design y runs up, so the frame's top right corner is the design's 480,800.
    EXPECT_TRUE(director()->convertFrameToDesign({1080.f, 0.f}).fuzzyEquals({480.f, 800.f}, 1e-3f));
    EXPECT_TRUE(director()->convertFrameToDesign({0.f, 1920.f}).fuzzyEquals({0.f, 0.f}, 1e-3f));
    const Vec2 p{123.f, 456.f};
    EXPECT_TRUE(director()->convertFrameToDesign(director()->convertDesignToFrame(p)).fuzzyEquals(p, 1e-3f));
}

TEST_F(DirectorTest, RunWithSceneIsImmediateAndAPendingReplacementCanBeSuperseded)
{
    Scene* first = Scene::create();
    // The frame below takes this scene off stage and drains the pool, so the isRunning check at
    // the end needs the extra reference.
    first->retain();
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());

    Scene* skipped = Scene::create();
    skipped->addChild(scenetest::HookNode::create(&log, "skipped"));
    Scene* last = Scene::create();
    director()->replaceScene(skipped);
    director()->replaceScene(last);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), last);
    EXPECT_TRUE(log.empty()) << "a superseded scene never enters";
    EXPECT_FALSE(first->isRunning());
    first->release();
}

TEST_F(DirectorTest, EndExitsTheRunningScene)
{
    Scene* scene = runScene();
    scene->addChild(scenetest::HookNode::create(&log, "n"));
    // Drops the enter hooks logged when the node joined the running scene. The hooks expected
    // below run inside end() itself, without waiting for a frame.
    log.clear();
    director()->end();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"n:exitStart", "n:exit", "n:cleanup"}));
}
