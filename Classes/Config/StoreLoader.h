#pragma once
// "Store.csv": the store's items with their gold prices. Every column is
// required.
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct storeCfg {
    int id = 0;         // key
    std::string text1;  // item text
    std::string text2;  // item text
    int price = 0;      // gold
};

struct StoreReader {
    static storeCfg LoadCfg(Vexa::CsvReader& reader);
    static void LoadInternal(Vexa::CsvReader& reader, std::vector<storeCfg>& out);
};

class CStoreLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfgs.size(); }

    const std::vector<storeCfg>& GetStoreCfgs() const { return m_cfgs; }
    // First row with the id; null when none.
    const storeCfg* GetStoreCfg(int id) const { return findFirstById(m_cfgs, id); }

private:
    std::vector<storeCfg> m_cfgs;
};

} // namespace Zephra
