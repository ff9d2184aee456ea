/*
 * Checks in which frames the scheduler calls keyed timers and per-frame updates, and what happens
 * when callbacks change the schedule while it runs. The timing, callback, update-order and pause
 * tests each step a local Scheduler by hand, so simulated time is exactly the sum of the dt values
 * passed in. Callbacks count into locals captured by reference, so they must not run after the
 * test body returns. The node tests at the end go through the director instead, where frames()
 * steps the main loop by 1/60 s, and show how a node's timers, actions and stage state fit
 * together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/scene/Scheduler.h"
#include "SceneTestSupport.h"

using namespace engine;
using scenetest::SceneFixture;

namespace {

// The scheduler finds a timer by target and key together, and a bare Ref is enough as target: it
// need not be a Node.
class PlainTarget : public Ref {};

// The repeat field counts the calls after the first, so a finite timer runs repeat + 1 times. A
// nonzero delay takes the place of the interval before the first call; with no delay the first
// call comes one interval after scheduling.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    float dt;
    int frames;
    std::vector<int> expectedCallFrames;   // 1-based
};

// Runs one case on a fresh scheduler and returns the numbers of the frames in which the callback
// ran.
std::vector<int> runTimer(const TimingCase& c)
{
    Scheduler scheduler;
    PlainTarget target;
    std::vector<int> calls;
    // The callback captures this variable by reference and the loop below counts with it, so each
    // call records the frame being run. A call made by schedule() itself would show up as frame 0.
    int frame = 0;
    scheduler.schedule([&](float) { calls.push_back(frame); }, &target, "t", c.interval, c.repeat, c.delay, false);
    for (frame = 1; frame <= c.frames; ++frame) scheduler.update(c.dt);
    // An endless timer has no last call, so the check applies to finite ones only. With repeat 3
    // and four calls, 4 < 4 is false and the timer must be gone; with repeat 1000 and three calls,
    // 3 < 1001 is true and it must still be there.
    if (c.repeat != kRepeatForever) {
        EXPECT_EQ(scheduler.isScheduled("t", &target), calls.size() < c.repeat + 1u)
            << c.name << ": a timer is unscheduled exactly when its last call has run";
    }
    // Locals are destroyed in reverse order, so the target dies before the scheduler; its timers
    // are removed while it still exists.
    scheduler.unscheduleAllForTarget(&target);
    return calls;
}

} // namespace

TEST(SchedulerTiming, IntervalRepeatAndDelay)
{
    // Sixty float steps of 1/60 need not add up to exactly 1, so expecting frame 60 requires the
    // scheduler to absorb the rounding. The repeat 3 case runs on to frame 20, long after its last
    // call in frame 8, to show that no fifth call follows.
    const TimingCase cases[] = {
        {"every frame", 0.f, kRepeatForever, 0.f, 0.1f, 3, {1, 2, 3}},
        {"half second at 0.1 s frames", 0.5f, kRepeatForever, 0.f, 0.1f, 10, {5, 10}},
        {"one second at 60 fps lands on frame 60", 1.f, kRepeatForever, 0.f, 1.f / 60.f, 120, {60, 120}},
        {"repeat 3 means four calls", 1.f, 3, 0.f, 0.5f, 20, {2, 4, 6, 8}},
        {"first delay then interval", 0.05f, 1000, 0.3f, 0.05f, 8, {6, 7, 8}},
        {"once after a delay", 0.f, 0, 3.f, 1.f, 6, {3}},
        {"delay then every frame", 0.f, kRepeatForever, 0.2f, 0.1f, 4, {2, 3, 4}},
    };
    for (const TimingCase& c : cases) {
        EXPECT_EQ(runTimer(c), c.expectedCallFrames) << c.name;
    }
}

// The callback receives the time gathered since its last call, not the frame's dt: five updates of
// 0.1 s arrive as one 0.5.
TEST(SchedulerTiming, CallbackGetsTimeSinceItsPreviousCall)
{
    Scheduler scheduler;
    PlainTarget target;
    std::vector<float> seen;
    scheduler.schedule([&](float dt) { seen.push_back(dt); }, &target, "t", 0.5f, kRepeatForever, 0.f, false);
    for (int i = 0; i < 10; ++i) scheduler.update(0.1f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-5);
    EXPECT_NEAR(seen[1], 0.5f, 1e-5);
    scheduler.unscheduleAllForTarget(&target);
}

TEST(SchedulerTiming, LongFrameFiresOnceAndDropsTheBacklog)
{
    Scheduler scheduler;
    PlainTarget target;
    std::vector<float> seen;
    scheduler.schedule([&](float dt) { seen.push_back(dt); }, &target, "t", 0.5f, kRepeatForever, 0.f, false);
    scheduler.update(2.0f);   // four intervals in one frame
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 2.0f, 1e-5);
    // These four frames bring 0.4 s, still short of the interval. Only the fifth reaches 0.5 s, so
    // counting starts again from zero at the long frame.
    for (int i = 0; i < 4; ++i) scheduler.update(0.1f);
    EXPECT_EQ(seen.size(), 1u) << "no burst of missed calls";
    scheduler.update(0.1f);
    EXPECT_EQ(seen.size(), 2u) << "next call one interval after the long frame";
    scheduler.unscheduleAllForTarget(&target);
}

TEST(SchedulerCallbacks, UnscheduleInsideTheRunningCallback)
{
    Scheduler scheduler;
    PlainTarget target;
    int stutterTicks = 0;
    int laterCalls = 0;
    // Cancelled on its second tick, from inside itself.
    scheduler.schedule(
        [&](float) {
            // The first tick comes in update 6 (0.3 / 0.05) and the second in update 7, leaving 23
            // updates in which a timer that was not really removed would tick again.
            if (++stutterTicks == 2) scheduler.unschedule("stutter", &target);
        },
        &target, "stutter", 0.05f, 1000, 0.3f, false);
    scheduler.schedule([&](float) { ++laterCalls; }, &target, "later", 0.f, kRepeatForever, 0.f, false);
    for (int i = 0; i < 30; ++i) scheduler.update(0.05f);
    EXPECT_EQ(stutterTicks, 2);
    EXPECT_FALSE(scheduler.isScheduled("stutter", &target));
    EXPECT_EQ(laterCalls, 30) << "the target's other timers go on";
    scheduler.unscheduleAllForTarget(&target);
}

TEST(SchedulerCallbacks, CallbackRemovingEverythingOfItsTarget)
{
    Scheduler scheduler;
    PlainTarget target;
    int secondCalls = 0;
    int updates = 0;
    scheduler.schedule([&](float) { scheduler.unscheduleAllForTarget(&target); }, &target, "first", 0.f,
                       kRepeatForever, 0.f, false);
    scheduler.schedule([&](float) { ++secondCalls; }, &target, "second", 0.f, kRepeatForever, 0.f, false);
    // The count stays at 0 even in the first update, which holds only if timers run before
    // per-frame updates: the first timer then removes this one before its turn.
    scheduler.scheduleUpdate(&target, [&](float) { ++updates; }, 0, false);
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(scheduler.isUpdateScheduled(&target));
}

TEST(SchedulerCallbacks, ReschedulingReplacesInsteadOfDuplicating)
{
    Scheduler scheduler;
    PlainTarget target;
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &target, "refresh", 0.f, 0, 1.0f, false);
    scheduler.update(0.6f);
    // A new request only replaces the pending one, and its delay restarts.
    scheduler.schedule([&](float) { calls += 10; }, &target, "refresh", 0.f, 0, 1.0f, false);
    // Had the 0.6 s already waited been carried over, the total of 1.2 s would have passed the 1.0
    // s delay here. The next 0.5 s brings the new timer to 1.1 s and it fires.
    scheduler.update(0.6f);
    EXPECT_EQ(calls, 0);
    scheduler.update(0.5f);
    // Exactly 10 means that the replaced callback, which adds 1, never ran.
    EXPECT_EQ(calls, 10);
    scheduler.update(2.f);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(scheduler.isScheduled("refresh", &target));
}

// With repeat 0 the running call is also the last one. Clearing away the finished timer must not
// take with it the new one that the callback has just stored under the same key.
TEST(SchedulerCallbacks, OneShotReschedulingItselfKeepsTheNewTimer)
{
    Scheduler scheduler;
    PlainTarget target;
    int calls = 0;
    // A named std::function lets the lambda pass itself on. It is captured by reference, so it has
    // to live as long as the timers that refer to it.
    std::function<void(float)> again = [&](float) {
        if (++calls < 3) scheduler.schedule(again, &target, "again", 0.f, 0, 1.f, false);
    };
    scheduler.schedule(again, &target, "again", 0.f, 0, 1.f, false);
    for (int i = 0; i < 10; ++i) scheduler.update(1.f);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.isScheduled("again", &target));
}

TEST(SchedulerUpdates, PriorityOrderStableAndNoDuplicates)
{
    Scheduler scheduler;
    PlainTarget a, b, c, d;
    std::vector<char> order;
    scheduler.scheduleUpdate(&a, [&](float) { order.push_back('a'); }, 5, false);
    scheduler.scheduleUpdate(&b, [&](float) { order.push_back('b'); }, -3, false);
    scheduler.scheduleUpdate(&c, [&](float) { order.push_back('c'); }, 5, false);
    scheduler.scheduleUpdate(&d, [&](float) { order.push_back('d'); }, 0, false);
    // Again for a: replaced (now after c at priority 5), not duplicated.
    scheduler.scheduleUpdate(&a, [&](float) { order.push_back('A'); }, 5, false);
    scheduler.update(0.1f);
    EXPECT_EQ(order, (std::vector<char>{'b', 'd', 'c', 'A'}));
    scheduler.unscheduleAll();
}

TEST(SchedulerUpdates, ChangesDuringThePass)
{
    Scheduler scheduler;
    PlainTarget a, b, late;
    int aCalls = 0, bCalls = 0, lateCalls = 0;
    scheduler.scheduleUpdate(&a, [&](float) {
        ++aCalls;
        scheduler.unscheduleUpdate(&a);   // itself
        scheduler.unscheduleUpdate(&b);   // one still to come in this pass
        // Priority 100 would place this after the running callback in the same pass, so a zero
        // count shows that the pass does not pick up entries added while it runs.
        scheduler.scheduleUpdate(&late, [&](float) { ++lateCalls; }, 100, false);
    }, 0, false);
    scheduler.scheduleUpdate(&b, [&](float) { ++bCalls; }, 1, false);
    scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(lateCalls, 0) << "added during the pass: first runs in the next update";
    scheduler.update(0.1f);
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(lateCalls, 1);
    scheduler.unscheduleAll();
}

TEST(SchedulerPause, TargetAndSingleTimer)
{
    Scheduler scheduler;
    PlainTarget target;
    int ticks = 0, fades = 0, updates = 0;
    scheduler.schedule([&](float) { ++ticks; }, &target, "tick", 1.f, kRepeatForever, 0.f, false);
    scheduler.scheduleUpdate(&target, [&](float) { ++updates; }, 0, false);
    scheduler.update(0.5f);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    for (int i = 0; i < 10; ++i) scheduler.update(0.5f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(updates, 1);
    scheduler.resumeTarget(&target);
    // The 0.5 s gathered before the pause is kept, and this frame completes the 1 s interval. The
    // ten paused frames count for nothing.
    scheduler.update(0.5f);
    EXPECT_EQ(ticks, 1) << "time does not accumulate while paused";

    // A timer scheduled paused on its own, resumed later.
    scheduler.schedule([&](float) { ++fades; }, &target, "fade", 0.1f, kRepeatForever, 0.f, false);
    scheduler.pauseTimer("fade", &target);
    scheduler.update(0.1f);
    EXPECT_EQ(fades, 0);
    scheduler.resumeTimer("fade", &target);
    scheduler.update(0.1f);
    EXPECT_EQ(fades, 1);
    scheduler.unscheduleAllForTarget(&target);
    EXPECT_FALSE(scheduler.isTargetPaused(&target));
}

// The paused argument decides the state of a target the scheduler does not know yet. For a known
// target the existing state wins, so the second timer runs although it was scheduled with true.
TEST(SchedulerPause, PausedFlagAppliesToNewTargetsOnly)
{
    Scheduler scheduler;
    PlainTarget fresh, known;
    int freshCalls = 0, knownCalls = 0;
    scheduler.schedule([&](float) { ++freshCalls; }, &fresh, "t", 0.f, kRepeatForever, 0.f, true);
    scheduler.schedule([](float) {}, &known, "first", 0.f, kRepeatForever, 0.f, false);
    scheduler.schedule([&](float) { ++knownCalls; }, &known, "second", 0.f, kRepeatForever, 0.f, true);
    scheduler.update(0.1f);
    EXPECT_EQ(freshCalls, 0);
    EXPECT_EQ(knownCalls, 1);
    scheduler.resumeTarget(&fresh);
    scheduler.update(0.1f);
    EXPECT_EQ(freshCalls, 1);
    scheduler.unscheduleAll();
}

class NodeSchedulingTest : public SceneFixture {};

TEST_F(NodeSchedulingTest, PausedNodeStopsItsTimersAndActionsButNotItsChildren)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    Node* child = Node::create();
    node->addChild(child);
    scene->addChild(node);
    int nodeTicks = 0, childTicks = 0;
    node->schedule([&](float) { ++nodeTicks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    node->runAction(MoveBy::create(1.f, {60.f, 0.f}));

    frames(30);
    EXPECT_EQ(nodeTicks, 30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);

    node->pause();
    frames(30);
    EXPECT_EQ(nodeTicks, 30);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3) << "actions of a paused node do not advance";
    EXPECT_EQ(childTicks, 60) << "pause is not recursive";
    node->runAction(RotateBy::create(0.5f, 90.f));
    frames(30);
    EXPECT_EQ(node->getRotation(), 0.f) << "an action started on a paused node starts paused";

    node->resume();
    // Half a second covers what was left of the move, from 30 to 60, and the whole 0.5 s rotation,
    // which had not advanced at all while the node was paused.
    frames(30);
    EXPECT_EQ(nodeTicks, 60);
    EXPECT_NEAR(node->getPositionX(), 60.f, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90.f, 1e-3);
}

TEST_F(NodeSchedulingTest, TimersOfANodeWaitUntilItEntersTheScene)
{
    Scene* scene = runScene();
    Node* layer = Node::create();
    layer->retain();   // the frames drain the pool
    int fired = 0;
    layer->scheduleOnce([&](float) { ++fired; }, "showDirect", 0.5f);   // during set-up, before entering
    // A full second off stage is twice the delay, so a timer that counted before entering would
    // have fired here.
    frames(60);
    EXPECT_EQ(fired, 0);
    scene->addChild(layer);
    // 29 frames are about 0.483 s; the 30th completes the 0.5 s, counted from entering the scene.
    frames(29);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(layer->isScheduled("showDirect"));
    layer->release();
}

TEST_F(NodeSchedulingTest, ActionsRunBeforeNodeUpdatesAndTimersBeforeBoth)
{
    class Probe : public Node {
    public:
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update x=" + std::to_string(static_cast<int>(getPositionX()))); }
    };
    Scene* scene = runScene();
    std::vector<std::string> log;
    auto* probe = createAutoreleased<Probe>();
    probe->log = &log;
    scene->addChild(probe);
    // Even this very early priority orders the node only among other updates; it does not move it
    // ahead of actions or timers.
    probe->scheduleUpdate(-1000);
    probe->schedule([&](float) { log.push_back("timer"); }, "timer");
    probe->runAction(MoveBy::create(1.f, {60.f, 0.f}));
    frames(1);
    // x=1 is the action's first step, 60 units / 60 frames, so the move had been applied before
    // update() read the position.
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "update x=1"}));
}
