/*
 * Raises the strengthen levels of the main plane and saves them per plane. m_levels holds one
 * plane's levels at a time, so loadData has to run again after the main plane changes;
 * getStrengthenLevel does this itself, the other readers do not. canStrengthen answers whether the
 * next level is available and affordable, and handleStrengthen then applies it. handleStrengthen
 * neither checks nor takes gold, so its caller has to deal with the price.
 */
#include "Classes/Progress/Strengthen.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {
constexpr unsigned short kPromptMaxLevel = 503;
constexpr unsigned short kPromptMissingRow = 1;

std::string keyOf(int index)
{
    return "keyStrength" + std::to_string(index);
}

const StrengthenCfg* rowOf(int position, int level)
{
    return TPLSingleton<CConfigureMgr>::getSingleton().getStrengthenCfg(position, level);
}
} // namespace

int Strengthen::block()
{
    const int mainPlane = TPLSingleton<EquipmentManager>::getSingleton().getMainPlane();
    // Plane 3 uses block 2. With no main plane set, block 0 is used, which is also the block of
    // plane 1.
    return mainPlane > 0 ? mainPlane - 1 : 0;
}

bool Strengthen::init()
{
    loadData();
    return true;
}

void Strengthen::loadData()
{
    const int b = block();
    CLocalStorage& storage = TPLSingleton<CLocalStorage>::getSingleton();
    for (int i = 0; i < kPositions; ++i) {
        // The blocks lie end to end, so index 2 of block 1 has key number kPositions + 2. Changing
        // kPositions would shift the saved keys of each block after the first.
        m_levels[i] = storage.GetItem<unsigned char>(kStorageId, keyOf(b * kPositions + i));
        gameLog(LML_DEBUG, "%d ,%d", static_cast<int>(m_levels[i]), b);
    }
}

void Strengthen::saveData(int index)
{
    if (index < 0 || index >= kPositions) return;
    const int b = block();
    TPLSingleton<CLocalStorage>::getSingleton().SetItem<unsigned char>(kStorageId, keyOf(b * kPositions + index),
                                                                        m_levels[index]);
    gameLog(LML_DEBUG, "%d,%d", static_cast<int>(m_levels[index]), b);
}

int Strengthen::getStrengthenLevel(int position)
{
    // Reloading picks up a change of main plane, and it also discards any level in memory that has
    // not been saved.
    loadData();
    if (!isPosition(position)) return -1;
    // Positions count from 1, the array from 0.
    return m_levels[position - 1];
}

float Strengthen::getStrengthenValue(int position) const
{
    if (!isPosition(position)) return 0.f;
    const StrengthenCfg* row = rowOf(position, m_levels[position - 1]);
    // The cast comes before the division to keep the fraction: 15 percent gives 0.15. A level
    // without a row gives 0.
    return row != nullptr ? static_cast<float>(row->percent) / 100 : 0.f;
}

bool Strengthen::canStrengthen(int position, bool& noGold)
{
    if (!isPosition(position)) return false;
    const int level = m_levels[position - 1];
    gameLog(LML_DEBUG, "%d", level);
    if (level >= kMaxLevel) {
        TPLSingleton<CPromptSys>::getSingleton().prompt(EPT_Warning, kPromptMaxLevel);
        return false;
    }
    // The price belongs to the level being bought, so at level 2 the row of level 3 decides.
    const StrengthenCfg* next = rowOf(position, level + 1);
    if (next == nullptr) {
        TPLSingleton<CPromptSys>::getSingleton().prompt(EPT_Warning, kPromptMissingRow);
        return false;
    }
    if (TPLSingleton<CHero>::getSingleton().GetInt(HeroProperty::Gold) >= next->price) return true;
    // Only ever set to true here, so the caller must pass it in as false to tell missing gold from
    // the other refusals.
    noGold = true;
    return false;
}

void Strengthen::handleStrengthen(int position)
{
    if (!isPosition(position)) return;
    const int level = m_levels[position - 1] + 1;
    const StrengthenCfg* row = rowOf(position, level);
    // Leaves before the level is touched, so a level without a row is neither applied nor saved.
    if (row == nullptr) return;
    m_levels[position - 1] = static_cast<unsigned char>(level);
    CHero& hero = TPLSingleton<CHero>::getSingleton();
    if (row->position == 5) {
        hero.ReCalculateHp(row->percent);
    } else if (row->position == 1) {
        hero.ReCalculateAtk(row->percent);
    }
    // Saved before the events go out, because an observer that calls getStrengthenLevel reloads
    // from storage and would otherwise see, and restore, the old level.
    saveData(position - 1);
    // At most one branch runs: reaching the top level in any position, or the first level in
    // positions 1 to 3. Other steps post no achievement.
    if (level == kMaxLevel) {
        postAchiEvent(position - 1);
    } else if (level == 1 && position == 1) {
        postAchiEvent(3);
    } else if (level == 1 && position == 2) {
        postAchiEvent(4);
    } else if (level == 1 && position == 3) {
        postAchiEvent(7);
    }
    // The strengthen screen redraws on it.
    engine::NotificationCenter::getInstance()->postNotification(kEventStrengthenLevel);
}

bool Strengthen::IsallMaxLevel() const
{
    for (unsigned char level : m_levels) {
        if (level != kMaxLevel) return false;
    }
    return true;
}

int Strengthen::getStrengthenSelected() const
{
    for (int i = 0; i < kPositions; ++i) {
        // Gives the first position still below the top, counted from 1; 0 is left to mean that
        // none remains.
        if (m_levels[i] != kMaxLevel) return i + 1;
    }
    return 0;
}

void Strengthen::postAchiEvent(int x)
{
    CAchievementEvent::post(GetCondition(x), x + 1);
    // handleStrengthen has already stored the new level in m_levels, so the upgrade that completes
    // the last position is counted here.
    if (IsallMaxLevel()) CAchievementEvent::post(11, 5);
}

} // namespace Zephra
