/*
 * Reads a PLANE,WING,LEVEL text into a Loadout, writes one back as text, and puts one into effect
 * through the equipment and strengthening singletons. parseLoadout checks the shape and the level;
 * the ids are looked up in applyLoadout, before its first purchase call, so an unknown id buys and
 * selects nothing.
 */
#include "Classes/Autoplay/Loadout.h"

#include <cstdio>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Strengthen.h"

namespace Zephra {

bool parseLoadout(const std::string& text, Loadout& out, std::string* error)
{
    Loadout l;
    char tail = 0;
    // The trailing %c has to stay unmatched: "3,6,3" converts three fields and passes, while
    // "3,6,3x" converts four and is refused.
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &l.plane, &l.wing, &l.level, &tail) != 3 || l.level < 0 ||
        l.level > Strengthen::kMaxLevel) {
        if (error) *error = "a loadout is PLANE,WING,LEVEL (package ids, level 0-5), not \"" + text + "\"";
        return false;
    }
    out = l;
    return true;
}

std::string loadoutText(const Loadout& l)
{
    return std::to_string(l.plane) + "," + std::to_string(l.wing) + "," + std::to_string(l.level);
}

bool applyLoadout(const Loadout& l, std::string* error)
{
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    if (config.getPlaneCfg(l.plane) == nullptr || config.getPlaneCfg(l.wing) == nullptr) {
        if (error) *error = "loadout " + loadoutText(l) + ": no such plane or wing-man package";
        return false;
    }
    EquipmentManager& equipment = EquipmentManager::getSingleton();
    equipment.BuyPlaneSuc(l.plane);
    equipment.BuyWingSuc(l.wing);
    equipment.selectMainPlane(l.plane);
    equipment.selectMainWing(l.wing);
    // The levels are the selected plane's.
    Strengthen& strengthen = Strengthen::getSingleton();
    strengthen.loadData();
    for (int position = 1; position <= Strengthen::kPositions; ++position) {
        // The loop can only raise a position: with l.level 2, one that already stands at 4 is
        // skipped and keeps its 4.
        while (strengthen.getStrengthenLevel(position) < l.level) {
            const int before = strengthen.getStrengthenLevel(position);
            strengthen.handleStrengthen(position);
            if (strengthen.getStrengthenLevel(position) == before) break;   // no row for that level
        }
    }
    return true;
}

} // namespace Zephra
