#pragma once
// Monster-trigger track: when it plays, the battle layer (the owner's
// parent) releases every still-pending spawn point named by the
// MonsterTrigger.csv row. Released points are gone, so a second play
// releases nothing.
#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"
#include "Classes/Config/MonsterTriggerLoader.h"

namespace Zephra {

class MonsterTriggerTrack : public Track {
public:
    using Track::Track;
    bool init(const TrackInfo& info) override;
    TrackState* createTrackState(CombineEffectState* parent) override;
    const mtriCfg* getMonsterTriggerCfg() const { return m_cfg; }

private:
    const mtriCfg* m_cfg = nullptr;
};

class MonsterTriggerTrackState : public TrackStateOf<MonsterTriggerTrack> {
public:
    using TrackStateOf::TrackStateOf;

protected:
    void _play() override;
};

} // namespace Zephra
