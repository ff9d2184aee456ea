/*
 * Reads the table that maps a trigger id to a spawn point name. LoadConfig fills the vector
 * through LoadInternal and LoadCfg, and getMonsterTriggerCfg searches it afterwards.
 */
#include "Classes/Config/MonsterTriggerLoader.h"

namespace Zephra {

mtriCfg MonsterTriggerReader::LoadCfg(Vexa::CsvReader& reader)
{
    mtriCfg cfg;
    // The id is read as required, unlike the optional name, because rows are looked up by it.
    cfg.id = reqInt(reader, 0);
    cfg.name = optString(reader, 1);
    return cfg;
}

void MonsterTriggerReader::LoadInternal(Vexa::CsvReader& reader, std::vector<mtriCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CMonsterTriggerLoader::LoadConfig()
{
    static const TableHints hints{"MonsterTrigger.csv", 5, 2, 5, NoDataError::ItemIdentity, ": File data is null!",
                                  "CMonsterTriggerLoader::LoadConfig"};
    MonsterTriggerReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const mtriCfg* CMonsterTriggerLoader::getMonsterTriggerCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find MonsterTriggerCfg!", "CMonsterTriggerLoader::getMonsterTriggerCfg");
}

} // namespace Zephra
