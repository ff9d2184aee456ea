/*
 * Loads skills as ordered lists of tracks and finds a skill by id. LoadConfig passes the table to
 * LoadInternal, which adds each usable track row to its skill and has trackTypeFromName turn the
 * type text into a number.
 */
#include "Classes/Config/SkillLoader.h"
#include "Classes/Support/GameLog.h"

#include "engine/base/Log.h"

namespace Zephra {

int trackTypeFromName(const std::string& name)
{
    // The order must match TrackType, because the index found is returned as the type. TT_Unknown
    // also bounds the loop, so a new type needs a name here and a value before TT_Unknown.
    static const char* const kNames[] = {"Animation", "BulletEffect", "ActionTask",  "Missile",
                                         "MonsterTrigger", "Bomb",    "SkillEffect", "Music"};
    for (int i = 0; i < TT_Unknown; ++i) {
        if (name == kNames[i]) return i;
    }
    return TT_Unknown;
}

void SkillReader::LoadInternal(Vexa::CsvReader& reader, SkillCfg& cfg)
{
    readGroupedRows(reader, cfg, "SkillReader", [](auto&, Vexa::CsvReader&) {}, [](SkillInfo& skill, Vexa::CsvReader& r) {
        TrackInfo track;
        track.resourceId = optInt(r, 2);
        // Returning before the push drops the whole row, so stored tracks have a resource id of at
        // least 1.
        if (track.resourceId <= 0) return;
        // An unknown name does not drop the row; the track is stored with TT_Unknown.
        track.type = trackTypeFromName(optString(r, 3));
        track.length = optFloat(r, 4);
        track.delay = optFloat(r, 5);
        track.enabled = optInt(r, 6) > 0;
        skill.tracks.push_back(track);
    });
}

bool CSkillLoader::LoadConfig()
{
    static const TableHints hints{"Skill.csv", 5, 7, 10, NoDataError::ItemIdentity, ": File data is null!",
                                  "CSkillLoader::LoadConfig"};
    SkillReader::LoadInternal(*openTable(hints), m_cfg);
    return true;
}

const SkillInfo* CSkillLoader::getSkillInfo(int id) const
{
    // Logged before the search, so an id that is then found missing still shows in the log.
    gameLog(LML_INFO, "ls--------%d", id);
    return findGroupOrRaise(m_cfg, id, "no find SkillCfg!", "CSkillLoader::getSkillInfo");
}

} // namespace Zephra
