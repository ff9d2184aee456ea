/*
 * Reads the dropped-item table into a vector and looks rows up by id. LoadConfig opens the table,
 * LoadInternal walks its rows and LoadCfg turns one row into a dtCfg. Lookups hand out pointers
 * into m_cfgs, so a pointer holds only while that vector is left unchanged.
 */
#include "Classes/Config/DropItemLoader.h"

#include <stdexcept>

#include "Classes/Config/TableText.h"

namespace Zephra {

dtCfg DropItemReader::LoadCfg(Vexa::CsvReader& reader)
{
    dtCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.frameText = reqString(reader, 2);
    // Splits the cell read just above, so the order matters: "a.png+b.png" gives two frames.
    cfg.frames = splitSkipEmpty(cfg.frameText, '+');
    cfg.bodyShape = reqString(reader, 3);
    cfg.speed = optInt(reader, 4);
    cfg.type = optInt(reader, 5, 1);
    cfg.value = optInt(reader, 6);
    cfg.moveType = optInt(reader, 7, 1);
    cfg.magnet = optInt(reader, 8, 1);
    return cfg;
}

void DropItemReader::LoadInternal(Vexa::CsvReader& reader, std::vector<dtCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CDropItemLoader::LoadConfig()
{
    static const TableHints hints{"DropItem.csv", 5, 9, 50, NoDataError::Logic,
                                  "CDropItemLoader::LoadConfig: File data is null!", "CDropItemLoader::LoadConfig"};
    DropItemReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

const dtCfg* CDropItemLoader::getDropItemCfg(int id) const
{
    const dtCfg* cfg = findFirstById(m_cfgs, id);
    if (cfg == nullptr) throw std::logic_error("CDropItemLoader::getDropItemCfg: no find dtCfg!");
    return cfg;
}

} // namespace Zephra
