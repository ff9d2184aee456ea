// The action manager: tags, pause, lifetime of targets and actions, and
// call-backs that change the manager's lists in the middle of an update.
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// A node that reports its destruction.
class TrackedNode : public Node {
public:
    static TrackedNode* create(bool* destroyed)
    {
        auto* node = createAutoreleased<TrackedNode>();
        if (node) node->m_destroyed = destroyed;
        return node;
    }
    ~TrackedNode() override
    {
        if (m_destroyed) *m_destroyed = true;
    }

private:
    bool* m_destroyed = nullptr;
};

Action* tagged(Action* action, int tag)
{
    action->setTag(tag);
    return action;
}

TEST_F(ActionFixture, StopByTagStopsEveryActionWithThatTag)
{
    Action* one = run(tagged(MoveBy::create(1, {10, 0}), 1));
    RefPtr<Action> twoA = run(tagged(RotateBy::create(1, 90), -80));
    RefPtr<Action> twoB = run(tagged(ScaleTo::create(1, 3), -80));
    run(FadeOut::create(1));
    frame(0.5f);
    manager->removeActionByTag(-80, node.get());
    EXPECT_EQ(running(), 2u);
    EXPECT_EQ(manager->getActionByTag(-80, node.get()), nullptr);
    EXPECT_EQ(manager->getActionByTag(1, node.get()), one);
    EXPECT_EQ(twoA->getTarget(), nullptr);
    EXPECT_EQ(twoB->getTarget(), nullptr);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);   // stopped half way
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);   // the others ran on
    EXPECT_EQ(node->getOpacity(), 0);
    // "No tag" finds nothing, even though untagged actions ran.
    EXPECT_EQ(manager->getActionByTag(Action::kTagInvalid, node.get()), nullptr);
}

// The hurt flash asks "is an unfinished flash (tag 2) running?".
TEST_F(ActionFixture, GetByTagAndAskWhetherItFinished)
{
    auto flashing = [&] {
        Action* flash = manager->getActionByTag(2, node.get());
        return flash && !flash->isDone();
    };
    TintBy* half = TintBy::create(0.25f, 255, 0, 0);
    run(tagged(Sequence::create(half, half->reverse()), 2));
    EXPECT_TRUE(flashing());
    frame(0.25f);
    EXPECT_TRUE(flashing());
    frame(0.25f);
    EXPECT_FALSE(flashing());
    EXPECT_EQ(manager->getActionByTag(2, node.get()), nullptr);

    // Asked from the call-back that ends it, the sequence is there and done.
    Action* seen = nullptr;
    bool doneWhenSeen = false;
    run(tagged(Sequence::create(DelayTime::create(1), CallFunc::create([&] {
                   seen = manager->getActionByTag(7, node.get());
                   doneWhenSeen = seen && seen->isDone();
               })),
               7));
    frame(1.f);
    EXPECT_NE(seen, nullptr);
    EXPECT_TRUE(doneWhenSeen);
    EXPECT_EQ(manager->getActionByTag(7, node.get()), nullptr);
}

