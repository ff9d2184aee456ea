#pragma once
// The action scripts: actions ("ActionsConfig.xml"), steps ("ActionStep.csv")
// and tasks ("ActionTask.csv"), and the engine actions built from them.
//
// GetTask(id, origin) builds a fresh action for a task, placed relative to
// where the unit stands: when the first action built for the task is a
// Bézier, the offset origin − its start point moves that curve and every
// later point of the task onto the unit. Every task starts from offset
// (0, 0), so a task that starts with a move or a rotation uses its points as
// drawn, whatever task was built before it.
//
// Shape of the result: a step is a Sequence (mode 1) or a Spawn (mode 2) of
// its actions, each wrapped in a Repeat when its LoopTimes is above 0; a task
// is a Sequence of its steps, followed by its reverse when back-and-forth is
// 1, then wrapped in RepeatForever (repeat 0) or Repeat (repeat n > 1).
//
// Lookups of missing steps or tasks raise ItemIdentityException; a step that
// names a missing action, a step of an unknown mode and a negative repeat
// count raise it too. Every built action is autoreleased.
#include <map>

#include "Classes/Config/ActionStepLoader.h"
#include "Classes/Config/ActionTaskLoader.h"
#include "Classes/Config/ActionsParser.h"
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace Zephra {

class CActionConfigMgr : public CActionSteploader {
public:
    // Parses "ActionsConfig.xml" (FileNotFoundException "Failed to load
    // ActionsConfig.xml." when it cannot be read or parsed), then loads the
    // step and task tables.
    bool LoadConfig() override;

    // A new action for the action id; null when absent.
    engine::FiniteTimeAction* GetAction(int actionId);
    engine::FiniteTimeAction* GetStep(int stepId);
    engine::ActionInterval* GetTask(int taskId, const engine::Vec2& origin);

    const CActionTaskloader& getTaskLoader() const { return m_taskLoader; }
    const std::map<int, SActionHeader>& getActions() const { return m_actions; }
    std::size_t getActionCount() const { return m_actions.size(); }

private:
    engine::FiniteTimeAction* CreateAction(const SActionHeader& header);

    CActionTaskloader m_taskLoader;
    std::map<int, SActionHeader> m_actions;
    engine::Vec2 m_origin;
    engine::Vec2 m_offset;
    bool m_firstAction = false;
};

} // namespace Zephra
