/*
 * Loads the animation rows and finds them by id. LoadConfig opens the table, LoadInternal walks
 * it, and LoadCfg builds one record from the current row.
 */
#include "Classes/Config/AnimationLoader.h"

namespace Zephra {

AniCfg AnimationReader::LoadCfg(Vexa::CsvReader& reader)
{
    AniCfg cfg;
    cfg.id = reqInt(reader, 0);
    // The one cell that may be empty; the rest, including the pauses, must be filled even when
    // they are 0.
    cfg.name = optString(reader, 1);
    cfg.repeat = reqInt(reader, 2);
    cfg.speed = reqFloat(reader, 3);
    cfg.cyclePause = reqFloat(reader, 4);
    cfg.endPause = reqFloat(reader, 5);
    // Not checked against the loaded rows, so the id may name a row that comes later.
    cfg.nextId = reqInt(reader, 6);
    return cfg;
}

void AnimationReader::LoadInternal(Vexa::CsvReader& reader, std::vector<AniCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CAnimationLoader::LoadConfig()
{
    static const TableHints hints{"Animation.csv", 5, 7, 10, NoDataError::ItemIdentity, " File data is null!",
                                  "CAnimationLoader::LoadConfig"};
    AnimationReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const AniCfg* CAnimationLoader::getAnimationCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find AnimationCfg!", "CAnimationLoader::getAnimationCfg");
}

} // namespace Zephra
