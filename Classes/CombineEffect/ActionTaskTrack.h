#pragma once
// Action-task track: while it plays the owner flies an action task of
// ActionTask.csv, built where the owner stands when the track starts (action
// tag 10000); the end of the track stops it. Task ids below 1 do nothing.
#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"

namespace Zephra {

class ActionTaskTrack : public Track {
public:
    static constexpr int kActionTag = 10000;

    using Track::Track;
    bool init(const TrackInfo& info) override;
    TrackState* createTrackState(CombineEffectState* parent) override;
    int getActionTaskID() const { return m_taskId; }

private:
    int m_taskId = 0;
};

class ActionTaskTrackState : public TrackStateOf<ActionTaskTrack> {
public:
    using TrackStateOf::TrackStateOf;

protected:
    void _play() override;
    void _stop() override;
};

} // namespace Zephra
