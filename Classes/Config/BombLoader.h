#pragma once
// "Bomb.csv": look and damage of every bomb. Id, model and body shape are
// required; the other columns have defaults.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct bbCfg {
    int id = 0;              // 0 key
    std::string model;       // 1 picture, sprite frame or ".plist"
    int display = 1;         // 2 ".plist": 1 frame animation, 2 particle system
    std::string bodyShape;   // 3
    int damagePercent = 0;   // 4 percent of the attack
    float col5 = 0.f;        // 5 kept
    int type = 1;            // 6 1 line, 2 area, 3 full screen, 4 shield, 6 scan
};

struct BombReader {
    static bbCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<bbCfg>& out);
};

class CBombLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    // Raises ItemIdentityException "no find bomb!" for a missing id.
    const bbCfg* getBombCfg(int id) const;

private:
    std::vector<bbCfg> m_cfgs;
};

} // namespace Zephra
