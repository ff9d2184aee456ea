// Action scripts: "ActionsConfig.xml", the step and task tables of the
// fixture folder, and the engine actions GetTask builds from them.
#include "Classes/Config/ActionConfigMgr.h"

#include <gtest/gtest.h>

#include "Classes/Config/Exception.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/config/TableFixture.h"

using namespace Zephra;

namespace {

class ActionConfigMgrTest : public ztest::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        ASSERT_TRUE(m_actions.LoadConfig());
    }

    // Runs the action on a fresh node standing at `from` for `seconds`, in
    // steps of 1/40 s; returns the node.
    engine::RefPtr<engine::Node> run(engine::Action* action, const engine::Vec2& from, float seconds)
    {
        engine::RefPtr<engine::Node> node = engine::Node::create();
        node->setPosition(from);
        // Held in a member because tests go on stepping the action and asking isDone() after run()
        // returns. The next run() replaces it, so an earlier action must not be used after that.
        m_running = action;
        action->startWithTarget(node.get());
        // Adding 0.5 rounds to the nearest whole step instead of cutting down: 0.5 s gives 20.5
        // and so 20 steps, 2 s gives 80.
        const int frames = static_cast<int>(seconds * 40.f + 0.5f);
        for (int i = 0; i < frames && !action->isDone(); ++i) action->step(1.f / 40.f);
        return node;
    }

    CActionConfigMgr m_actions;
    engine::RefPtr<engine::Action> m_running;
};

// Positions come from many small float steps, so exact equality would be too strict; 0.01 is the
// drift allowed on each axis.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

} // namespace

TEST_F(ActionConfigMgrTest, ReadsTheThreeTablesAndDropsInvalidActions)
{
    // Action 4 is dropped at load, so it is not in the count, and looking it up gives null rather
    // than a blank action.
    EXPECT_EQ(m_actions.getActionCount(), 4u);
    EXPECT_EQ(m_actions.GetAction(4), nullptr); // Type 7
    EXPECT_TRUE(logged("startElement : Invalid action type."));
    EXPECT_EQ(m_actions.getRecordCount(), 6u);
    EXPECT_EQ(m_actions.getTaskLoader().getRecordCount(), 7u);
    const SActionHeader& curve = m_actions.getActions().at(1);
    EXPECT_EQ(curve.controlPoint2, engine::Vec2(300, 200));
    EXPECT_EQ(curve.desPoint, engine::Vec2(0, 0)); // a move's point inside a Bézier is ignored
    EXPECT_FLOAT_EQ(m_actions.getActions().at(2).angle, 0.f);
    EXPECT_EQ(m_actions.getActions().at(5).loopTimes, 2);
}

TEST_F(ActionConfigMgrTest, BezierPathsStartWhereTheUnitStands)
{
    // Start point (100, 500) built at (300, 700): everything moves by (200, 200).
    engine::ActionInterval* task = m_actions.GetTask(1, {300, 700});
    ASSERT_NE(task, nullptr);
    EXPECT_FLOAT_EQ(task->getDuration(), 2.f);
    auto node = run(task, {300, 700}, 2.f);
    EXPECT_TRUE(task->isDone());
    // The script's own end point is (300, 100); shifted by (200, 200) it becomes (500, 300).
    expectNear(node->getPosition(), {500, 300});
}

TEST_F(ActionConfigMgrTest, MoveFirstTasksDoNotInheritThePreviousOffset)
{
    engine::ActionInterval* plain = m_actions.GetTask(5, {0, 0});
    EXPECT_FLOAT_EQ(plain->getDuration(), 2.f); // LoopTimes 2
    auto before = run(plain, {0, 0}, 3.f);
    expectNear(before->getPosition(), {50, 60});

    // Both tasks come from the same manager, so an offset kept from this one would shift the move
    // built next and it would miss (50, 60).
    m_actions.GetTask(1, {300, 700});           // a Bézier task moved by (200, 200)
    engine::ActionInterval* again = m_actions.GetTask(5, {0, 0});
    auto after = run(again, {0, 0}, 3.f);
    expectNear(after->getPosition(), {50, 60}); // the same path as before
}

TEST_F(ActionConfigMgrTest, SpawnStepsMoveAndTurnTogetherForEver)
{
    engine::ActionInterval* task = m_actions.GetTask(2, {0, 0});
    ASSERT_NE(dynamic_cast<engine::RepeatForever*>(task), nullptr);
    auto node = run(task, {0, 0}, 0.5f);
    EXPECT_NEAR(node->getRotation(), 90.f, 0.01f);   // the rotate part is done
    // The move covers 240 units in one second, so a step of 1/40 s is 6 units and the 0.5
    // tolerance still catches one step too many or too few.
    EXPECT_NEAR(node->getPositionX(), 120.f, 0.5f);  // halfway to (240, 0)
    for (int i = 0; i < 400; ++i) task->step(1.f / 40.f);
    EXPECT_FALSE(task->isDone());
}

