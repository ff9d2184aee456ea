/*
 * Ties a gun on the owner to the playing time of a track. The track looks up the gun's row once,
 * and its state passes that row to the owner on play and uses its own serial to name the gun on
 * both start and stop.
 */
#include "Classes/CombineEffect/BulletEffectTrack.h"

#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

bool BulletEffectTrack::init(const TrackInfo& info)
{
    Track::init(info);
    m_beCfg = findRow([&] { return trackConfig().getBulletEffectCfg(info.resourceId); });
    if (m_beCfg == nullptr) {
        gameLog(LML_WARNING, "BulletEffectTrack::init, can not find the resource");
        return false;
    }
    return true;
}

TrackState* BulletEffectTrack::createTrackState(CombineEffectState* parent)
{
    return new BulletEffectTrackState(parent, this);
}

void BulletEffectTrackState::_play()
{
    TrackState::_play();
    auto* owner = dynamic_cast<DynamicSprite*>(getOwner());
    if (owner == nullptr || m_track->getBeCfg() == nullptr) return;
    owner->startFire(getSerial(), m_track->getBeCfg());
}

void BulletEffectTrackState::_stop()
{
    TrackState::_stop();
    // The row is not checked here, so a stop can reach the owner for a serial that never started
    // firing.
    if (auto* owner = dynamic_cast<DynamicSprite*>(getOwner())) owner->stopFire(getSerial());
}

} // namespace Zephra
