/*
 * Builds a skill's tracks from its table entry and deletes them with the resource. The id form of
 * init only looks up the entry and passes it to the other form.
 */
#include "Classes/CombineEffect/CombineEffectResource.h"

#include "Classes/CombineEffect/TrackKinds.h"
#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Support/GameLog.h"

namespace Zephra {

CombineEffectResource::~CombineEffectResource()
{
    for (Track* track : m_tracks) delete track;
}

bool CombineEffectResource::init(int skillId)
{
    // A skill id without a row is bad data, not a reason to end the battle.
    const SkillInfo* skill = findRow([&] { return trackConfig().getSkillInfo(skillId); });
    if (skill == nullptr) {
        gameLog(LML_WARNING, "CombineEffectResource::init, can not find the resource %d", skillId);
        return false;
    }
    return init(*skill);
}

bool CombineEffectResource::init(const SkillInfo& skill)
{
    // The loop reads this copy, so the rows given to the tracks live as long as the resource.
    m_skill = skill;
    m_hasSkill = true;
    for (const TrackInfo& row : m_skill.tracks) {
        Track* track = createTrackForType(row.type, this);
        if (track == nullptr) continue;
        // The result is ignored, which is why track states check for a missing row themselves.
        track->init(row);
        m_tracks.push_back(track);
    }
    return true;
}

} // namespace Zephra
