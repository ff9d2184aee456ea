#pragma once
// "BornEffect.csv": birth effects of monsters. The id is required; the other
// columns read as 0 when empty (a fade-in needs no parameter).
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct BornEffectCfg {
    int id = 0;            // 0 key
    int type = 0;          // 2 1 scale-in, 2 fade-in, 3 ripple, 4 wipe-in
    float duration = 0.f;  // 3 seconds
    int actionTaskId = 0;  // 4 run during the effect; 0 or less: none
    float param = 0.f;     // 5 start scale (1) or wipe direction 1–4 (4)
};

struct BornEffectReader {
    static BornEffectCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<BornEffectCfg>& out);
};

class BornEffectLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find BornEffectCfg!" for a missing id.
    const BornEffectCfg* getBornEffectCfg(int id) const;

private:
    std::vector<BornEffectCfg> m_cfgs;
};

} // namespace Zephra
