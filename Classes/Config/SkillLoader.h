#pragma once
// "Skill.csv": every skill as a list of tracks. A kind-1 row opens a skill,
// each kind-2 row below it adds one track (rows whose resource id is 0 or
// less are ignored; a track row before any skill row is logged and dropped; a
// repeated skill id continues its list).
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

// Track type names of column 3.
enum TrackType : int {
    TT_Animation = 0,
    TT_BulletEffect = 1,
    TT_ActionTask = 2,
    TT_Missile = 3,
    TT_MonsterTrigger = 4,
    TT_Bomb = 5,
    TT_SkillEffect = 6,
    TT_Music = 7,
    TT_Unknown = 8,
};

// "Animation" → 0 … "Music" → 7; any other name → 8.
int trackTypeFromName(const std::string& name);

struct TrackInfo {
    int resourceId = 0;   // 2 row in the table of the track's kind
    int type = TT_Unknown; // 3
    float length = 0.f;   // 4 seconds; 0 or less: until stopped
    float delay = 0.f;    // 5 seconds before it starts
    bool enabled = false; // 6 greater than 0
};

struct SkillInfo {
    std::vector<TrackInfo> tracks;
    int id = 0;
};

using SkillCfg = std::map<int, SkillInfo>;

struct SkillReader {
    static void LoadInternal(Vexa::CsvReader& reader, SkillCfg& cfg);
};

class CSkillLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfg.size(); }

    // Logs "ls--------<id>"; raises ItemIdentityException "no find SkillCfg!"
    // for a missing id.
    const SkillInfo* getSkillInfo(int id) const;
    // Every skill, by id (content checks walk them).
    const SkillCfg& getSkills() const { return m_cfg; }

private:
    SkillCfg m_cfg;
};

} // namespace Zephra
