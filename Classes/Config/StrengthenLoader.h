#pragma once
// "Strengthen.csv": price and bonus of every level of every strengthen
// position. Every column is required.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct StrengthenCfg {
    int position = 0;  // 1 … 6; with level the key
    int level = 0;     // 1 … 5
    int price = 0;     // gold to reach this level
    int col3 = 0;      // kept
    int percent = 0;   // bonus percentage of this level
    std::string text;  // kept
};

struct StrengthenReader {
    static StrengthenCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<StrengthenCfg>& out);
};

class CStrengthenLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // First row with both values; null when none.
    const StrengthenCfg* getStrengthenCfg(int position, int level) const;
    const std::vector<StrengthenCfg>& getStrengthenCfgs() const { return m_cfgs; }

private:
    std::vector<StrengthenCfg> m_cfgs;
};

} // namespace Zephra
