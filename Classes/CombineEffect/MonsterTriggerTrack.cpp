/*
 * Lets a skill release monsters: init looks up the trigger row, and _play passes that row's name
 * to the battle layer. There is no _stop here, so the end of the track takes nothing back.
 */
#include "Classes/CombineEffect/MonsterTriggerTrack.h"

#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

bool MonsterTriggerTrack::init(const TrackInfo& info)
{
    Track::init(info);
    m_cfg = findRow([&] { return trackConfig().getMonsterTriggerCfg(info.resourceId); });
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "MonsterTriggerTrack::init, faild");
        return false;
    }
    return true;
}

TrackState* MonsterTriggerTrack::createTrackState(CombineEffectState* parent)
{
    return new MonsterTriggerTrackState(parent, this);
}

void MonsterTriggerTrackState::_play()
{
    TrackState::_play();
    auto* layer = dynamic_cast<GameLayer*>(getOwnerParent());
    // The cast gives null when the owner has no parent or the parent is not a GameLayer. The row
    // is null after a failed init.
    if (layer == nullptr || m_track->getMonsterTriggerCfg() == nullptr) return;
    layer->triggerMonsterTeamInMap(m_track->getMonsterTriggerCfg()->name);
}

} // namespace Zephra
