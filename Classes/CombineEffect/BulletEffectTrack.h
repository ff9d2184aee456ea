#pragma once
// Bullet-effect track: a gun (BullestEffect.csv row) fires exactly while the
// track plays — the owner's startFire / stopFire under the state's serial, so
// two tracks of the same row run two independent guns.
#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"
#include "Classes/Config/BulletEffectLoader.h"

namespace Zephra {

class BulletEffectTrack : public Track {
public:
    using Track::Track;
    bool init(const TrackInfo& info) override;
    TrackState* createTrackState(CombineEffectState* parent) override;
    const beCfg* getBeCfg() const { return m_beCfg; }

private:
    const beCfg* m_beCfg = nullptr;
};

class BulletEffectTrackState : public TrackStateOf<BulletEffectTrack> {
public:
    using TrackStateOf::TrackStateOf;

protected:
    void _play() override;
    void _stop() override;
};

} // namespace Zephra
