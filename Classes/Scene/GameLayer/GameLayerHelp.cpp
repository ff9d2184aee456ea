/*
 * Keeps the battle's four unit lists free of nulls and duplicates: each add goes through one
 * shared check, and each removal goes straight to its own list.
 */
#include "Classes/Scene/GameLayer/GameLayerHelp.h"

namespace Zephra {

namespace {
void addOnce(GameLayerHelp::UnitList& list, CollisionSprite* unit)
{
    // Registering a unit twice leaves one entry and one retain, so a list's size counts distinct
    // units.
    if (unit != nullptr && !list.contains(unit)) list.pushBack(unit);
}
} // namespace

void GameLayerHelp::addMosnter(CollisionSprite* monster) { addOnce(m_monsters, monster); }
void GameLayerHelp::removeMonster(CollisionSprite* monster) { m_monsters.eraseObject(monster); }
void GameLayerHelp::addMainRoleBullet(CollisionSprite* bullet) { addOnce(m_mainRoleBullets, bullet); }
void GameLayerHelp::removeMainRoleBullet(CollisionSprite* bullet) { m_mainRoleBullets.eraseObject(bullet); }
void GameLayerHelp::addMonsterBullet(CollisionSprite* bullet) { addOnce(m_monsterBullets, bullet); }
void GameLayerHelp::removeMonsterBullet(CollisionSprite* bullet) { m_monsterBullets.eraseObject(bullet); }
void GameLayerHelp::addDropItem(CollisionSprite* drop) { addOnce(m_dropItems, drop); }
void GameLayerHelp::removeDropItem(CollisionSprite* drop) { m_dropItems.eraseObject(drop); }

} // namespace Zephra
