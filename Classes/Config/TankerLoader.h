#pragma once
// "Tanker.csv": ground vehicles and the guns mounted on them. Kind-1 rows
// name a tanker and its body monster; kind-2 rows add a gun to the nearest
// tanker row above (a gun row before any tanker row is logged and dropped).
// A repeated tanker id continues its entry. Missing numbers read as 0.
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"
#include "engine/base/Geometry.h"

namespace Zephra {

struct GunInfo {
    int monsterId = 0;    // Monster.csv id
    engine::Vec2 offset;  // from the centre of the tanker's picture, unscaled points, y up
};

struct TankerInfo {
    int id = 0;
    int monsterId = 0;    // body monster
    std::vector<GunInfo> guns;
};

// One parsed row's head.
struct TankerLevelInfo {
    int kind = 0;
    int id = 0;
    int monsterId = 0;
};

using TankerCfg = std::map<int, TankerInfo>;

struct TankerReader {
    // Parses the table and groups its rows into cfg.
    static void Parse(const unsigned char* data, long size, TankerCfg& cfg);
    static void LoadInternal(Vexa::CsvReader& reader, TankerCfg& cfg);
};

class TankerLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfg.size(); }

    // Raises ItemIdentityException "no find TankerInfo!" for a missing id.
    const TankerInfo* getTankerInfo(int id) const;
    const TankerCfg& getTankerCfg() const { return m_cfg; }

private:
    TankerCfg m_cfg;
};

} // namespace Zephra
