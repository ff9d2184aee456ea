/*
 * Loads the effect table and serves its rows by id. LoadConfig passes the opened table to
 * LoadInternal, which uses LoadCfg to build the records in m_cfgs, and getEffectCfg searches those
 * records and raises when none matches.
 */
#include "Classes/Config/EffectLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

EffectCfg EffectReader::LoadCfg(Vexa::CsvReader& reader)
{
    EffectCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.resource = reqString(reader, 2);
    cfg.scale = optFloat(reader, 3);
    cfg.speed = optFloat(reader, 4);
    cfg.type = optInt(reader, 5);
    cfg.repeat = optInt(reader, 6);
    // One cell holds both coordinates, so "30+40" becomes (30, 40).
    cfg.offset = parseIntPoint(optString(reader, 7), '+', true);
    cfg.width = optFloat(reader, 8);
    return cfg;
}

void EffectReader::LoadInternal(Vexa::CsvReader& reader, std::vector<EffectCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool EffectLoader::LoadConfig()
{
    static const TableHints hints{"Effect.csv", 5, 9, 50, NoDataError::ItemIdentity, " File data is null!",
                                  "EffectLoader::LoadConfig"};
    EffectReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const EffectCfg* EffectLoader::getEffectCfg(int id) const
{
    return findFirstOrRaise(m_cfgs, id, "no find EffectCfg!", "EffectLoader::getEffectCfg");
}

} // namespace Zephra
