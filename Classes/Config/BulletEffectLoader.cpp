/*
 * Turns each row of the firing-pattern table into one beCfg and looks the records up by id.
 * LoadConfig opens the table and passes it to the reader, which calls LoadCfg for the rows.
 */
#include "Classes/Config/BulletEffectLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

beCfg BulletEffectReader::LoadCfg(Vexa::CsvReader& reader)
{
    beCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.bulletId = optInt(reader, 1);
    // Scaled once here, so users must not scale again: 0.5 in the table is kept as 1.0, and a
    // pause of 2 in column 4 as 6.
    cfg.interval = optFloat(reader, 2) * 2.f;
    cfg.burstTime = optFloat(reader, 3);
    cfg.pauseTime = optFloat(reader, 4) * 3.f;
    cfg.dirType = optInt(reader, 5, 1);
    cfg.col6 = optString(reader, 6);
    cfg.offset = parseIntPoint(optString(reader, 7), '+', true);
    cfg.soundId = optInt(reader, 8, 3);
    return cfg;
}

void BulletEffectReader::LoadInternal(Vexa::CsvReader& reader, std::vector<beCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CBulletEffectLoader::LoadConfig()
{
    static const TableHints hints{"BullestEffect.csv", 5, 9, 10, NoDataError::ItemIdentity, ": File data is null!",
                                  "CBulletEffectLoader::LoadConfig"};
    BulletEffectReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const beCfg* CBulletEffectLoader::getBulletEffectCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find BulletEffectCfg!", "CBulletEffectLoader::getBulletEffectCfg");
}

} // namespace Zephra
