#pragma once
// TrackState: one track running on one unit, inside a CombineEffectState.
//
// Timeline (update(dt)): nothing while the track is disabled or the state is
// not initialised (start() initialises it when the track is enabled); the
// elapsed time grows by dt; inside the delay it waits; then _play() once;
// a track of length 0 or less plays until stop(); otherwise once elapsed
// reaches delay + length it stops itself (_stop, then de-initialised).
//
// canClose(): always for a disabled track; never for an endless one or while
// playing; otherwise once it has ended. So a state still inside its delay
// keeps its skill open.
//
// stop() always runs _stop(), even when _play() never ran (a skill stopped
// during a track's delay): kinds undo only what exists, except where the
// game relies on the side effect (the next animation, the shield's end).
//
// Serial: every state gets its own number from a counter starting at 10000.
// It is the tag of every child the state adds to a node and the key of the
// gun it starts, so _stop removes exactly what its _play added even when
// several skills run on one unit.
#include "Classes/CombineEffect/CombineEffectParameter.h"

namespace Zephra {

class CombineEffectState;
class Track;

class TrackState {
public:
    static constexpr int kFirstSerial = 10000;

    explicit TrackState(CombineEffectState* parent);
    virtual ~TrackState() = default;
    TrackState(const TrackState&) = delete;
    TrackState& operator=(const TrackState&) = delete;

    virtual Track* getTrack() const = 0;
    virtual CombineEffectState* getParentState() const { return m_parent; }
    virtual void update(float dt);
    virtual void start();
    virtual void stop();
    virtual bool canClose() const;
    virtual void reset() {}

    bool isPlaying() const { return m_playing; }
    bool isInitialised() const { return m_initialised; }
    bool hasEnded() const { return !m_initialised; }
    float getElapsed() const { return m_elapsed; }
    int getSerial() const { return m_serial; }

protected:
    virtual void _play() { m_playing = true; }
    virtual void _stop() { m_playing = false; }
    virtual void _initialise() { m_initialised = true; }
    virtual void _deinitialise() { m_initialised = false; }

    // The nodes of the parent state's parameter (null when absent).
    engine::Node* getOwner() const;
    engine::Node* getOwnerParent() const;

private:
    CombineEffectState* m_parent;   // not owned
    bool m_playing = false;
    bool m_initialised = false;
    float m_elapsed = 0.f;
    int m_serial;
};

} // namespace Zephra

namespace Zephra {

// The usual base of a kind's state: it knows its track by its own type.
template <typename TrackT>
class TrackStateOf : public TrackState {
public:
    TrackStateOf(CombineEffectState* parent, TrackT* track) : TrackState(parent), m_track(track) {}
    TrackT* getTrack() const override { return m_track; }

protected:
    TrackT* m_track;   // not owned: the resource owns its tracks
};

} // namespace Zephra
