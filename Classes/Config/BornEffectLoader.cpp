/*
 * Loads the birth effect rows and finds them by id. LoadConfig must have filled the list before
 * getBornEffectCfg is called.
 */
#include "Classes/Config/BornEffectLoader.h"

namespace Zephra {

BornEffectCfg BornEffectReader::LoadCfg(Vexa::CsvReader& reader)
{
    BornEffectCfg cfg;
    cfg.id = reqInt(reader, 0);
    // Column 1 is skipped on purpose of layout: the fields after the id come from columns 2 to 6
    // minus the last, that is 2, 3, 4 and 5.
    cfg.type = optInt(reader, 2);
    cfg.duration = optFloat(reader, 3);
    cfg.actionTaskId = optInt(reader, 4);
    cfg.param = optFloat(reader, 5);
    return cfg;
}

void BornEffectReader::LoadInternal(Vexa::CsvReader& reader, std::vector<BornEffectCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool BornEffectLoader::LoadConfig()
{
    static const TableHints hints{"BornEffect.csv", 5, 6, 50, NoDataError::ItemIdentity, " File data is null!",
                                  "BornEffectLoader::LoadConfig"};
    BornEffectReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const BornEffectCfg* BornEffectLoader::getBornEffectCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find BornEffectCfg!", "BornEffectLoader::getBornEffectCfg");
}

} // namespace Zephra
