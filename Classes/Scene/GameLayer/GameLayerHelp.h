#pragma once
// GameLayerHelp: the battle's live unit lists and statistics.
//
// Four retained arrays kept in step with the scene graph by the battle layer
// and the batches: monsters (tag 5002), player bullets (5003), monster
// bullets (5004) and drops (5013). Bombs, bosses and AI reach units through
// them without walking the scene graph. Walk a copy when units may die.
//
// Statistics start at 0 with the battle: bombs and gold picked up, health
// restored (sum of the restore percentages), score, bombs fired, kills.
#include "engine/base/RefVector.h"
#include "Classes/CreatureForVW/CollisionSprite.h"

namespace Zephra {

class GameLayerHelp {
public:
    using UnitList = engine::RefVector<CollisionSprite>;

    void addMosnter(CollisionSprite* monster);
    void removeMonster(CollisionSprite* monster);
    void removeAllMonster() { m_monsters.clear(); }
    void addMainRoleBullet(CollisionSprite* bullet);
    void removeMainRoleBullet(CollisionSprite* bullet);
    void removeAllMainRoleBullet() { m_mainRoleBullets.clear(); }
    void addMonsterBullet(CollisionSprite* bullet);
    void removeMonsterBullet(CollisionSprite* bullet);
    void removeAllMonsterBullet() { m_monsterBullets.clear(); }
    void addDropItem(CollisionSprite* drop);
    void removeDropItem(CollisionSprite* drop);
    void removeAllDropItem() { m_dropItems.clear(); }

    const UnitList& getMonsters() const { return m_monsters; }
    const UnitList& getMainRoleBullets() const { return m_mainRoleBullets; }
    const UnitList& getMonsterBullets() const { return m_monsterBullets; }
    const UnitList& getDropItems() const { return m_dropItems; }

    // Statistics of the battle.
    void addBombPicked(int n = 1) { m_bombPicked += n; }
    void addGoldPicked(int gold) { m_goldPicked += gold; }
    void addHpRestored(int percent) { m_hpRestored += percent; }
    void addScore(int score) { m_score += score; }
    void addBombFired(int n = 1) { m_bombFired += n; }
    void addKillCount(int n = 1) { m_killCount += n; }
    int getBombPicked() const { return m_bombPicked; }     // drops of kind 2
    int getGoldPicked() const { return m_goldPicked; }     // drops of kind 1
    int getHpRestored() const { return m_hpRestored; }     // % restored by drops of kind 3
    int getScore() const { return m_score; }               // rewards of killed monsters
    int getBombFired() const { return m_bombFired; }
    int getKillCount() const { return m_killCount; }

private:
    UnitList m_monsters;
    UnitList m_mainRoleBullets;
    UnitList m_monsterBullets;
    UnitList m_dropItems;
    int m_bombPicked = 0;
    int m_goldPicked = 0;
    int m_hpRestored = 0;
    int m_score = 0;
    int m_bombFired = 0;
    int m_killCount = 0;
};

} // namespace Zephra
