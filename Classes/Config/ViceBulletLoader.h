#pragma once
// "ViceBullet.csv": missile volleys. A kind-1 row opens a volley, each kind-2
// row below it adds one missile to it (a missile row before any volley row is
// logged and dropped; a repeated volley id continues its volley). Missing
// numbers read as 0 (the emitter type as 1), texts as empty, bools as false.
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct vbCfg {
    std::string model;      // 6 picture or ".plist"
    int skillId = 0;        // 7 run while alive; 0 or less: none
    std::string bodyShape;  // 8
    int damagePercent = 0;  // 9 percent of the attack
    bool burstEnds = false; // 10 false: the missile pierces
    int speed = 0;          // 11 points/s (normal, fan); swoop seconds (strip)
    bool bombLike = false;  // 12 also clears enemy bullets
};

struct ViceBulletInfo {
    std::vector<vbCfg> missiles;
    int id = 0;             // 1
    float interval = 0.f;   // 2 seconds between volleys
    int emitterType = 1;    // 3 1 normal, 2 fan, 3 strip
    float spread = 0.f;     // 4 degrees
    float extra = 0.f;      // 5 fan: random deviation; strip: staging distance
};

using ViceBulletCfg = std::map<int, ViceBulletInfo>;

struct ViceBulletReader {
    static void LoadInternal(Vexa::CsvReader& reader, ViceBulletCfg& cfg);
};

class ViceBulletLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfg.size(); }

    // Raises ItemIdentityException "no find ViceBulletCfg!" for a missing id.
    const ViceBulletInfo* getViceBulletInfo(int id) const;

private:
    ViceBulletCfg m_cfg;
};

} // namespace Zephra
