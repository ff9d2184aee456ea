/*
 * Fills a map of AI records from the table in one pass: LoadConfig opens it, the reader groups its
 * rows, and getBossAiCfg then looks up one group by id.
 */
#include "Classes/Config/BossAiLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

void BossAiReader::LoadInternal(Vexa::CsvReader& reader, BossAiCfg& cfg)
{
    readGroupedRows(reader, cfg, "BossAiReader", [](auto&, Vexa::CsvReader&) {}, [](BossAiInfo& ai, Vexa::CsvReader& r) {
        const int threshold = optInt(r, 2);
        // Columns 3 to 5 are not read for such a row, so a time trigger takes effect only beside a
        // positive hp threshold.
        if (threshold <= 0) {
            ai.hpTriggers.emplace(0, 0);
            ai.timeTriggers.emplace(0.f, 0);
            return;
        }
        ai.hpTriggers.emplace(threshold, optInt(r, 3));
        ai.timeTriggers.emplace(optFloat(r, 4), truncateToInt(optFloat(r, 5)));
    });
}

bool CBossAiLoader::LoadConfig()
{
    static const TableHints hints{"BossAi.csv", 5, 6, 10, NoDataError::ItemIdentity, ": File data is null!",
                                  "CBossAiLoader::LoadConfig"};
    BossAiReader::LoadInternal(*openTable(hints), m_cfg);
    return true;
}

const BossAiInfo* CBossAiLoader::getBossAiCfg(int id) const
{
    return findGroupOrRaise(m_cfg, id, "no find BossAiCfg!", "CBossAiLoader::getBossAiCfg");
}

} // namespace Zephra
