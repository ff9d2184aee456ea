#pragma once
// Animation track: while it plays the owner runs an animation of its
// skeleton (Animation.csv row); when it ends, the owner stops it and, when
// the row names a next animation, switches to that one (which keeps running
// after the track). The switch also happens when the skill is stopped during
// the delay.
#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"
#include "Classes/Config/AnimationLoader.h"
#include "Classes/Scene/GameLayer/CreaturePara.h"

namespace Zephra {

class AnimationTrack : public Track {
public:
    using Track::Track;
    bool init(const TrackInfo& info) override;
    TrackState* createTrackState(CombineEffectState* parent) override;

    const AniCfg* getAniCfg() const { return m_aniCfg; }
    const AniCfg* getNextAniCfg() const { return m_nextAniCfg; }
    // The parameters built from the rows (speed 0 or less read as 1.0).
    const AnimaionPara& getPara() const { return m_para; }
    const AnimaionPara& getNextPara() const { return m_nextPara; }

private:
    const AniCfg* m_aniCfg = nullptr;
    const AniCfg* m_nextAniCfg = nullptr;
    AnimaionPara m_para;
    AnimaionPara m_nextPara;
};

class AnimationTrackState : public TrackStateOf<AnimationTrack> {
public:
    using TrackStateOf::TrackStateOf;

protected:
    void _play() override;
    void _stop() override;
};

// The animation parameter of a row; a speed of 0 or less is read as 1.0
// with a warning naming `who` and the row id.
AnimaionPara animationParaFromRow(const AniCfg& row, const char* who);

} // namespace Zephra
