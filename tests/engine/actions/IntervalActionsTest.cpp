// End states, intermediate states and timing of the single actions, their
// reverses, zero durations and the easing curves.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"

namespace engine::test {
namespace {

using Probe = std::function<std::vector<float>(const Node*)>;

// These probes flatten one node property into a list of floats, so a point, a colour and a flag
// can all go through the same tables and the same expectNear.
std::vector<float> position(const Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<float> rotation(const Node* n) { return {n->getRotation()}; }
std::vector<float> rotationXY(const Node* n) { return {n->getRotationX(), n->getRotationY()}; }
std::vector<float> scale(const Node* n) { return {n->getScaleX(), n->getScaleY()}; }
std::vector<float> opacity(const Node* n) { return {static_cast<float>(n->getOpacity())}; }
std::vector<float> color(const Node* n)
{
    const Color3B c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
std::vector<float> visible(const Node* n) { return {n->isVisible() ? 1.f : 0.f}; }

// One row of the table: setup prepares the node before the action is added, probe reads back the
// property under test, and the two lists are its values after 0.5 s and 1 s. make is a factory, so
// every test builds its own action while it runs and the table itself holds none.
struct IntervalCase {
    std::string name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;   // every case lasts 1 s
    Probe probe;
    // Byte properties are expected already rounded: a fade from 255 to 0 is at 127.5 half way and
    // must read 128, since the tolerance is only 1e-3.
    std::vector<float> atHalf;
    std::vector<float> atEnd;
};

std::vector<IntervalCase> intervalCases()
{
    // The end point comes first, then the two control points. From (0, 0) the half-way x is (0 + 0
    // + 300 + 100) / 8 = 50 and y is (0 + 300 + 300 + 0) / 8 = 75. BezierBy offsets all of it by
    // the start, hence (60, 85) from (10, 10).
    const BezierConfig curve{{100, 0}, {0, 100}, {100, 100}};
    // Rows with an empty setup rely on a new node's defaults: scale 1, full opacity, white,
    // visible. Rotations are compared as stored, not modulo 360: from 350 to 30 the short way is
    // +40, so half way reads 370, yet the end state is the 30 that was asked for, not 390.
    // RotateBy keeps whole turns, 300 + 500 = 800. ScaleBy multiplies the start but moves there in
    // a straight line: 2 * 1.5 = 3, with 2.5 half way.
    return {
        {"MoveTo", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveTo::create(1, {110, -80}); },
         position, {60, -30}, {110, -80}},
        {"MoveBy", [](Node* n) { n->setPosition(10, 20); }, [] { return MoveBy::create(1, {100, 50}); },
         position, {60, 45}, {110, 70}},
        // Cubic Bézier at t = 0.5: (P0 + 3 C1 + 3 C2 + P3) / 8.
        {"BezierTo", [](Node* n) { n->setPosition(0, 0); }, [curve] { return BezierTo::create(1, curve); },
         position, {50, 75}, {100, 0}},
        {"BezierBy", [](Node* n) { n->setPosition(10, 10); }, [curve] { return BezierBy::create(1, curve); },
         position, {60, 85}, {110, 10}},
        {"RotateTo takes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 30); }, rotation, {370}, {30}},
        {"RotateTo anticlockwise", [](Node* n) { n->setRotation(90); }, [] { return RotateTo::create(1, -30); },
         rotation, {30}, {-30}},
        {"RotateBy accumulates past 360", [](Node* n) { n->setRotation(300); },
         [] { return RotateBy::create(1, 500); }, rotation, {550}, {800}},
        {"RotateBy x and y", [](Node* n) { n->setRotationY(10); }, [] { return RotateBy::create(1, 0, 180); },
         rotationXY, {0, 100}, {0, 190}},
        {"ScaleTo", [](Node* n) { n->setScale(0.5f); }, [] { return ScaleTo::create(1, 1.5f); }, scale,
         {1, 1}, {1.5f, 1.5f}},
        {"ScaleTo x and y", [](Node*) {}, [] { return ScaleTo::create(1, -1, 3); }, scale, {0, 2}, {-1, 3}},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 1.5f); }, scale, {2.5f, 2.5f},
         {3, 3}},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1); }, opacity, {128}, {255}},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1); }, opacity, {128}, {0}},
        {"FadeTo", [](Node* n) { n->setOpacity(100); }, [] { return FadeTo::create(1, 200); }, opacity, {150},
         {200}},
        {"TintTo", [](Node*) {}, [] { return TintTo::create(1, 0, 55, 255); }, color, {128, 155, 255},
         {0, 55, 255}},
        {"TintBy", [](Node* n) { n->setColor({100, 100, 100}); }, [] { return TintBy::create(1, 100, -100, 0); },
         color, {150, 50, 100}, {200, 0, 100}},
        // Channels wrap like bytes: 255 + 50 lands on 49.
        {"TintBy wraps", [](Node*) {}, [] { return TintBy::create(1, 50, 0, -10); }, color, {24, 255, 250},
         {49, 255, 245}},
        // Two blinks over 1 s: hidden in [0, .25), shown in [.25, .5), ...; shown at the end.
        {"Blink", [](Node*) {}, [] { return Blink::create(1, 2); }, visible, {0}, {1}},
        {"DelayTime", [](Node* n) { n->setPosition(5, 5); }, [] { return DelayTime::create(1); }, position, {5, 5},
         {5, 5}},
    };
}