TEST_F(ActionConfigMgrTest, ThereAndBackRepeats)
{
    // Step 2 (move to (240, 0) and turn to 90 together), then back, twice over.
    engine::ActionInterval* task = m_actions.GetTask(3, {0, 0});
    ASSERT_NE(dynamic_cast<engine::Repeat*>(task), nullptr);
    // Two rounds of one second there and one second back make 4.
    EXPECT_FLOAT_EQ(task->getDuration(), 4.f);
    // The task was built for (0, 0) but the node starts at (10, 10): the way back must lead to
    // where the node really stood.
    auto node = run(task, {10, 10}, 1.f);
    expectNear(node->getPosition(), {240, 0});
    EXPECT_NEAR(node->getRotation(), 90.f, 0.01f);
    for (int i = 0; i < 40; ++i) task->step(1.f / 40.f); // at 2 s: back home once
    expectNear(node->getPosition(), {10, 10});
    EXPECT_NEAR(node->getRotation(), 0.f, 0.01f);
    for (int i = 0; i < 40; ++i) task->step(1.f / 40.f);
    expectNear(node->getPosition(), {240, 0}); // there again
    // The last leg needs about 40 steps. The limit of 80 leaves room for float rounding to add a
    // step, yet keeps a task that never ends from hanging the test.
    for (int i = 0; i < 80 && !task->isDone(); ++i) task->step(1.f / 40.f);
    EXPECT_TRUE(task->isDone());
    expectNear(node->getPosition(), {10, 10});
}

TEST_F(ActionConfigMgrTest, BrokenScriptsRaise)
{
    struct Case {
        const char* description;
        const char* source;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"Task repeat times is invalid.", "CActionConfigMgr::GetTask", [&] { m_actions.GetTask(4, {}); }},
        {"Failed to get step.", "CActionConfigMgr::GetStep", [&] { m_actions.GetTask(6, {}); }},
        {"Failed to get step.", "CActionConfigMgr::GetStep", [&] { m_actions.GetStep(4); }},
        {"CGameloader::getActionStepCfg: specified lvl doesn't exist!", "SActionStepCfg::getActionStepCfg",
         [&] { m_actions.GetTask(7, {}); }},
        {"CGameloader::getActionTaskCfg: specified lvl doesn't exist!", "SActionTaskCfg::getActionTaskCfg",
         [&] { m_actions.GetTask(99, {}); }},
    };
    // The cases share one manager, so each raise must leave it usable for the next case and for
    // GetStep(6) at the end.
    for (const Case& c : cases) {
        EXPECT_RAISES(c.build(), ItemIdentityException, {
            EXPECT_EQ(e.getDescription(), c.description);
            EXPECT_EQ(e.getSource(), c.source);
        });
    }
    // The two "Failed to get step." cases raise the same text, so the log is what tells the
    // missing action 99 from the unknown step mode 3.
    EXPECT_TRUE(logged("GetTask : Task repeat times is invalid. -1!"));
    EXPECT_TRUE(logged("GetStep : Failed to get action by 99!"));
    EXPECT_TRUE(logged("GetStep : Invalid step mode 3!"));
    // An empty step is a step that does nothing.
    engine::FiniteTimeAction* empty = m_actions.GetStep(6);
    ASSERT_NE(empty, nullptr);
    EXPECT_FLOAT_EQ(empty->getDuration(), 0.f);
}

TEST_F(ActionConfigMgrTest, LaterActionsOfAnIdReplaceEarlierOnes)
{
    CActionsParser actions;
    engine::SaxParser parser(&actions);
    ASSERT_TRUE(parser.parseString("<A><Action ID='1' Type='3' Duration='1'><angle V='10'/></Action>"
                                   "<Action ID='1' Type='2' Duration='nan'><desPoint X='5' Y='inf'/></Action>"
                                   "<angle V='99'/></A>"));
    // The repeated ID leaves one entry holding the second element's values. The loose angle
    // outside an Action adds no entry, and Y='inf' becomes 0 just as the nan duration does.
    ASSERT_EQ(actions.getActions().size(), 1u);
    const SActionHeader& header = actions.getActions().at(1);
    EXPECT_EQ(header.type, 2);
    EXPECT_EQ(header.duration, 0.f); // not a number: 0
    EXPECT_EQ(header.desPoint, engine::Vec2(5, 0));
}

TEST_F(ActionConfigMgrTest, MissingScriptFileIsFileNotFound)
{
    useScratchFolder();
    // The fixture's manager already loaded its scripts in SetUp, so a second one is made to load
    // from the scratch folder.
    CActionConfigMgr actions;
    EXPECT_RAISES(actions.LoadConfig(), FileNotFoundException, {
        // The game's words, then the parser's line and cause.
        EXPECT_EQ(e.getDescription(), "Failed to load ActionsConfig.xml. ActionsConfig.xml:0: cannot read the file");
        EXPECT_EQ(e.getSource(), "CActionConfigMgr::LoadConfig");
    });
    EXPECT_TRUE(logged("LoadConfig : Failed to load ActionsConfig.xml!"));
}