TEST_F(ActionFixture, PausedTargetsDoNotAdvance)
{
    // Started paused: nothing moves until the target resumes.
    manager->addAction(MoveBy::create(1, {100, 0}), node.get(), true);
    frames(3, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_TRUE(manager->isTargetPaused(node.get()));
    // A second action on the paused target is paused too, whatever it asks.
    run(RotateBy::create(1, 90));
    manager->resumeTarget(node.get());
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);

    manager->pauseTarget(node.get());
    frame(10.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    manager->resumeTarget(node.get());
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

// Call-backs that change the lists while the manager walks them.
TEST_F(ActionFixture, CallbacksMayStopActionsDuringUpdate)
{
    struct Case {
        const char* name;
        std::function<void(ActionManager*, Node* self, Node* other)> stop;
        bool otherStopped;
    };
    const std::vector<Case> cases = {
        {"all of its own node", [](ActionManager* m, Node* self, Node*) { m->removeAllActionsFromTarget(self); },
         false},
        {"its own by tag", [](ActionManager* m, Node* self, Node*) { m->removeActionByTag(5, self); }, false},
        {"another node's", [](ActionManager* m, Node* self, Node* other) {
             m->removeAllActionsFromTarget(other);
             m->removeActionByTag(5, self);
         },
         true},
        {"everything", [](ActionManager* m, Node*, Node*) { m->removeAllActions(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> self = Node::create();
        RefPtr<Node> other = Node::create();
        bool after = false;
        Node* selfNode = self.get();
        Node* otherNode = other.get();
        run(tagged(Sequence::create(MoveBy::create(0.5f, {10, 0}),
                                    CallFunc::create([&, selfNode, otherNode] { c.stop(manager, selfNode, otherNode); }),
                                    CallFunc::create([&] { after = true; }), MoveBy::create(1, {100, 0})),
                   5),
            self.get());
        run(MoveBy::create(2, {0, 10}), other.get());   // stepped after the call-back
        frame(0.5f);
        frame(0.5f);
        EXPECT_FALSE(after);
        EXPECT_FLOAT_EQ(self->getPositionX(), 10);
        EXPECT_EQ(running(self.get()), 0u);
        EXPECT_EQ(running(other.get()), c.otherStopped ? 0u : 1u);
        EXPECT_FLOAT_EQ(other->getPositionY(), c.otherStopped ? 0.f : 5.f);
        manager->removeAllActions();
    }
}

// An action added from inside an update gets its first step in the next one.
TEST_F(ActionFixture, ActionsAddedDuringUpdateStartNextFrame)
{
    RefPtr<Node> other = Node::create();
    Node* otherNode = other.get();
    run(CallFunc::create([&, otherNode] {
        run(MoveBy::create(1, {10, 0}));
        run(MoveBy::create(1, {10, 0}), otherNode);
    }));
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    EXPECT_EQ(running(), 1u);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5);
    EXPECT_FLOAT_EQ(other->getPositionX(), 5);
}

// The manager keeps a node with running actions alive and lets it go when
// they end or when the manager itself goes.
TEST_F(ActionFixture, TargetsLiveAsLongAsTheirActions)
{
    bool destroyed = false;
    run(MoveBy::create(1, {10, 0}), TrackedNode::create(&destroyed));
    frame(0.5f);
    EXPECT_FALSE(destroyed);
    frame(0.5f);
    EXPECT_TRUE(destroyed);

    bool alsoDestroyed = false;
    auto* local = new ActionManager();
    local->addAction(RepeatForever::create(RotateBy::create(1, 360)), TrackedNode::create(&alsoDestroyed), false);
    drain();
    local->update(0.5f);
    EXPECT_FALSE(alsoDestroyed);
    local->release();
    EXPECT_TRUE(alsoDestroyed);
}

TEST_F(ActionFixture, AnActionRunsOnOneTargetAtATime)
{
    setConsoleLogEnabled(false);
    RefPtr<Node> other = Node::create();
    Action* move = run(MoveBy::create(1, {10, 0}));
    run(move, other.get());
    run(move);
    setConsoleLogEnabled(true);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(running(other.get()), 0u);
    frame(1.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
}

// Actions on nodes of a running scene, through Node and the Director, where a
// node's cleanup reaches the manager.
class SceneActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    void frames(int count, float dt)
    {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
    }

    Scene* scene = nullptr;
};

// "Fade, then destroy": the step that removes the node is the last thing the
// sequence does; nothing after it runs and the node dies at the end of the
// frame (ASan reports any use after that).
TEST_F(SceneActions, SequenceWhoseCallbackRemovesItsNode)
{
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> remover;
        bool cleanup;
    };
    const std::vector<Case> cases = {
        {"CallFuncN with cleanup",
         [] { return CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }); }, true},
        {"RemoveSelf", [] { return RemoveSelf::create(); }, true},
        {"stop own actions, then remove",
         [] {
             return CallFuncN::create([](Node* n) {
                 n->stopAllActions();
                 n->removeFromParent();
             });
         },
         true},
        // Without cleanup the sequence runs on to its end; the manager keeps
        // the removed node alive until then.
        {"RemoveSelf without cleanup", [] { return RemoveSelf::create(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        bool after = false;
        Node* unit = TrackedNode::create(&destroyed);
        scene->addChild(unit);
        unit->runAction(Sequence::create(FadeOut::create(0.5f), c.remover(), CallFunc::create([&] { after = true; })));
        unit = nullptr;   // only the scene and the manager hold it now
        frames(1, 0.25f);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        frames(1, 0.25f);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(after, !c.cleanup);
    }
}

TEST_F(SceneActions, NodePauseHoldsItsActions)
{
    Node* unit = Node::create();
    scene->addChild(unit);
    unit->pause();
    unit->runAction(MoveBy::create(1, {100, 0}));   // started on a paused node
    frames(2, 0.5f);
    EXPECT_FLOAT_EQ(unit->getPositionX(), 0);
    unit->resume();
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(unit->getPositionX(), 50);

    // A node not yet in the scene holds its actions until it enters.
    Node* later = Node::create();
    later->runAction(MoveBy::create(1, {100, 0}));
    scene->addChild(later);
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(later->getPositionX(), 50);
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);
    later->stopAllActions();
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
}

} // namespace
} // namespace engine::test
