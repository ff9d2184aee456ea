#pragma once
// "MonsterTrigger.csv": names of spawn points that a skill track releases.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct mtriCfg {
    int id = 0;        // 0 key (required)
    std::string name;  // 1 the "name" property of the spawn points
};

struct MonsterTriggerReader {
    static mtriCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<mtriCfg>& out);
};

class CMonsterTriggerLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find MonsterTriggerCfg!" for a missing id.
    const mtriCfg* getMonsterTriggerCfg(int id) const;

private:
    std::vector<mtriCfg> m_cfgs;
};

} // namespace Zephra
