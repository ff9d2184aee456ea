/*
 * Loads the animations of each skeleton into nested maps, by skeleton id and then by name.
 * LoadConfig passes the open table to LoadInternal, whose grouped read calls a handler for each
 * animation row; getSkeletonCfg searches the result.
 */
#include "Classes/Config/SkeletonLoader.h"


namespace Zephra {

void SkeletonReader::LoadInternal(Vexa::CsvReader& reader, SkeletonCfg& cfg)
{
    // The first handler is empty because a head row carries nothing to store beyond its id.
    readGroupedRows(reader, cfg, "SkeletonReader", [](auto&, Vexa::CsvReader&) {}, [](SkeletonInfo& skeleton, Vexa::CsvReader& r) {
        const std::string name = optString(r, 2);
        // emplace does not overwrite, so a later row with the same name changes nothing.
        if (!name.empty()) skeleton.animations.emplace(name, AnimationInfo{optString(r, 3), optString(r, 4)});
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