// Joins the node and manager of the fixture with a table row, so each TEST_P below runs once per
// row on a new node.
class IntervalActions : public ActionFixture, public ::testing::WithParamInterface<IntervalCase> {};

// The label and index name the failing value, as many rows share this one helper.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* when)
{
    // Guards the indexing of expected below. A fatal failure here leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << when;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << " #" << i;
}

// Four steps of 0.25 s: unfinished after three (and half way after two),
// done with the exact end state after the fourth, and dropped by the manager.
TEST_P(IntervalActions, ReachEndStateOnTime)
{
    const IntervalCase& c = GetParam();
    c.setup(node.get());
    // The raw pointer is good only while the manager holds the action, so isDone() is asked after
    // the third frame and the pointer is left alone after the fourth, when the action has been
    // dropped. Steps of 0.25 s are exact in binary, so four of them add up to exactly 1 s.
    Action* action = run(c.make());
    frames(2, 0.25f);
    expectNear(c.probe(node.get()), c.atHalf, "half way");
    frame(0.25f);
    EXPECT_FALSE(action->isDone());
    EXPECT_EQ(running(), 1u);
    frame(0.25f);
    EXPECT_EQ(running(), 0u);
    expectNear(c.probe(node.get()), c.atEnd, "at the end");
}

// A second copy made by clone() behaves the same on a fresh node.
TEST_P(IntervalActions, CloneBehavesAlike)
{
    const IntervalCase& c = GetParam();
    RefPtr<Node> other = Node::create();
    c.setup(other.get());
    // Only the clone is handed to the manager. The RefPtr keeps the original alive through the
    // pool drains in frames(), so that it can still be examined at the end.
    RefPtr<Action> original = c.make();
    run(original->clone(), other.get());
    frames(2, 0.25f);
    expectNear(c.probe(other.get()), c.atHalf, "half way");
    frames(2, 0.25f);
    expectNear(c.probe(other.get()), c.atEnd, "at the end");
    // Running the copy must not have bound the original to a node.
    EXPECT_EQ(original->getTarget(), nullptr);
}

