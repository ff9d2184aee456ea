#pragma once
// CreaturePoolManager: spare bullets by bullet id, so a battle recycles its
// bullets instead of making new ones (up to 100 spares per id).
//
// getBullet(id) hands out the first spare and gives up the pool's hold: the
// caller must hold the bullet (RefPtr) until something else (its batch)
// does, or it dies. An empty pool answers null (logged at Debug level); a
// full pool drops the offered bullet (logged). removeAllBullet() empties every
// pool at the end of a battle.
// Bullets are held as collision sprites: callers cast to their bullet class.
#include <map>

#include "Classes/CreatureForVW/CollisionSprite.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace Zephra {

class CreaturePoolManager {
public:
    static constexpr std::size_t kCapacity = 100;

    static CreaturePoolManager* shareCreaturePoolManager();
    static void purgeCreaturePoolManager();

    // A spare bullet of the id (the caller now holds the only reference), or null.
    engine::RefPtr<CollisionSprite> getBullet(int bulletId);
    void addBullet(int bulletId, CollisionSprite* bullet);
    void removeAllBullet();
    std::size_t getPoolSize(int bulletId) const;

private:
    CreaturePoolManager() = default;
    std::map<int, engine::RefVector<CollisionSprite>> m_pools;
};

} // namespace Zephra
