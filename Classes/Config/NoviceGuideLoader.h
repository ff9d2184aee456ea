#pragma once
// "NoviceGuide.csv": the steps of the in-battle novice guide, in groups. A
// kind-1 row opens a group (column 1 is its id); each kind-2 row is one step
// of the current group (group 0 before the first head); other rows are
// ignored. A repeated group id continues that group.
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/TableLoader.h"
#include "engine/base/Geometry.h"

namespace Zephra {

struct ngCfg {
    int id = 0;              // 1 key
    std::string picture;     // 2 highlight picture
    engine::Vec2 centre;     // 3 "x,y", screen coordinates; (0, 0) when empty
    float width = 0.f;       // 4
    float height = 0.f;      // 5
    engine::Vec2 handPos;    // 6 as column 3
    std::string text;        // 7 prompt text
    std::string name;        // 8 lets a screen find its steps
    bool flag = false;       // 9 kept
    int groupId = 0;         // the group the row belongs to
};

using NoviceGuideCfgs = std::map<int, std::vector<ngCfg>>;

struct NoviceGuideReader {
    static void LoadInternal(Vexa::CsvReader& reader, NoviceGuideCfgs& cfgs);
};

class NoviceGuideLoader : public CTableLoader {
public:
    bool LoadConfig() override;
    std::size_t getRecordCount() const override;

    // First step with the id, groups ascending; raises ItemIdentityException
    // "no find NoviceGuideCfg!" for a missing id.
    const ngCfg* getNoviceGuideCfg(int id) const;
    // Appends the ids of the steps with that name, groups ascending.
    void getNoviceGuideIds(const std::string& name, std::vector<int>& out) const;
    int getNoviceGuideNumInGroup(int group) const;
    // Appends every group id smaller than the given one, ascending.
    void getGroupIdsPreGroupId(int group, std::vector<int>& out) const;
    // Appends the group's step ids in file order up to (not including) the
    // first step whose id is not smaller than the given id.
    void getGuideIdsPreGuideIdInGroup(int group, int id, std::vector<int>& out) const;
    const NoviceGuideCfgs& getNoviceGuideCfgs() const { return m_cfgs; }

private:
    NoviceGuideCfgs m_cfgs;
};

} // namespace Zephra
