/*
 * Keeps reference-counted lists of spare bullets by id: addBullet appends at the back and
 * getBullet takes from the front, so the longest-waiting spare goes out first.
 */
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"

#include "Classes/Support/GameLog.h"

namespace Zephra {

namespace {
CreaturePoolManager* g_pools = nullptr;
}

CreaturePoolManager* CreaturePoolManager::shareCreaturePoolManager()
{
    if (g_pools == nullptr) g_pools = new CreaturePoolManager();
    return g_pools;
}

void CreaturePoolManager::purgeCreaturePoolManager()
{
    delete g_pools;
    g_pools = nullptr;
}

engine::RefPtr<CollisionSprite> CreaturePoolManager::getBullet(int bulletId)
{
    auto it = m_pools.find(bulletId);
    if (it == m_pools.end() || it->second.empty()) {
        gameLog(LML_DEBUG, "子弹id为(%d对应的缓冲池为空", bulletId);
        return {};
    }
    // Hold it before the pool lets go: the pool may have the only reference.
    engine::RefPtr<CollisionSprite> bullet = it->second.front();
    it->second.erase(0);
    return bullet;
}

void CreaturePoolManager::addBullet(int bulletId, CollisionSprite* bullet)
{
    if (bullet == nullptr) return;
    // Creates an empty pool for a new id. The two getters use find instead, so asking never adds
    // an entry.
    engine::RefVector<CollisionSprite>& pool = m_pools[bulletId];
    // A refused bullet gets no reference here, so it lives on only if something else holds it.
    if (pool.size() >= kCapacity) {
        gameLog(LML_DEBUG, "子弹id为(%d对应的缓冲池已满，缓冲池容量:%zu", bulletId, kCapacity);
        return;
    }
    pool.pushBack(bullet);
}

void CreaturePoolManager::removeAllBullet()
{
    m_pools.clear();
}

std::size_t CreaturePoolManager::getPoolSize(int bulletId) const
{
    auto it = m_pools.find(bulletId);
    return it == m_pools.end() ? 0 : it->second.size();
}

} // namespace Zephra
