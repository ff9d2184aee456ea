/*
 * Loads the bomb rows and finds them by id. LoadConfig must fill the list before getBombCfg is
 * used.
 */
#include "Classes/Config/BombLoader.h"

namespace Zephra {

bbCfg BombReader::LoadCfg(Vexa::CsvReader& reader)
{
    bbCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.model = reqString(reader, 1);
    // An empty cell reads as 1, matching the default in the struct; column 6 does the same, while
    // the damage percent falls back to 0. A change to such a default belongs in both places.
    cfg.display = optInt(reader, 2, 1);
    cfg.bodyShape = reqString(reader, 3);
    cfg.damagePercent = optInt(reader, 4);
    cfg.col5 = optFloat(reader, 5);
    cfg.type = optInt(reader, 6, 1);
    return cfg;
}

void BombReader::LoadInternal(Vexa::CsvReader& reader, std::vector<bbCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CBombLoader::LoadConfig()
{
    static const TableHints hints{"Bomb.csv", 5, 7, 50, NoDataError::ItemIdentity, ": File data is null!",
                                  "CBombLoader::LoadConfig"};
    BombReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const bbCfg* CBombLoader::getBombCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find bomb!", "CBombLoader::getBombCfg");
}

} // namespace Zephra
