#pragma once
// Track: the shared, read-only description of one track of a skill — what it
// does (its kind, a subclass) and when: it waits `delay` seconds after the
// skill starts, then plays for `length` seconds (0 or less: until the skill
// is stopped). Built once per skill resource from a row of the skill table;
// TrackState is its running instance on one unit.
//
// init(row) copies enabled, length and delay and succeeds; kinds extend it
// by looking up their resource row (a failed lookup is logged and init
// answers false, but the resource keeps the track all the same).
#include "Classes/Config/SkillLoader.h"

namespace Zephra {

class CombineEffectResource;
class CombineEffectState;
class TrackState;

class Track {
public:
    explicit Track(CombineEffectResource* resource) : m_resource(resource) {}
    virtual ~Track() = default;
    Track(const Track&) = delete;
    Track& operator=(const Track&) = delete;

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool getEnabled() const { return m_enabled; }
    // A new running state of this track inside `parent` (owned by it).
    virtual TrackState* createTrackState(CombineEffectState* parent) = 0;
    virtual bool init(const TrackInfo& info);

    void setLength(float seconds) { m_length = seconds; }
    float getLength() const { return m_length; }
    void setDelayTime(float seconds) { m_delay = seconds; }
    float getDelayTime() const { return m_delay; }
    int getResourceId() const { return m_resourceId; }
    CombineEffectResource* getResource() const { return m_resource; }

protected:
    CombineEffectResource* m_resource;   // not owned: the resource owns its tracks
    bool m_enabled = false;
    float m_length = 0.f;   // s; 0 or less: until stopped
    float m_delay = 0.f;    // s before it plays
    int m_resourceId = 0;   // row in the table of the kind
};

} // namespace Zephra
