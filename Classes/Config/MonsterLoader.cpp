/*
 * Loads the monster table into a vector and serves its rows by id. LoadConfig opens the table and
 * LoadInternal fills m_cfgs with the records made by LoadCfg. Every column, the id included, is
 * read as optional, so a blank cell takes the reading helper's default.
 */
#include "Classes/Config/MonsterLoader.h"
#include "Classes/Support/GameLog.h"

#include "engine/base/Log.h"

namespace Zephra {

msCfg MonsterReader::LoadCfg(Vexa::CsvReader& reader)
{
    msCfg cfg;
    cfg.id = optInt(reader, 0);
    cfg.name = optString(reader, 1);
    cfg.hp = optInt(reader, 2);
    cfg.power = optInt(reader, 3);
    cfg.skillId = optInt(reader, 4);
    cfg.aiId = optInt(reader, 5);
    cfg.skeletonId = optInt(reader, 6);
    cfg.model = optString(reader, 7);
    cfg.bodyShape = optString(reader, 8);
    cfg.explodeId = optInt(reader, 9);
    cfg.burnEffectId = optInt(reader, 10);
    cfg.scale = optFloat(reader, 11);
    cfg.dropId = optInt(reader, 12);
    cfg.score = optInt(reader, 13);
    cfg.deathSound = optInt(reader, 14);
    return cfg;
}

void MonsterReader::LoadInternal(Vexa::CsvReader& reader, std::vector<msCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CMonsterloader::LoadConfig()
{
    static const TableHints hints{"Monster.csv", 5, 15, 128, NoDataError::Internal,
                                  "CMonsterloader::LoadConfig: File data is null!", "CMonsterloader::LoadConfig"};
    MonsterReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const msCfg* CMonsterloader::getMonsterCfg(int id) const
{
    const msCfg* cfg = findFirstById(m_cfgs, id);
    if (cfg == nullptr) {
        // The log line comes before the raise because control leaves the method there. It also
        // carries the id asked for, which the raised text does not contain.
        gameLog(LML_INFO, "CGameloader::getMonsterCfg: specified lvl (%d) doesn't exist!", id);
        raiseMissingId("specified lvl doesn't exist!", "CMonsterloader::getMonsterCfg");
    }
    return cfg;
}

} // namespace Zephra
