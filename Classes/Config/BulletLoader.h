#pragma once
// "Bullet.csv": every kind of bullet and the pattern of the emitter that
// fires it. Missing numbers read as 0 and missing texts as empty.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct btCfg {
    int id = 0;                      // 0 key
    std::vector<std::string> frames; // 2 sprite frames; the first is the picture
    std::string frameText;           // 2 as written
    float scaleX = 0.f;              // 3 stored × 0.7
    float scaleY = 0.f;              // 4 stored × 0.7
    std::string bodyShape;           // 5
    int damagePercent = 0;           // 6 percent of the firing attack
    int spin = 0;                    // 7 degrees/s; 0 or less: none
    int speed = 0;                   // 8 points/s; below 1: every flight lasts 1 s
    int emitterType = 0;             // 9 1 fan, 2 line, 3 galaxy
    int placement = 0;               // 10 1 far range in the parent, 2 children of the owner
    int count = 0;                   // 11 count (fan, line) or turn rate (galaxy)
    int spread = 0;                  // 12 spread, spacing or start angle
    std::string extraText;           // no column fills it
};

struct BulletReader {
    static btCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<btCfg>& out);
};

class CBulletloader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException for a missing id.
    const btCfg* getBulletCfg(int id) const;

private:
    std::vector<btCfg> m_cfgs;
};

} // namespace Zephra
