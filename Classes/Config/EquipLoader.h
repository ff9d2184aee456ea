#pragma once
// "Equip.csv": plane bodies, attachments, guns and shells with their
// pictures and their hit-point and attack contributions.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"
#include "engine/base/Geometry.h"

namespace Zephra {

// Equipment kinds (column 1).
enum EquipType : int {
    enum_equip_plane = 1,   // plane body
    enum_equip_attach1 = 2, // attachment drawn with the plane
    enum_equip_attach2 = 3, // attachment drawn with the plane
    enum_equip_gun = 4,     // main gun
    enum_equip_shell = 5,   // bomb shell
    enum_equip_extra = 6,   // stats only, never drawn
};

struct eqCfg {
    int id = 0;               // 0 key (required)
    int type = 0;             // 1 EquipType (required)
    int col2 = 0;             // 2 kept (required)
    int hp = 0;               // 3 hit points added to the hero
    int attack = 0;           // 4 attack added to the hero
    int skillId = 0;          // 5 shell: skill played when a bomb is fired
    int cols6to10[5] = {};    // 6 … 10 kept
    std::string model;        // 11 picture, or animation ".plist"
    std::string bodyShape;    // 12
    std::string pointText;    // 13 "x+y[!…]"
    engine::Vec2 point;       // 13 read as integers; (0, 0) when empty
    int skeletonId = 0;       // 14 0: none
    std::string name;         // 15 display name
    std::string col16;        // 16
    int col17 = 0;            // 17
    int col18 = 0;            // 18
    std::string col19;        // 19
};

struct EquipReader {
    static eqCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<eqCfg>& out);
};

class CEquiploader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    const eqCfg* getEquipCfg(int id) const { return findFirstById(m_cfgs, id); }
    // Appends every row of the type, in file order.
    void getEquipsByType(EquipType type, std::vector<eqCfg>& out) const;
    const std::vector<eqCfg>& getEquipCfgs() const { return m_cfgs; }

private:
    std::vector<eqCfg> m_cfgs;
};

} // namespace Zephra
