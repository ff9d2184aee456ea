/*
 * Fills the store list with one record per table row, in file order, by passing a row reader to
 * the shared row walk.
 */
#include "Classes/Config/StoreLoader.h"

namespace Zephra {

storeCfg StoreReader::LoadCfg(Vexa::CsvReader& reader)
{
    storeCfg cfg;
    cfg.id = reqInt(reader, 0);
    cfg.text1 = reqString(reader, 1);
    cfg.text2 = reqString(reader, 2);
    cfg.price = reqInt(reader, 3);
    return cfg;
}

void StoreReader::LoadInternal(Vexa::CsvReader& reader, std::vector<storeCfg>& out)
{
    readEveryRow(reader, out, LoadCfg);
}

bool CStoreLoader::LoadConfig()
{
    static const TableHints hints{"Store.csv", 5, 4, 14, NoDataError::ItemIdentity, ": File data is null!",
                                  "CStoreLoader::LoadConfig", true};
    // The parsed reader is a temporary that lives until this statement ends, which covers the
    // whole walk.
    StoreReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

} // namespace Zephra
