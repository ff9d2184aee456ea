#pragma once
// "Effect.csv": rows of the skills' effect tracks. Id and resource are
// required; the other columns have defaults.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"
#include "engine/base/Geometry.h"

namespace Zephra {

struct EffectCfg {
    int id = 0;            // 0 key
    std::string resource;  // 2 picture, ".plist", particle file or streak texture
    float scale = 0.f;     // 3
    float speed = 0.f;     // 4 animation speed
    int type = 0;          // 5 1 picture, 2 frame animation, 3 particles, 4 motion streak
    int repeat = 0;        // 6 0: for ever
    engine::Vec2 offset;   // 7 "x+y[!…]"; empty: (0, 0)
    float width = 0.f;     // 8 streak width
};

struct EffectReader {
    static EffectCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<EffectCfg>& out);
};

class EffectLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find EffectCfg!" for a missing id.
    const EffectCfg* getEffectCfg(int id) const;

private:
    std::vector<EffectCfg> m_cfgs;
};

} // namespace Zephra
