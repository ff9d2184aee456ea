#pragma once
// "MonsterTeam.csv": the teams that the stage maps' spawn points name.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct mtCfg {
    int id = 0;               // 0 key
    std::string name;         // 1
    std::vector<int> members; // 2 monster (or tanker) ids, released in this order
    float interval = 0.f;     // 3 seconds between two members
    float speed = 0.f;        // 4 points/s of the default straight move
    int kind = 0;             // 5 1 monsters, 2 tankers, 3 boss, 4 boss warning
};

struct MonsterTeamReader {
    static mtCfg LoadmsCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<mtCfg>& out);
};

class CMonsterTeamloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "specified lvl doesn't exist!" for a missing id.
    const mtCfg* getMonsterTeamCfg(int id) const;

private:
    std::vector<mtCfg> m_cfgs;
};

} // namespace Zephra
