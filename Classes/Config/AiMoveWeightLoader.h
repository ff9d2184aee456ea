#pragma once
// "AiMoveWeight.csv": loaded with the other tables; no behaviour reads it.
// The id is required; the eight weights read as 0 when empty.
#include <cstdint>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct SAiMoveWeightCfg {
    int id = 0;                 // 0 key
    std::int16_t first[4] = {}; // 1 … 4
    std::int16_t second[4] = {}; // 5 … 8
};

struct AiMoveWeightReader {
    static SAiMoveWeightCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<SAiMoveWeightCfg>& out);
};

class CAiMoveWeightloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Logs and raises ItemIdentityException for a missing id.
    const SAiMoveWeightCfg* GetAiMoveWeightCfg(int id) const;

private:
    std::vector<SAiMoveWeightCfg> m_cfgs;
};

} // namespace Zephra
