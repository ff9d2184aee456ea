/*
 * Runs an action task on the skill's owner for as long as the track plays. The track keeps the
 * task id from its row, and its state builds the action on play and stops it by tag.
 */
#include "Classes/CombineEffect/ActionTaskTrack.h"

#include <exception>

#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace Zephra {

bool ActionTaskTrack::init(const TrackInfo& info)
{
    Track::init(info);
    m_taskId = info.resourceId;
    return true;
}

TrackState* ActionTaskTrack::createTrackState(CombineEffectState* parent)
{
    return new ActionTaskTrackState(parent, this);
}

void ActionTaskTrackState::_play()
{
    TrackState::_play();
    engine::Node* owner = getOwner();
    const int taskId = m_track->getActionTaskID();
    if (owner == nullptr || taskId < 1) return;
    engine::ActionInterval* task = nullptr;
    // A task that cannot be built is logged and leaves the pointer null, so the rest of the skill
    // goes on.
    try {
        task = trackConfig().GetTask(taskId, owner->getPosition());
    } catch (const std::exception& error) {
        gameLog(LML_WARNING, "ActionTaskTrack: task %d cannot be built: %s", taskId, error.what());
    }
    if (task == nullptr) return;
    // The state keeps no pointer to the action; this tag is how _stop finds it.
    task->setTag(ActionTaskTrack::kActionTag);
    owner->runAction(task);
}

void ActionTaskTrackState::_stop()
{
    TrackState::_stop();
    if (engine::Node* owner = getOwner()) owner->stopActionByTag(ActionTaskTrack::kActionTag);
}

} // namespace Zephra
