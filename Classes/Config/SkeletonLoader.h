#pragma once
// "Skeleton.csv": named animations of a model. A kind-1 row opens a skeleton,
// each kind-2 row below it adds one named animation (rows with an empty name
// are ignored; the first row of a name wins; an animation row before any
// skeleton row is logged and dropped).
#include <map>
#include <string>

#include "Classes/Config/TableLoader.h"

namespace Zephra {

struct AnimationInfo {
    std::string plist;     // 3 frames of the animation
    std::string bodyShape; // 4 shape while it plays; empty: keep
};

struct SkeletonInfo {
    int id = 0;
    std::map<std::string, AnimationInfo> animations; // by animation name
};

using SkeletonCfg = std::map<int, SkeletonInfo>;

struct SkeletonReader {
    static void LoadInternal(Vexa::CsvReader& reader, SkeletonCfg& cfg);
};

class CSkeletonLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override { return m_cfg.size(); }

    // Raises ItemIdentityException "no find SkeletonInfo!" for a missing id.
    const SkeletonInfo* getSkeletonCfg(int id) const;

private:
    SkeletonCfg m_cfg;
};

} // namespace Zephra
