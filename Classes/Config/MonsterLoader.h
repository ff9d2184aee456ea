#pragma once
// "Monster.csv": one row per monster kind. Missing numbers read as 0 and
// missing texts as empty.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct msCfg {
    int id = 0;             // 0 key
    std::string name;       // 1
    int hp = 0;             // 2 hit points (also the maximum)
    int power = 0;          // 3 contact damage and bullet attack
    int skillId = 0;        // 4 0 or less: none
    int aiId = 0;           // 5 BossAi row; 0 or less: none
    int skeletonId = 0;     // 6 0 or less: none
    std::string model;      // 7 picture, sprite frame or ".plist"
    std::string bodyShape;  // 8
    int explodeId = 0;      // 9
    int burnEffectId = 0;   // 10
    float scale = 0.f;      // 11
    int dropId = 0;         // 12 Drop row; 0 or less: none
    int score = 0;          // 13
    int deathSound = 0;     // 14
};

struct MonsterReader {
    static msCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<msCfg>& out);
};

class CMonsterloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Logs and raises ItemIdentityException for a missing id.
    const msCfg* getMonsterCfg(int id) const;

private:
    std::vector<msCfg> m_cfgs;
};

} // namespace Zephra
