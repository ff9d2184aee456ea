#pragma once
// Effect track: while it plays, a node of an Effect.csv row sits on the
// owner (z-order -42, the state's serial as tag), at the middle of the
// owner's picture plus the row's offset, scaled by the row's scale:
//   1 a picture, 2 a frame animation (".plist", the row's repeat and speed),
//   3 a particle system, 4 a motion streak (fade 1, segment 1, the row's
//   width, yellow, the row's texture) — the streak goes to the owner's parent
//   at the owner's position plus that point, and becomes the owner's user
//   object (a missile moves its trail with it).
// Another type shows nothing (logged once per row). The end removes the node.
#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"
#include "Classes/Config/EffectLoader.h"
#include "Classes/Scene/GameLayer/CreaturePara.h"

namespace Zephra {

class EffectTrack : public Track {
public:
    static constexpr int kZOrder = -42;

    using Track::Track;
    bool init(const TrackInfo& info) override;
    TrackState* createTrackState(CombineEffectState* parent) override;
    const EffectCfg* getEffectCfg() const { return m_cfg; }
    // The frame-animation parameter of a type-2 row.
    const AnimaionPara& getPara() const { return m_para; }

private:
    const EffectCfg* m_cfg = nullptr;
    AnimaionPara m_para;
};

class EffectTrackState : public TrackStateOf<EffectTrack> {
public:
    using TrackStateOf::TrackStateOf;

protected:
    void _play() override;
    void _stop() override;
};

} // namespace Zephra
