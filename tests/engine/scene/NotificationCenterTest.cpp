/*
 * Exercises a process-wide notification centre that calls handlers registered under a target and a
 * name. The tests post a name and compare the order of calls, with the hard cases being handlers
 * that add, remove or post while a post is under way. A post must skip handlers removed since it
 * began, leave out those added since, and carry on correctly after a nested post returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/NotificationCenter.h"
#include "engine/scene/PointObject.h"
#include "SceneTestSupport.h"

using namespace engine;

namespace {

// Carries no data: its address is the target under which handlers are registered and removed.
class Observer : public Ref {};

class NotificationCenterTest : public scenetest::SceneFixture {
protected:
    NotificationCenter& centre = *NotificationCenter::getInstance();
    Observer a, b, c;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(NotificationCenterTest, PostCallsEveryHandlerOfTheNameWithTheObject)
{
    PointObject payload({12.f, 34.f});
    Vec2 seen;
    centre.addObserver(&a, "cctouchend", [&](Ref* o) {
        calls.push_back("a");
        // The cast is unchecked, so it relies on the poster passing a PointObject under this name.
        seen = static_cast<PointObject*>(o)->getPoint();
    });
    centre.addObserver(&b, "cctouchend", [&](Ref*) { calls.push_back("b"); });
    centre.addObserver(&c, "other", [&](Ref*) { calls.push_back("c"); });
    centre.postNotification("cctouchend", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(seen, (Vec2{12.f, 34.f}));
}

TEST_F(NotificationCenterTest, OneHandlerPerTargetAndName)
{
    centre.addObserver(&a, "n", [&](Ref*) { calls.push_back("old"); });
    // Same target and name as above, so this replaces the handler. That leaves two registrations
    // for the target, n and m, which is the 2 that removeAllObservers returns.
    centre.addObserver(&a, "n", [&](Ref*) { calls.push_back("new"); });
    centre.addObserver(&a, "m", [&](Ref*) { calls.push_back("m"); });
    centre.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    EXPECT_EQ(centre.removeAllObservers(&a), 2);
    centre.postNotification("n");
    centre.postNotification("m");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NotificationCenterTest, HandlersRemovingThemselvesAndOthersDuringAPost)
{
    // a removes itself (the guide layer leaving inside "cctouchend"), then b
    // removes c, which has not been called yet.
    centre.addObserver(&a, "cctouchend", [&](Ref*) {
        calls.push_back("a");
        centre.removeObserver(&a, "cctouchend");
    });
    centre.addObserver(&b, "cctouchend", [&](Ref*) {
        calls.push_back("b");
        centre.removeObserver(&c, "cctouchend");
    });
    centre.addObserver(&c, "cctouchend", [&](Ref*) { calls.push_back("c"); });
    centre.postNotification("cctouchend");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    centre.postNotification("cctouchend");
    // In the second post the remaining handler removes c again, which is no longer registered and
    // has no effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenterTest, HandlerAddedDuringAPostWaitsForTheNextOne)
{
    centre.addObserver(&a, "n", [&](Ref*) {
        calls.push_back("a");
        // The check keeps later posts from registering again. The inner handler outlives this
        // call, but it reaches calls through the fixture, not through a local.
        if (!centre.hasObserver(&b, "n")) centre.addObserver(&b, "n", [&](Ref*) { calls.push_back("b"); });
    });
    centre.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    centre.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, NestedPostOfTheSameName)
{
    // "event_achi_finsh" re-posted from inside its own handler, twice.
    int depth = 0;
    int maxDepth = 0;
    centre.addObserver(&a, "event_achi_finsh", [&](Ref*) {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        calls.push_back("a" + std::to_string(depth));
        if (depth < 3) centre.postNotification("event_achi_finsh");
        --depth;
    });
    centre.addObserver(&b, "event_achi_finsh", [&](Ref*) { calls.push_back("b" + std::to_string(depth)); });
    centre.postNotification("event_achi_finsh");
    EXPECT_EQ(maxDepth, 3);
    // Depth rises to 3 before any second handler runs. Each level then lowers depth before its own
    // post goes on to b, so b sees 2, 1 and 0 as the posts unwind.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "a3", "b2", "b1", "b0"}));
}

TEST_F(NotificationCenterTest, RemovingAHandlerInANestedPostSkipsItInTheOuterOne)
{
    centre.addObserver(&a, "n", [&](Ref*) {
        calls.push_back("a");
        // True just for the first call, which limits the nesting to one. By the time the outer
        // post reaches b, its handler is gone.
        if (calls.size() == 1) {
            centre.removeObserver(&b, "n");
            centre.postNotification("n");
        }
    });
    centre.addObserver(&b, "n", [&](Ref*) { calls.push_back("b"); });
    centre.postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}
