#pragma once
// "Drop.csv": which items a dead monster may drop. A kind-1 row opens a drop
// entry, each kind-2 row below it adds one item (rows whose item id is not
// greater than 0 are ignored; an item row before any drop row is logged and
// dropped; a repeated drop id continues its list). Lookups of missing ids
// raise std::logic_error, which is not logged.
#include <map>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct ItemInfo {
    int itemId = 0;      // 2 DropItem row
    int probability = 0; // 3 ten-thousandths
    int countA = 0;      // 5 count bound A
    int countB = 0;      // 4 count bound B
};

struct DropInfo {
    int id = 0;
    std::vector<ItemInfo> items;
};

using DropCfg = std::map<int, DropInfo>;

struct DropReader {
    static void LoadInternal(Vexa::CsvReader& reader, DropCfg& cfg);
};

class CDropLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfg.size(); }

    // Raises std::logic_error for a missing id.
    const DropInfo* getDropInfo(int id) const;

private:
    DropCfg m_cfg;
};

} // namespace Zephra
