/*
 * Turns the rows of the monster team table into records and finds one by id. LoadConfig opens the
 * table and passes its reader to LoadInternal, which has LoadmsCfg build one record per row.
 * Lookups then search the filled vector, so they depend on LoadConfig having run.
 */
#include "Classes/Config/MonsterTeamLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

mtCfg MonsterTeamReader::LoadmsCfg(Vexa::CsvReader& reader)
{
    mtCfg cfg;
    cfg.id = optInt(reader, 0);
    cfg.name = optString(reader, 1);
    // One text column holds the whole team, with '+' between the member ids.
    cfg.members = splitRealsToInts(optString(reader, 2), '+');
    cfg.interval = optFloat(reader, 3);
    cfg.speed = optFloat(reader, 4);
    cfg.kind = optInt(reader, 5);
    return cfg;
}

void MonsterTeamReader::LoadInternal(Vexa::CsvReader& reader, std::vector<mtCfg>& out)
{
    readEveryRow(reader, out, LoadmsCfg);
}

bool CMonsterTeamloader::LoadConfig()
{
    static const TableHints hints{"MonsterTeam.csv", 5, 6, 50, NoDataError::ItemIdentity, ": File data is null!",
                                  "CMonsterTeamloader::LoadConfig"};
    MonsterTeamReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const mtCfg* CMonsterTeamloader::getMonsterTeamCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "specified lvl doesn't exist!", "CMonsterTeamloader::getMonsterTeamCfg");
}

} // namespace Zephra
