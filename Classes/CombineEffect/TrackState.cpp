/*
 * Runs the clock of a track on a unit and turns it into calls of the virtual hooks that concrete
 * kinds override. start() arms the state, repeated update() calls carry it through delay, play and
 * end, and stop() disarms it. Delay and length are read from the track again on each update.
 */
#include "Classes/CombineEffect/TrackState.h"

#include <climits>

#include "Classes/CombineEffect/CombineEffectState.h"
#include "Classes/CombineEffect/Track.h"

namespace Zephra {

namespace {
int nextSerial()
{
    static int s_next = TrackState::kFirstSerial;
    const int serial = s_next;
    // Wraps to the first serial, because adding 1 to INT_MAX would overflow.
    s_next = s_next == INT_MAX ? TrackState::kFirstSerial : s_next + 1;
    return serial;
}
} // namespace

TrackState::TrackState(CombineEffectState* parent) : m_parent(parent), m_serial(nextSerial()) {}

void TrackState::update(float dt)
{
    Track* track = getTrack();
    if (track == nullptr || !track->getEnabled() || !m_initialised) return;
    m_elapsed += dt;
    if (m_elapsed < track->getDelayTime()) return;
    // One large step can play and end in the same call: with delay 1, length 2 and dt 5, _play()
    // runs and then stop().
    if (!m_playing) _play();
    if (track->getLength() <= 0.f) return;
    if (m_elapsed >= track->getDelayTime() + track->getLength()) stop();
}

void TrackState::start()
{
    Track* track = getTrack();
    if (track != nullptr && track->getEnabled()) _initialise();
}

void TrackState::stop()
{
    _stop();
    _deinitialise();
}

bool TrackState::canClose() const
{
    Track* track = getTrack();
    if (track == nullptr || !track->getEnabled()) return true;
    if (track->getLength() <= 0.f || m_playing) return false;
    return hasEnded();
}

engine::Node* TrackState::getOwner() const
{
    return m_parent != nullptr ? m_parent->getCombineEffectParameter().owner : nullptr;
}

engine::Node* TrackState::getOwnerParent() const
{
    return m_parent != nullptr ? m_parent->getCombineEffectParameter().parent : nullptr;
}

} // namespace Zephra
