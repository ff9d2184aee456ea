/*
 * Loads the scene effect table and finds an effect by id. LoadConfig opens the table, LoadInternal
 * visits the rows and LoadCfg copies each into a record; lookups search the vector this fills.
 */
#include "Classes/Config/SceneEffectLoader.h"

namespace Zephra {

seCfg SceneEffectReader::LoadCfg(Vexa::CsvReader& reader)
{
    seCfg cfg;
    cfg.id = optInt(reader, 0);
    cfg.name = optString(reader, 1);
    cfg.plist = optString(reader, 2);
    cfg.col3 = optFloat(reader, 3);
    cfg.repeat = optInt(reader, 4);
    cfg.cyclePause = optFloat(reader, 5);
    // Kept as the raw factor: a speed of 2 stays 2 here and stands for a frame delay of 1/48 s.
    cfg.speed = optFloat(reader, 6);
    cfg.fadeIn = optFloat(reader, 7);
    cfg.fadeOut = optFloat(reader, 8);
    return cfg;
}

void SceneEffectReader::LoadInternal(Vexa::CsvReader& reader, std::vector<seCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CSceneEffectloader::LoadConfig()
{
    static const TableHints hints{"SceneEffect.csv", 5, 9, 50, NoDataError::ItemIdentity, ": File data is null!",
                                  "CSceneEffectloader::LoadConfig"};
    SceneEffectReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const seCfg* CSceneEffectloader::getSceneEffectCfg(int id) const
{
    // If an id occurs twice, the earlier row is the one returned.
    return findFirstOrRaise(m_cfgs, id, "no find SceneEffectCfg!", "CSceneEffectloader::getSceneEffectCfg");
}

} // namespace Zephra
