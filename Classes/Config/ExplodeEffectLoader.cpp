/*
 * Loads the explosion table into a vector and serves its rows by id. LoadConfig opens the table,
 * LoadInternal collects the rows that LoadCfg converts, and getExplodeEffectCfg raises instead of
 * returning null.
 */
#include "Classes/Config/ExplodeEffectLoader.h"

namespace Zephra {

explodeCfg ExplodeEffectReader::LoadCfg(Vexa::CsvReader& reader)
{
    explodeCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.name = reqString(reader, 1);
    cfg.plist = reqString(reader, 2);
    cfg.scale = reqFloat(reader, 3);
    // A 0 has a meaning of its own here, repeating for ever, so it has to be written in the file
    // and not left blank.
    cfg.repeat = reqInt(reader, 4);
    cfg.fadeIn = reqFloat(reader, 5);
    cfg.fadeOut = reqFloat(reader, 6);
    return cfg;
}

void ExplodeEffectReader::LoadInternal(Vexa::CsvReader& reader, std::vector<explodeCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CExplodeEffectLoader::LoadConfig()
{
    static const TableHints hints{"Explode.csv", 5, 7, 50, NoDataError::ItemIdentity, " File data is null!",
                                  "CExplodeEffectLoader::LoadConfig"};
    ExplodeEffectReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const explodeCfg* CExplodeEffectLoader::getExplodeEffectCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find ExplodeEffectCfg!", "ExplodeEffectLoader::getExplodeEffectCfg");
}

} // namespace Zephra
