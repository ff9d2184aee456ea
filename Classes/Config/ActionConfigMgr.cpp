/*
 * Turns the scripted ids of tasks, steps and actions into engine actions. GetTask looks up a task
 * and calls GetStep for each step, which calls GetAction for each action, which has CreateAction
 * build it; the results are then nested from the inside out. The placement of a task travels in
 * member variables rather than arguments, so GetTask must set them before it builds anything.
 * LoadConfig has to run first, or the lookups find no data.
 */
#include "Classes/Config/ActionConfigMgr.h"

#include <vector>

#include "Classes/Config/Exception.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
// Being noreturn, this lets GetStep end on a call to it without a return value.
[[noreturn]] void failStep(const char* source)
{
    ZEPHRA_EXCEPT(ItemIdentityException, "Failed to get step.", source);
}
} // namespace

bool CActionConfigMgr::LoadConfig()
{
    CActionsParser actions;
    engine::SaxParser parser(&actions);
    if (!parser.parse("ActionsConfig.xml")) {
        gameLog(LML_INFO, "%s : %s", "LoadConfig", "Failed to load ActionsConfig.xml!");
        if (!parser.getError().empty()) gameLog(LML_INFO, "%s", parser.getError().c_str());
        // The game's own exception, with the parser's line and cause.
        ZEPHRA_EXCEPT(FileNotFoundException,
                      "Failed to load ActionsConfig.xml." +
                          (parser.getError().empty() ? std::string() : " " + parser.getError()),
                      "CActionConfigMgr::LoadConfig");
    }
    // Swapped in only after a successful parse, so a failed load leaves the earlier actions in
    // place. The old map goes to the local parser and dies with it.
    m_actions.swap(actions.getActions());
    // The base class is named because this method overrides LoadConfig; an unqualified call would
    // recurse forever.
    CActionSteploader::LoadConfig();
    m_taskLoader.LoadConfig();
    return true;
}

engine::FiniteTimeAction* CActionConfigMgr::CreateAction(const SActionHeader& header)
{
    engine::FiniteTimeAction* action = nullptr;
    switch (header.type) {
    case 1: {
        // Example: with the unit at (200, 600) and a start point of (100, 500), the offset is
        // (100, 100), so an end point of (300, 100) becomes (400, 200).
        if (m_firstAction) m_offset = m_origin - header.startPoint;
        engine::BezierConfig config;
        config.endPosition = header.endPoint + m_offset;
        config.controlPoint1 = header.controlPoint1 + m_offset;
        config.controlPoint2 = header.controlPoint2 + m_offset;
        action = engine::BezierTo::create(header.duration, config);
        break;
    }
    case 2:
        action = engine::MoveTo::create(header.duration, header.desPoint + m_offset);
        break;
    case 3:
        action = engine::RotateTo::create(header.duration, header.angle);
        break;
    default:
        return nullptr;
    }
    // Cleared by whichever kind is built first, so a curve that follows a move or a rotation keeps
    // the current offset. An unknown type returns earlier and leaves the flag set.
    m_firstAction = false;
    if (action != nullptr && header.loopTimes > 0) {
        action = engine::Repeat::create(action, static_cast<unsigned>(header.loopTimes));
    }
    return action;
}

engine::FiniteTimeAction* CActionConfigMgr::GetAction(int actionId)
{
    auto it = m_actions.find(actionId);
    if (it == m_actions.end()) return nullptr;
    // Called outside GetTask, this still applies the offset left by the last task built.
    return CreateAction(it->second);
}

engine::FiniteTimeAction* CActionConfigMgr::GetStep(int stepId)
{
    // A missing step raises inside the lookup, so the pointer is used without a null check.
    const SActionStepCfg* step = getActionStepCfg(stepId);
    std::vector<engine::FiniteTimeAction*> actions;
    actions.reserve(step->actionIds.size());
    for (int actionId : step->actionIds) {
        engine::FiniteTimeAction* action = GetAction(actionId);
        if (action == nullptr) {
            gameLog(LML_INFO, "%s : Failed to get action by %d!", "GetStep", actionId);
            failStep("CActionConfigMgr::GetStep");
        }
        actions.push_back(action);
    }
    if (step->mode == 1) return engine::Sequence::create(actions);
    if (step->mode == 2) return engine::Spawn::create(actions);
    gameLog(LML_INFO, "%s : Invalid step mode %d!", "GetStep", step->mode);
    failStep("CActionConfigMgr::GetStep");
}

engine::ActionInterval* CActionConfigMgr::GetTask(int taskId, const engine::Vec2& origin)
{
    const SActionTaskCfg* task = m_taskLoader.getActionTaskCfg(taskId);
    // These three must be set before the first GetStep call, since CreateAction reads them while
    // the steps are being built.
    m_origin = origin;
    m_offset = engine::Vec2();
    m_firstAction = true;
    std::vector<engine::FiniteTimeAction*> steps;
    steps.reserve(task->stepIds.size());
    for (int stepId : task->stepIds) {
        engine::FiniteTimeAction* step = GetStep(stepId);
        // GetStep raises by itself for a missing action or an unknown mode, so a null here can
        // only come from creating the Sequence or Spawn.
        if (step == nullptr) {
            gameLog(LML_INFO, "%s : Failed to get step by %d!", "GetTask", stepId);
            failStep("CActionConfigMgr::GetTask");
        }
        steps.push_back(step);
    }
    engine::ActionInterval* sequence = engine::Sequence::create(steps);
    // Joined before the repeat is applied, so a repeat count of 3 gives three trips out and three
    // back.
    if (task->backAndForth == 1) sequence = engine::Sequence::create(sequence, sequence->reverse());
    // Negative counts are refused before the cast to unsigned below, which would turn -1 into a
    // huge count. A count of 1 passes every test and returns the bare sequence.
    if (task->repeatTimes < 0) {
        gameLog(LML_INFO, "%s : Task repeat times is invalid. %d!", "GetTask", task->repeatTimes);
        ZEPHRA_EXCEPT(ItemIdentityException, "Task repeat times is invalid.", "CActionConfigMgr::GetTask");
    }
    if (task->repeatTimes == 0) return engine::RepeatForever::create(sequence);
    if (task->repeatTimes > 1) return engine::Repeat::create(sequence, static_cast<unsigned>(task->repeatTimes));
    return sequence;
}

} // namespace Zephra
