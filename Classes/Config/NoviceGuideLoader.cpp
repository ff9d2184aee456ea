/*
 * Reads the novice guide steps into a map from group id to the group's steps in file order, and
 * answers questions about them. One pass over the table carries the current group from row to row.
 * The map keeps group ids ascending, and the queries rely on that for their result order and for
 * stopping early.
 */
#include "Classes/Config/NoviceGuideLoader.h"

#include "Classes/Config/TableText.h"

namespace Zephra {

void NoviceGuideReader::LoadInternal(Vexa::CsvReader& reader, NoviceGuideCfgs& cfgs)
{
    // Captured by reference, so the group outlives each row's callback. Rows (1, 3), (2, 7), (2,
    // 8) put steps 7 and 8 into group 3.
    int group = 0;
    visitEveryRow(reader, [&](Vexa::CsvReader& r) {
        const int kind = optInt(r, 0);
        if (kind == 1) {
            group = optInt(r, 1);
        } else if (kind == 2) {
            ngCfg cfg;
            cfg.id = optInt(r, 1);
            cfg.picture = optString(r, 2);
            cfg.centre = parseIntPoint(optString(r, 3), ',', false);
            cfg.width = optFloat(r, 4);
            cfg.height = optFloat(r, 5);
            cfg.handPos = parseIntPoint(optString(r, 6), ',', false);
            cfg.text = optString(r, 7);
            cfg.name = optString(r, 8);
            cfg.flag = optBool(r, 9);
            cfg.groupId = group;
            // The map entry is created by a group's first step, so a head row without steps leaves
            // no group behind.
            cfgs[group].push_back(cfg);
        }
    });
}

bool NoviceGuideLoader::LoadConfig()
{
    static const TableHints hints{"NoviceGuide.csv", 5, 10, 50, NoDataError::ItemIdentity, ": File data is null!",
                                  "NoviceGuideLoader::LoadConfig"};
    NoviceGuideReader::LoadInternal(*openTable(hints), m_cfgs);
    return true;
}

std::size_t NoviceGuideLoader::getRecordCount() const
{
    std::size_t steps = 0;
    // Counts steps, not groups: groups of 3 and 2 steps give 5.
    for (const auto& group : m_cfgs) steps += group.second.size();
    return steps;
}

const ngCfg* NoviceGuideLoader::getNoviceGuideCfg(int id) const
{
    for (const auto& group : m_cfgs) {
        if (const ngCfg* cfg = findFirstById(group.second, id)) return cfg;
    }
    // Reached only when no group holds the id; the call raises, which is why no return follows.
    raiseMissingId("no find NoviceGuideCfg!", "NoviceGuideLoader::getNoviceGuideCfg");
}

void NoviceGuideLoader::getNoviceGuideIds(const std::string& name, std::vector<int>& out) const
{
    for (const auto& group : m_cfgs) {
        for (const ngCfg& cfg : group.second) {
            if (cfg.name == name) out.push_back(cfg.id);
        }
    }
}

int NoviceGuideLoader::getNoviceGuideNumInGroup(int group) const
{
    // Uses find rather than operator[], which would insert an empty group and cannot be called on
    // a const map.
    auto it = m_cfgs.find(group);
    return it == m_cfgs.end() ? 0 : static_cast<int>(it->second.size());
}

void NoviceGuideLoader::getGroupIdsPreGroupId(int group, std::vector<int>& out) const
{
    // Keys ascend, so the walk can stop at the first one that is not smaller. The given group need
    // not exist: with groups 1, 3 and 5, asking for 4 appends 1 and 3.
    for (auto it = m_cfgs.begin(); it != m_cfgs.end() && it->first < group; ++it) out.push_back(it->first);
}

void NoviceGuideLoader::getGuideIdsPreGuideIdInGroup(int group, int id, std::vector<int>& out) const
{
    auto it = m_cfgs.find(group);
    if (it == m_cfgs.end()) return;
    for (const ngCfg& cfg : it->second) {
        // This ends the walk instead of filtering: for steps 1, 5, 3 and id 4 only 1 is appended,
        // because 5 stops the loop.
        if (cfg.id >= id) break;
        out.push_back(cfg.id);
    }
}

} // namespace Zephra
