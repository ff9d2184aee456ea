/*
 * Builds skill resources on demand and shares them by skill id. createResource looks in the map
 * first and builds only on a miss; the remove methods drop the map's share, and the resource is
 * freed once its last holder lets go.
 */
#include "Classes/CombineEffect/CombineEffectResourceManager.h"

namespace Zephra {

namespace {
CombineEffectResourceManager* s_instance = nullptr;
}

CombineEffectResourceManager* CombineEffectResourceManager::shareCombineEffectResourceManager()
{
    if (s_instance == nullptr) s_instance = new CombineEffectResourceManager();
    return s_instance;
}

void CombineEffectResourceManager::purgeCombineEffectResourceManager()
{
    // Pointers to the old manager are dead after this; the next share call makes a new, empty
    // cache.
    delete s_instance;
    s_instance = nullptr;
}

CombineEffectResourcePtr CombineEffectResourceManager::createResource(int skillId)
{
    auto it = m_resources.find(skillId);
    if (it != m_resources.end()) return it->second;
    auto resource = std::make_shared<CombineEffectResource>();
    // A failed build is not remembered, so the next request for the same id tries again.
    if (!resource->init(skillId)) return nullptr;
    m_resources.emplace(skillId, resource);
    return resource;
}

CombineEffectResourcePtr CombineEffectResourceManager::getResourceById(int skillId) const
{
    auto it = m_resources.find(skillId);
    return it != m_resources.end() ? it->second : nullptr;
}

void CombineEffectResourceManager::addResource(const CombineEffectResourcePtr& resource)
{
    if (resource) m_resources[resource->getResourceId()] = resource;
}

void CombineEffectResourceManager::removeUnreferencedResources()
{
    for (auto it = m_resources.begin(); it != m_resources.end();) {
        // A count of 1 is the map's own share; one running state makes it 2 and the entry stays.
        if (it->second.use_count() == RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = m_resources.erase(it);
        } else {
            ++it;
        }
    }
}

void CombineEffectResourceManager::removeUnreferencedResource(int skillId)
{
    auto it = m_resources.find(skillId);
    if (it != m_resources.end() && it->second.use_count() == RESOURCE_SYSTEM_NUM_REFERENCE_COUNTS) {
        m_resources.erase(it);
    }
}

void CombineEffectResourceManager::removeResource(int skillId)
{
    m_resources.erase(skillId);
}

void CombineEffectResourceManager::removeResource(const CombineEffectResourcePtr& resource)
{
    // Removal goes by id, so a different resource cached under the same id is dropped too.
    if (resource) removeResource(resource->getResourceId());
}

} // namespace Zephra
