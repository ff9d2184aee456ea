#pragma once
// CombineEffectResource: the immutable description of one skill — its skill
// table entry and one Track per track row, built once and shared by every
// running use of the skill (CombineEffectResourceManager caches it).
//
// init(skillId): a missing skill is logged and fails (the skill table itself
// may raise its lookup error first). Each row builds the track of its kind
// (see TrackKinds.h); kinds with no track class are skipped; a track whose
// init fails is logged by its kind and kept all the same.
#include <memory>
#include <vector>

#include "Classes/Config/SkillLoader.h"

namespace Zephra {

class Track;

class CombineEffectResource {
public:
    CombineEffectResource() = default;
    virtual ~CombineEffectResource();
    CombineEffectResource(const CombineEffectResource&) = delete;
    CombineEffectResource& operator=(const CombineEffectResource&) = delete;

    bool init(int skillId);
    // From a skill entry that is not in the shipped table (tools, tests).
    bool init(const SkillInfo& skill);
    void unInit() {}

    int getResourceId() const { return m_hasSkill ? m_skill.id : 0; }
    const std::vector<Track*>& getTracks() const { return m_tracks; }
    const SkillInfo& getSkillInfo() const { return m_skill; }

private:
    SkillInfo m_skill;
    bool m_hasSkill = false;
    std::vector<Track*> m_tracks;   // owned
};

using CombineEffectResourcePtr = std::shared_ptr<CombineEffectResource>;

} // namespace Zephra
