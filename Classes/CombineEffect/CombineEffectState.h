#pragma once
// CombineEffectState: one use of a skill on one unit — a share of the skill's
// resource (keeping it alive) and one TrackState per track, in track order,
// all created with the state.
//
// reset/start/update/stop reach every track state in order. canClose() when
// every track state can close (a state with no tracks can close at once);
// isPlaying() when any plays. Owned by CombineEffectStateManager.
#include <vector>

#include "Classes/CombineEffect/CombineEffectParameter.h"
#include "Classes/CombineEffect/CombineEffectResource.h"

namespace Zephra {

class TrackState;

class CombineEffectState {
public:
    explicit CombineEffectState(CombineEffectResourcePtr resource);
    virtual ~CombineEffectState();
    CombineEffectState(const CombineEffectState&) = delete;
    CombineEffectState& operator=(const CombineEffectState&) = delete;

    void setCombineEffectParameter(const CombineEffectParameter& parameter) { m_parameter = parameter; }
    const CombineEffectParameter& getCombineEffectParameter() const { return m_parameter; }
    const CombineEffectResourcePtr& getResource() const { return m_resource; }
    const std::vector<TrackState*>& getTrackStates() const { return m_trackStates; }

    void reset();
    void start();
    void update(float dt);
    void stop();
    bool canClose() const;
    bool isPlaying() const;

private:
    CombineEffectResourcePtr m_resource;
    std::vector<TrackState*> m_trackStates;   // owned
    CombineEffectParameter m_parameter;
};

} // namespace Zephra
