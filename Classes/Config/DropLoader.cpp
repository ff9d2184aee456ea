/*
 * Reads the drop table into a map from drop id to its items and answers lookups from that map. The
 * grouping of rows is left to readGroupedRows, and the code here supplies what to do with an item
 * row.
 */
#include "Classes/Config/DropLoader.h"

#include <stdexcept>


namespace Zephra {

void DropReader::LoadInternal(Vexa::CsvReader& reader, DropCfg& cfg)
{
    // The first callback is empty because a drop row needs nothing more stored from it here.
    readGroupedRows(reader, cfg, "DropReader", [](auto&, Vexa::CsvReader&) {}, [](DropInfo& drop, Vexa::CsvReader& r) {
        ItemInfo item;
        item.itemId = optInt(r, 2);
        if (item.itemId <= 0) return;
        item.probability = optInt(r, 3);
        // Bound B comes before bound A in the file, the reverse of the struct's field order.
        item.countB = optInt(r, 4);
        item.countA = optInt(r, 5);
        drop.items.push_back(item);
    });
}

bool CDropLoader::LoadConfig()
{
    static const TableHints hints{"Drop.csv", 5, 6, 50, NoDataError::Logic,
                                  "CDropLoader::LoadConfig: File data is null!", "CDropLoader::LoadConfig"};
    DropReader::LoadInternal(*openTable(hints), m_cfg);
    return true;
}

const DropInfo* CDropLoader::getDropInfo(int id) const
{
    auto it = m_cfg.find(id);
    if (it == m_cfg.end()) throw std::logic_error("CDropLoader::getDropInfo: no find DropInfo!");
    return &it->second;
}

} // namespace Zephra
