/*
 * Loads the equipment table into a vector and selects rows from it by type. LoadConfig opens the
 * table and LoadInternal fills m_cfgs through LoadCfg, which must have run before a query can find
 * anything.
 */
#include "Classes/Config/EquipLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

eqCfg EquipReader::LoadCfg(Vexa::CsvReader& reader)
{
    eqCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.type = reqInt(reader, 1);
    cfg.col2 = reqInt(reader, 2);
    cfg.hp = optInt(reader, 3);
    cfg.attack = optInt(reader, 4);
    cfg.skillId = optInt(reader, 5);
    // i runs from 0 to 4, so columns 6 to 10 land in cols6to10[0] to cols6to10[4].
    for (int i = 0; i < 5; ++i) cfg.cols6to10[i] = optInt(reader, 6 + i);
    cfg.model = optString(reader, 11);
    cfg.bodyShape = optString(reader, 12);
    cfg.pointText = optString(reader, 13);
    cfg.point = parseIntPoint(cfg.pointText, '+', true);
    cfg.skeletonId = optInt(reader, 14);
    cfg.name = optString(reader, 15);
    cfg.col16 = optString(reader, 16);
    cfg.col17 = optInt(reader, 17);
    cfg.col18 = optInt(reader, 18);
    cfg.col19 = optString(reader, 19);
    return cfg;
}

void EquipReader::LoadInternal(Vexa::CsvReader& reader, std::vector<eqCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CEquiploader::LoadConfig()
{
    static const TableHints hints{"Equip.csv", 5, 20, 225, NoDataError::ItemIdentity, ": File data is null!",
                                  "CEquiploader::LoadConfig"};
    EquipReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

void CEquiploader::getEquipsByType(EquipType type, std::vector<eqCfg>& out) const
{
    // Rows are copied and out is not emptied first, so repeated calls can gather several types in
    // one vector. A type without rows leaves out as it was.
    for (const eqCfg& cfg : m_cfgs) {
        if (cfg.type == type) out.push_back(cfg);
    }
}

} // namespace Zephra
