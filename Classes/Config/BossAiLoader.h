#pragma once
// "BossAi.csv": hit-point and time triggers of the AI drivers. A kind-1 row
// opens an AI, each kind-2 row below it adds one hp trigger (column 2 →
// column 3) and one time trigger (column 4 → column 5); a threshold or time
// already present keeps its first skill. A row whose threshold is 0 or less
// adds the inert triggers 0 → 0 and 0.0 → 0. A trigger row before any AI row
// is logged and dropped; a repeated AI id continues its maps.
#include <map>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct BossAiInfo {
    int id = 0;
    std::map<int, int> hpTriggers;     // percent threshold → skill id
    std::map<float, int> timeTriggers; // seconds → skill id
};

using BossAiCfg = std::map<int, BossAiInfo>;

struct BossAiReader {
    static void LoadInternal(Vexa::CsvReader& reader, BossAiCfg& cfg);
};

class CBossAiLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfg.size(); }

    // Raises ItemIdentityException "no find BossAiCfg!" for a missing id.
    const BossAiInfo* getBossAiCfg(int id) const;

private:
    BossAiCfg m_cfg;
};

} // namespace Zephra
