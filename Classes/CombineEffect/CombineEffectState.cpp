/*
 * Turns the tracks of a skill resource into running states and fans each lifecycle call out to
 * them. The list is filled only in the constructor and emptied only in the destructor, so every
 * call between sees the same states. A null resource leaves the list empty.
 */
#include "Classes/CombineEffect/CombineEffectState.h"

#include <utility>

#include "Classes/CombineEffect/Track.h"
#include "Classes/CombineEffect/TrackState.h"

namespace Zephra {

CombineEffectState::CombineEffectState(CombineEffectResourcePtr resource) : m_resource(std::move(resource))
{
    if (!m_resource) return;
    m_trackStates.reserve(m_resource->getTracks().size());
    for (Track* track : m_resource->getTracks()) {
        // Null answers are skipped so the loops below need no check; positions here can then
        // differ from those in getTracks().
        if (TrackState* state = track->createTrackState(this)) m_trackStates.push_back(state);
    }
}

CombineEffectState::~CombineEffectState()
{
    // m_resource is released only after this body, so the tracks the states point to still exist
    // here.
    for (TrackState* state : m_trackStates) delete state;
    m_trackStates.clear();
}

void CombineEffectState::reset()
{
    for (TrackState* state : m_trackStates) state->reset();
}

void CombineEffectState::start()
{
    for (TrackState* state : m_trackStates) state->start();
}

void CombineEffectState::update(float dt)
{
    for (TrackState* state : m_trackStates) state->update(dt);
}

void CombineEffectState::stop()
{
    for (TrackState* state : m_trackStates) state->stop();
}

bool CombineEffectState::canClose() const
{
    for (TrackState* state : m_trackStates) {
        if (!state->canClose()) return false;
    }
    return true;
}

bool CombineEffectState::isPlaying() const
{
    for (TrackState* state : m_trackStates) {
        if (state->isPlaying()) return true;
    }
    return false;
}

} // namespace Zephra
