#pragma once
// Bomb track: a bomb of Bomb.csv while the track plays, by the row's type;
// its power is always the owner's getPower().
//   1 line bomb   a LineBombSprite on the owner, at its centre
//   2 area bomb   a BombSprite on the parent, at the bomb rectangle's centre
//   3 full screen the area bomb, then "event_full_screen_bomb" with the damage
//                 int(power * damage% / 100 + power * strengthen value 3)
//   4 shield      a BombSprite on the owner, which is invincible meanwhile
//   6 scan bomb   a ScanBomb on the parent, owned by the state
// The end removes what was added (by the state's serial tag); the shield's
// end clears the owner's invincibility even when it never played.
#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"
#include "Classes/Config/BombLoader.h"
#include "engine/base/RefPtr.h"

namespace Zephra {

class ScanBomb;

class BombTrack : public Track {
public:
    static constexpr int kZOrder = -36;

    using Track::Track;
    bool init(const TrackInfo& info) override;
    TrackState* createTrackState(CombineEffectState* parent) override;
    const bbCfg* getBombCfg() const { return m_cfg; }

private:
    const bbCfg* m_cfg = nullptr;
};

class BombTrackState : public TrackStateOf<BombTrack> {
public:
    BombTrackState(CombineEffectState* parent, BombTrack* track);
    ~BombTrackState() override;
    ScanBomb* getScanBomb() const;

protected:
    void _play() override;
    void _stop() override;

private:
    engine::RefPtr<engine::Ref> m_scan;   // the ScanBomb of type 6 while it plays
};

} // namespace Zephra
