#include "Classes/Config/BossAiLoader.h"

#include "Classes/Config/TableText.h"
#include "engine/base/Log.h"

namespace Zephra {

void BossAiReader::LoadInternal(Vexa::CsvReader& reader, BossAiCfg& cfg)
{
    BossAiInfo* current = nullptr;
    visitEveryRow(reader, [&](Vexa::CsvReader& r) {
        const int kind = optInt(r, 0);
        if (kind == 1) {
            const int id = optInt(r, 1);
            current = &cfg[id];
            current->id = id;
        } else if (kind == 2) {
            if (current == nullptr) {
                engine::log("BossAiReader: trigger row %d has no AI row above it", r.GetCurrentRow());
                return;
            }
            const int threshold = optInt(r, 2);
            if (threshold <= 0) {
                current->hpTriggers.emplace(0, 0);
                current->timeTriggers.emplace(0.f, 0);
                return;
            }
            current->hpTriggers.emplace(threshold, optInt(r, 3));
            current->timeTriggers.emplace(optFloat(r, 4), truncateToInt(optFloat(r, 5)));
        }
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