// gtest accepts only letters, digits and underscores in a parameter name, so "RotateBy x and y"
// becomes RotateBy_x_and_y. Row names must still differ from each other after this replacement.
INSTANTIATE_TEST_SUITE_P(All, IntervalActions, ::testing::ValuesIn(intervalCases()),
                         [](const ::testing::TestParamInfo<IntervalCase>& param) {
                             std::string name;
                             // isalnum is undefined for negative values, which a plain char may
                             // hold, hence the cast.
                             for (char ch : param.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A big step finishes an action at once, and an action with 0 s acts on its
// first step: "fade in at once".
TEST_F(ActionFixture, ZeroDurationsActOnTheFirstStep)
{
    // A new node is already opaque, so without this the check for 255 would pass even if the fade
    // did nothing.
    node->setOpacity(0);
    run(FadeIn::create(0));
    RefPtr<Node> mover = Node::create();
    run(MoveTo::create(0, {7, 8}), mover.get());
    RefPtr<Node> spinner = Node::create();
    run(RotateBy::create(0, 45), spinner.get());
    // Even a step of no length must finish these actions; progress worked out as elapsed /
    // duration would be 0 / 0 here.
    frame(0.f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(mover->getPosition(), Vec2(7, 8));
    EXPECT_FLOAT_EQ(spinner->getRotation(), 45);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(running(mover.get()), 0u);
}

TEST_F(ActionFixture, SixtyFramesOfASixtiethFinishOneSecond)
{
    // 1/60 has no exact float value, so sixty of them need not add up to exactly 1. The move must
    // still end on the sixtieth frame, neither one early nor one late.
    run(MoveBy::create(1, {60, 0}));
    frames(59, 1.f / 60.f);
    EXPECT_EQ(running(), 1u);
    frame(1.f / 60.f);
    EXPECT_EQ(running(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

// Reversing a "to" action plays back to where the original started, however
// the node was placed before.
TEST_F(ActionFixture, ReverseOfToActionsReturnsToTheStart)
{
    // make returns an ActionInterval here because the test also needs its reverse(). start is
    // expected after the way back, there after the way out.
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        std::function<ActionInterval*()> make;
        Probe probe;
        std::vector<float> start;
        std::vector<float> there;
    };
    // The starts are picked so that a guessed one would fail: 720 must come back as 720 and not 0,
    // uneven scales (2, 1) must come back from a uniform 0.5, and FadeIn must return to 40 rather
    // than to fully transparent.
    const std::vector<Case> cases = {
        {"MoveTo", [](Node* n) { n->setPosition(30, 40); }, [] { return MoveTo::create(1, {100, 0}); }, position,
         {30, 40}, {100, 0}},
        {"BezierTo", [](Node* n) { n->setPosition(30, 40); },
         [] { return BezierTo::create(1, {{100, 0}, {0, 200}, {50, 300}}); }, position, {30, 40}, {100, 0}},
        {"RotateTo", [](Node* n) { n->setRotation(720); }, [] { return RotateTo::create(1, 90); }, rotation, {720},
         {90}},
        {"ScaleTo", [](Node* n) { n->setScaleX(2); }, [] { return ScaleTo::create(1, 0.5f); }, scale, {2, 1},
         {0.5f, 0.5f}},
        {"FadeIn", [](Node* n) { n->setOpacity(40); }, [] { return FadeIn::create(1); }, opacity, {40}, {255}},
        {"TintTo", [](Node* n) { n->setColor({10, 20, 30}); }, [] { return TintTo::create(1, 200, 200, 200); },
         color, {10, 20, 30}, {200, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = Node::create();
        c.setup(n.get());
        ActionInterval* there = c.make();
        // The reverse is built before the forward action has run, when its start is not yet known.
        // It can only learn the start later, once the first step has begun on this node.
        run(Sequence::create(there, there->reverse()), n.get());
        frame(1.f);
        expectNear(c.probe(n.get()), c.there, "there");
        frame(1.f);
        expectNear(c.probe(n.get()), c.start, "back");
        EXPECT_EQ(running(n.get()), 0u);
    }
}

// A reverse whose original never ran has nowhere to return to: it stays put.
TEST_F(ActionFixture, ReverseOfUnstartedToActionStaysPut)
{
    // Neither the origin nor the target of the move, so a jump to either would show.
    node->setPosition(5, 6);
    run(MoveTo::create(1, {100, 100})->reverse());
    frame(1.f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
}

TEST_F(ActionFixture, ReverseOfByActionsUndoesThem)
{
    // No setup or expected values are needed: a "by" action is undone from any start, so one
    // common start is set below and probed.
    struct Case {
        const char* name;
        std::function<ActionInterval*()> make;
        Probe probe;
    };
    const std::vector<Case> cases = {
        {"MoveBy", [] { return MoveBy::create(1, {40, -20}); }, position},
        {"BezierBy", [] { return BezierBy::create(1, {{50, 0}, {0, 80}, {50, 80}}); }, position},
        {"RotateBy", [] { return RotateBy::create(1, 400); }, rotation},
        {"RotateBy x and y", [] { return RotateBy::create(1, 30, -200); }, rotationXY},
        {"ScaleBy", [] { return ScaleBy::create(1, 4, 0.5f); }, scale},
        {"TintBy", [] { return TintBy::create(1, 20, -10, 255); }, color},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n = Node::create();
        n->setPosition(10, 10);
        n->setRotation(10);
        n->setScale(2);
        // Each channel wraps on the way out and must wrap back: red 250 + 20 gives 14, green 3 -
        // 10 gives 249, blue 128 + 255 gives 127.
        n->setColor({250, 3, 128});
        const std::vector<float> start = c.probe(n.get());
        ActionInterval* there = c.make();
        run(Sequence::create(there, there->reverse()), n.get());
        frame(1.f);
        // Without this, an action that did nothing at all would pass the check for coming back.
        EXPECT_NE(c.probe(n.get()), start);
        frame(1.f);
        expectNear(c.probe(n.get()), start, "back");
    }
}

// The hurt flash: tint by a colour and back leaves a white sprite white.
TEST_F(ActionFixture, TintByAndReverseIsAnExactRoundTripFromWhite)
{
    // White plus this tint wraps to (254, 59, 59). The first frame is half way out, the second
    // reaches the full tint and the fourth ends the way back. The comparison is exact, as a
    // channel left one off would show up as a colour cast.
    TintBy* flash = TintBy::create(0.1f, 255, 60, 60);
    run(Sequence::create(flash, flash->reverse()));
    frame(0.05f);
    EXPECT_NE(node->getColor(), Color3B::white());
    frames(3, 0.05f);
    EXPECT_EQ(node->getColor(), Color3B::white());
}

TEST_F(ActionFixture, BlinkRestoresVisibilityWhenStoppedEarly)
{
    // Four blinks in 1 s take 0.25 s each, hidden for the first half, so 0.05 s falls in a hidden
    // phase.
    Action* blink = run(Blink::create(1, 4));
    frame(0.05f);
    EXPECT_FALSE(node->isVisible());
    manager->removeAction(blink);
    // Checked without another frame: the removal itself has to put the visibility back.
    EXPECT_TRUE(node->isVisible());

    // Blink restores what it found, not simply "shown": a node hidden before is hidden again at
    // the end.
    node->setVisible(false);
    run(Blink::create(1, 4));
    frames(4, 0.25f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionFixture, EaseCurvesAtSomePoints)
{
    struct Point {
        float t;
        float easeOut3;
        float expoInOut;
    };
    // With rate 3, ease-out is the cube root of t. The exponential curve is 0.5 * 2^(10 * (2t -
    // 1)) up to the middle and its mirror image after it: t = 0.125 gives the exponent -7.5. At t
    // = 0 that formula would leave about 0.0005, more than the tolerance, so both ends have to be
    // exact.
    const Point points[] = {
        {0.f, 0.f, 0.f},
        {0.125f, 0.5f, 0.5f * std::pow(2.f, -7.5f)},
        {0.25f, std::cbrt(0.25f), 0.5f * std::pow(2.f, -5.f)},
        {0.5f, std::cbrt(0.5f), 0.5f},
        {0.75f, std::cbrt(0.75f), 1.f - 0.5f * std::pow(2.f, -5.f)},
        {1.f, 1.f, 1.f},
    };
    // ease() is called directly, so the wrapped delay only fills the argument. No frame runs in
    // this test, so the pool is not drained while these raw pointers are in use.
    EaseOut* out = EaseOut::create(DelayTime::create(1), 3);
    EaseExponentialInOut* expo = EaseExponentialInOut::create(DelayTime::create(1));
    for (const Point& p : points) {
        EXPECT_NEAR(out->ease(p.t), p.easeOut3, 1e-5f) << p.t;
        EXPECT_NEAR(expo->ease(p.t), p.expoInOut, 1e-5f) << p.t;
    }
}

TEST_F(ActionFixture, EasedMoveFollowsTheCurveAndEndsExactly)
{
    run(EaseOut::create(MoveTo::create(1, {100, 0}), 3));
    // The cube root of 0.125 is 0.5, so an eighth of the time already covers half the way.
    frame(0.125f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    frame(0.875f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);

    RefPtr<Node> banner = Node::create();
    banner->setScale(0);
    // Progress is relative to the duration: 0.125 s of 0.5 s is t = 0.25. Scaling from 0 to 1
    // makes the scale equal to the eased value, 0.5 * 2^-5 = 0.015625.
    run(EaseExponentialInOut::create(ScaleTo::create(0.5f, 1)), banner.get());
    frame(0.125f);
    EXPECT_NEAR(banner->getScale(), 0.5f * std::pow(2.f, -5.f), 1e-5f);
    frame(0.375f);
    EXPECT_FLOAT_EQ(banner->getScale(), 1);
}

// Played backwards, an eased move retraces the original frame by frame.
TEST_F(ActionFixture, ReverseOfEaseOutMirrorsTheCurve)
{
    // The curve has to be mirrored along with the move. A quarter of the way back must match t =
    // 0.75 of the way out, about 90.9; undoing the move with a plain ease-out would already be at
    // about 37.
    EaseOut* there = EaseOut::create(MoveBy::create(1, {100, 0}), 3);
    run(Sequence::create(there, there->reverse()));
    std::vector<float> forward;
    std::vector<float> backward;
    for (int i = 0; i < 8; ++i) {
        frame(0.25f);
        (i < 4 ? forward : backward).push_back(node->getPositionX());
    }
    // Frames of the way back match the way there in the opposite order.
    EXPECT_NEAR(backward[0], forward[2], 1e-3f);
    EXPECT_NEAR(backward[1], forward[1], 1e-3f);
    EXPECT_NEAR(backward[2], forward[0], 1e-3f);
    // The start was not sampled on the way out, so the last frame is compared with 0 directly.
    EXPECT_NEAR(backward[3], 0, 1e-3f);
}

TEST_F(ActionFixture, EaseRejectsAnEndlessAction)
{
    setConsoleLogEnabled(false);
    // An endless action has no duration to map on to a curve from 0 to 1. The types allow the
    // call, so it is refused at run time with null.
    EXPECT_EQ(EaseOut::create(RepeatForever::create(DelayTime::create(1)), 2), nullptr);
    setConsoleLogEnabled(true);
}

} // namespace
} // namespace engine::test
