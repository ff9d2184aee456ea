#pragma once
// CombineEffectResourceManager: the cache of skill resources by skill id.
//
// Shared ownership: the cache holds one share and every running state of the
// skill another, so a resource in use survives removal from the cache. A
// resource is unreferenced when only the cache holds it (use count
// RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS); the loading screen drops those with
// removeUnreferencedResources().
//
// Process-wide: shareCombineEffectResourceManager() creates on first use,
// purgeCombineEffectResourceManager() deletes. Main thread only.
#include <map>

#include "Classes/CombineEffect/CombineEffectResource.h"

namespace Zephra {

class CombineEffectResourceManager {
public:
    static constexpr long RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS = 1;

    static CombineEffectResourceManager* shareCombineEffectResourceManager();
    static void purgeCombineEffectResourceManager();

    // The cached resource, or a new one built and cached; empty (nothing
    // cached) when the skill cannot be built.
    CombineEffectResourcePtr createResource(int skillId);
    CombineEffectResourcePtr getResourceById(int skillId) const;
    // Caches a resource built elsewhere (a skill entry outside the table, for
    // tools and tests) under its id, replacing what was cached.
    void addResource(const CombineEffectResourcePtr& resource);
    void removeUnreferencedResources();
    void removeUnreferencedResource(int skillId);
    // Drop from the cache whatever the use count; running states keep theirs.
    void removeResource(int skillId);
    void removeResource(const CombineEffectResourcePtr& resource);
    void removeAllResource() { m_resources.clear(); }
    std::size_t getResourceCount() const { return m_resources.size(); }

private:
    CombineEffectResourceManager() = default;
    std::map<int, CombineEffectResourcePtr> m_resources;
};

} // namespace Zephra
