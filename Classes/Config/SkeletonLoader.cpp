#include "Classes/Config/SkeletonLoader.h"

#include "engine/base/Log.h"

namespace Zephra {

void SkeletonReader::LoadInternal(Vexa::CsvReader& reader, SkeletonCfg& cfg)
{
    SkeletonInfo* current = nullptr;
    visitEveryRow(reader, [&](Vexa::CsvReader& r) {
        const int kind = optInt(r, 0);
        if (kind == 1) {
            const int id = optInt(r, 1);
            current = &cfg[id];
            current->id = id;
        } else if (kind == 2) {
            const std::string name = optString(r, 2);
            if (name.empty()) return;
            if (current == nullptr) {
                engine::log("SkeletonReader: animation row %d has no skeleton row above it", r.GetCurrentRow());
                return;
            }
            current->animations.emplace(name, AnimationInfo{optString(r, 3), optString(r, 4)});
        }
    });
}

bool CSkeletonLoader::LoadConfig()
{
    static const TableHints hints{"Skeleton.csv", 5, 5, 50, NoDataError::ItemIdentity, ": File data is null!",
                                  "CSkeletonLoader::LoadConfig"};
    SkeletonReader::LoadInternal(*openTable(hints), m_cfg);
    return true;
}

const SkeletonInfo* CSkeletonLoader::getSkeletonCfg(int id) const
{
    return findGroupOrRaise(m_cfg, id, "no find SkeletonInfo!", "CSkeletonLoader::getSkeletonCfg");
}

} // namespace Zephra
