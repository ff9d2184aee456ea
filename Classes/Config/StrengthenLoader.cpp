/*
 * Reads the strengthen table into a flat list, one record per row in file order, and looks records
 * up by a pair of values instead of a single id.
 */
#include "Classes/Config/StrengthenLoader.h"

namespace Zephra {

StrengthenCfg StrengthenReader::LoadCfg(Vexa::CsvReader& reader)
{
    StrengthenCfg cfg;
    cfg.position = reqInt(reader, 0);
    cfg.level = reqInt(reader, 1);
    cfg.price = reqInt(reader, 2);
    cfg.col3 = reqInt(reader, 3);
    cfg.percent = reqInt(reader, 4);
    cfg.text = reqString(reader, 5);
    return cfg;
}

void StrengthenReader::LoadInternal(Vexa::CsvReader& reader, std::vector<StrengthenCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CStrengthenLoader::LoadConfig()
{
    static const TableHints hints{"Strengthen.csv", 5, 6, 35, NoDataError::ItemIdentity, ": File data is null!",
                                  "CStrengthenLoader::LoadConfig", true};
    StrengthenReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const StrengthenCfg* CStrengthenLoader::getStrengthenCfg(int position, int level) const
{
    // Position alone is not unique, so both values must match: (2, 3) passes over (2, 1) and (2,
    // 2) before it stops.
    for (const StrengthenCfg& cfg : m_cfgs) {
        if (cfg.position == position && cfg.level == level) return &cfg;
    }
    return nullptr;
}

} // namespace Zephra
