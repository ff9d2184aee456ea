#pragma once
// "BullestEffect.csv": one gun's firing pattern per row (rows of the skills'
// bullet-effect tracks). The id is required; the other columns have defaults.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"
#include "engine/base/Geometry.h"

namespace Zephra {

struct beCfg {
    int id = 0;            // 0 key
    int bulletId = 0;      // 1 Bullet row
    float interval = 0.f;  // 2 seconds between volleys, stored doubled
    float burstTime = 0.f; // 3 seconds; 0: fire for ever
    float pauseTime = 0.f; // 4 seconds, stored × 3
    int dirType = 1;       // 5 1 aim at the player's plane, 2 straight ahead
    std::string col6;      // 6 kept
    engine::Vec2 offset;   // 7 muzzle offset "x+y[!…]"
    int soundId = 3;       // 8 fire sound of the player's plane
};

struct BulletEffectReader {
    static beCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<beCfg>& out);
};

class CBulletEffectLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find BulletEffectCfg!" for a missing id.
    const beCfg* getBulletEffectCfg(int id) const;

private:
    std::vector<beCfg> m_cfgs;
};

} // namespace Zephra
