// Sequences, spawns and repeats: timing across step boundaries, steps that
// never end, reverses and clones.
#include <string>
#include <vector>

#include "ActionTestSupport.h"

namespace engine::test {
namespace {

// Left-over time carries into the next step, and a call-back runs in the
// frame the step before it ends.
TEST_F(ActionFixture, SequenceCarriesTimeAcrossSteps)
{
    std::vector<Vec2> calls;
    auto record = [&] { calls.push_back(node->getPosition()); };
    run(Sequence::create(MoveBy::create(1, {100, 0}), CallFunc::create(record), MoveBy::create(1, {0, 100}),
                         CallFunc::create(record)));
    frame(0.6f);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_TRUE(calls.empty());
    frame(0.6f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], Vec2(100, 0));
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3f);
    frame(0.8f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].fuzzyEquals({100, 100}, 1e-3f));
    EXPECT_EQ(running(), 0u);
}

// A "to" step captures its start when it is reached, not when the sequence
// starts.
TEST_F(ActionFixture, SequenceStepStartsWhenReached)
{
    run(Sequence::create(DelayTime::create(1), MoveTo::create(1, {100, 0})));
    frame(0.5f);
    node->setPosition(50, 0);
    frame(0.5f);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
}

// "logo once, logo1 for ever, logo1 once more": the third step never runs.
TEST_F(ActionFixture, SequenceHoldsAtAStepThatNeverEnds)
{
    int ticks = 0;
    bool after = false;
    Action* logo = run(Sequence::create(MoveBy::create(1, {10, 0}),
                                        RepeatForever::create(Sequence::create(
                                            DelayTime::create(0.5f), CallFunc::create([&] { ++ticks; }))),
                                        CallFunc::create([&] { after = true; })));
    frames(10, 0.5f);   // 1 s for the move, then 4 s of the endless step
    EXPECT_EQ(ticks, 8);
    EXPECT_FALSE(after);
    EXPECT_FALSE(logo->isDone());
    EXPECT_EQ(running(), 1u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionFixture, EmptySequenceAndSpawnFinishAtOnce)
{
    run(Sequence::create(std::vector<FiniteTimeAction*>{}));
    run(Spawn::create(std::vector<FiniteTimeAction*>{}));
    frame(0.f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionFixture, SpawnRunsPartsTogetherUntilTheLongestEnds)
{
    run(Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5f), ScaleBy::create(0, 2)));
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_EQ(node->getOpacity(), 128);
    frame(0.25f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    frame(0.25f);
    EXPECT_EQ(running(), 1u);
    frame(0.25f);
    EXPECT_EQ(running(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionFixture, RepeatCountsRoundsAcrossFrames)
{
    int rounds = 0;
    run(Repeat::create(Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++rounds; })), 3));
    frame(0.7f);
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(node->getPositionX(), 14, 1e-3f);
    frame(0.7f);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(running(), 1u);
    frame(0.1f);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionFixture, RepeatOfInstantAndZeroRepeats)
{
    int calls = 0;
    run(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    run(Repeat::create(CallFunc::create([&] { calls += 100; }), 0));
    frame(0.f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(running(), 0u);
}

TEST_F(ActionFixture, RepeatForeverCarriesOvershootAndCallsInstantsOncePerFrame)
{
    run(RepeatForever::create(MoveBy::create(1, {10, 0})));
    int calls = 0;
    RefPtr<Node> other = Node::create();
    run(RepeatForever::create(CallFunc::create([&] { ++calls; })), other.get());
    frame(2.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    frames(2, 0.25f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(running(), 1u);
}

// A task "there and back, for ever", built the way the action scripts build
// it: sequence = (steps, then their reverse), repeated for ever.
TEST_F(ActionFixture, ThereAndBackForever)
{
    Sequence* steps = Sequence::create(MoveTo::create(1, {100, 0}), MoveTo::create(1, {100, 100}),
                                       Spawn::create(RotateTo::create(1, 90), ScaleTo::create(0.5f, 2)));
    run(RepeatForever::create(Sequence::create(steps, steps->reverse())));
    struct Expect {
        Vec2 position;
        float rotation;
        float scale;
    };
    // Each loop the last "to" reverse returns to where that loop started, so
    // a node moved between loops comes back to its new place.
    const Vec2 loopStarts[] = {{0, 0}, {10, 10}};
    for (const Vec2& start : loopStarts) {
        node->setPosition(start);
        const Expect timeline[] = {
            {{100, 0}, 0, 1}, {{100, 100}, 0, 1}, {{100, 100}, 90, 2},   // there
            {{100, 100}, 0, 1}, {{100, 0}, 0, 1}, {start, 0, 1},         // and back
        };
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("from " + std::to_string(start.x) + " second " + std::to_string(i + 1));
            frame(1.f);
            EXPECT_TRUE(node->getPosition().fuzzyEquals(timeline[i].position, 1e-3f));
            EXPECT_NEAR(node->getRotation(), timeline[i].rotation, 1e-3f);
            EXPECT_NEAR(node->getScale(), timeline[i].scale, 1e-5f);
        }
    }
    EXPECT_EQ(running(), 1u);
}

// The reverse of a spawn delays its shorter parts so that everything ends
// together, as it all started together.
TEST_F(ActionFixture, SpawnReverseAlignsTheEnds)
{
    Spawn* out = Spawn::create(MoveBy::create(1, {100, 0}), FadeOut::create(0.5f));
    run(Sequence::create(out, out->reverse()));
    frame(1.25f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 128);
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionFixture, ReverseOfSequenceAndRepeatRunsStepsBackwards)
{
    std::string order;
    Sequence* seq = Sequence::create(CallFunc::create([&] { order += 'a'; }), MoveBy::create(1, {10, 0}),
                                     CallFunc::create([&] { order += 'b'; }), Show::create());
    node->setVisible(false);
    run(Repeat::create(seq, 2)->reverse());
    frames(2, 1.f);
    EXPECT_EQ(order, "baba");
    EXPECT_NEAR(node->getPositionX(), -20, 1e-3f);
    EXPECT_FALSE(node->isVisible());   // the reverse of Show is Hide
}

// A clone runs on its own: two nodes driven by copies do not disturb each other.
TEST_F(ActionFixture, CloneOfACompositeIsIndependent)
{
    int calls = 0;
    Sequence* seq = Sequence::create(MoveTo::create(1, {100, 0}), CallFunc::create([&] { ++calls; }));
    RefPtr<Node> other = Node::create();
    other->setPosition(0, 100);
    run(seq);
    run(seq->clone(), other.get());
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    EXPECT_TRUE(other->getPosition().fuzzyEquals({50, 50}, 1e-3f));
    frame(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other->getPosition(), Vec2(100, 0));
}

TEST_F(ActionFixture, NullPartsAreLeftOut)
{
    setConsoleLogEnabled(false);
    run(Sequence::create(MoveBy::create(1, {10, 0}), static_cast<FiniteTimeAction*>(nullptr),
                         MoveBy::create(1, {10, 0})));
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    setConsoleLogEnabled(true);
    frames(2, 1.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
}

} // namespace
} // namespace engine::test
