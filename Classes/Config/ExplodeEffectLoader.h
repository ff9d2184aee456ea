#pragma once
// "Explode.csv": explosions. Every column must be filled.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct explodeCfg {
    int id = 0;            // 0 key
    std::string name;      // 1
    std::string plist;     // 2 animation file
    float scale = 0.f;     // 3
    int repeat = 0;        // 4 0 or less: for ever
    float fadeIn = 0.f;    // 5 seconds; 0: none
    float fadeOut = 0.f;   // 6 seconds when done
};

struct ExplodeEffectReader {
    static explodeCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<explodeCfg>& out);
};

class CExplodeEffectLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find ExplodeEffectCfg!" for a missing id.
    const explodeCfg* getExplodeEffectCfg(int id) const;

private:
    std::vector<explodeCfg> m_cfgs;
};

} // namespace Zephra
