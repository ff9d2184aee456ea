/*
 * Keeps the owned planes, guns and wing-men in three lists, with one selected id per kind, and
 * mirrors them to numbered storage slots. Loading fills the members from the slots and then grants
 * the starting items; purchases pass through the same grant helpers, which refuse duplicates and
 * save a new entry by its list position. Selecting a plane or a gun makes CHero recompute its
 * combat values, and CHero reads the main plane back from here. Loading therefore has to come
 * before CHero::Init, because m_mainPlane is −1 until then.
 */
#include "Classes/Progress/EquipmentManager.h"

#include <algorithm>
#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {
// The slot numbers become part of the stored keys, so changing one detaches existing saves. Each
// list base must leave room for kSlotsPerList entries before the next number in use: 2 + 5 = 7, 7
// + 5 = 12, 13 + 5 = 18.
constexpr int kSlotMainPlane = 0;
constexpr int kSlotMainGun = 1;
constexpr int kSlotPlanes = 2;
constexpr int kSlotGuns = 7;
constexpr int kSlotMainWing = 12;
constexpr int kSlotWings = 13;
constexpr int kSlotCount = 18;
constexpr int kDefaultPlane = 1;
constexpr int kSpecialPlane = 2; // owning it from the first start is an achievement

CLocalStorage& storage()
{
    return TPLSingleton<CLocalStorage>::getSingleton();
}

const CConfigureMgr& config()
{
    return TPLSingleton<CConfigureMgr>::getSingleton();
}

std::string keyOf(int slot)
{
    return "keyEquip" + std::to_string(slot);
}

// An absent key or unreadable text comes back as 0, which is why loading treats 0 as an empty slot
// and not as an id.
int readSlot(int slot)
{
    return storage().GetItem<int>(EquipmentManager::kStorageId, keyOf(slot));
}

bool contains(const std::vector<int>& list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The list entry of a list slot, or false when the position is not filled.
bool listEntry(const std::vector<int>& list, int position, int& value)
{
    if (position < 0 || position >= static_cast<int>(list.size())) return false;
    value = list[static_cast<std::size_t>(position)];
    return true;
}

// The order of this list matters: the starting gun is its last entry, and getMainGunSkill uses a
// gun's place in it as an index.
std::vector<eqCfg> guns()
{
    std::vector<eqCfg> out;
    config().getEquipsByType(enum_equip_gun, out);
    return out;
}
} // namespace

bool EquipmentManager::init()
{
    loadData();
    return true;
}

void EquipmentManager::loadData()
{
    // A repeated start-up step reads afresh instead of appending twice.
    m_ownedPlanes.clear();
    m_ownedGuns.clear();
    m_ownedWings.clear();

    m_mainPlane = readSlot(kSlotMainPlane);
    m_mainGun = readSlot(kSlotMainGun);
    m_mainWing = readSlot(kSlotMainWing);
    for (int i = 0; i < kSlotsPerList; ++i) {
        if (const int v = readSlot(kSlotPlanes + i); v > 0) m_ownedPlanes.push_back(v);
    }
    for (int i = 0; i < kSlotsPerList; ++i) {
        if (const int v = readSlot(kSlotGuns + i); v > 0) m_ownedGuns.push_back(v);
    }
    // Each filled slot overwrites the value read from slot 12, so the last filled wing-man slot
    // decides the selection. With slots 13 and 14 filled, the wing-man of slot 14 is selected.
    for (int i = 0; i < kSlotsPerList; ++i) {
        if (const int v = readSlot(kSlotWings + i); v > 0) {
            m_ownedWings.push_back(v);
            m_mainWing = v;
        }
    }

    // A main plane of 0 means that nothing was stored yet. The selection and the ownership are
    // saved separately, in slot 0 and in a list slot.
    if (m_mainPlane == 0) {
        m_mainPlane = kDefaultPlane;
        saveData(kSlotMainPlane);
        grantPlane(kDefaultPlane);
    }
    const std::vector<eqCfg> allGuns = guns();
    // An empty gun table leaves the main gun at 0, and calling back() on it would be undefined,
    // hence the second test.
    if (m_mainGun == 0 && !allGuns.empty()) {
        m_mainGun = allGuns.back().id;
        saveData(kSlotMainGun);
        grantGun(m_mainGun);
    }
    const int planeCount = config().getPlaneCnt();
    for (int position = kFirstPlanePosition; position < planeCount; ++position) {
        const planePackegingCfg* plane = config().getPlaneCfgByIndex(position);
        // Planes already loaded from the slots are skipped, so the achievement below is posted
        // only when the plane is newly granted.
        if (plane == nullptr || plane->ownedAtStart == 0 || isOwnPlane(plane->id)) continue;
        grantPlane(plane->id);
        if (plane->id == kSpecialPlane) CAchievementEvent::post(14, 1);
    }
    if (const planePackegingCfg* wing = config().getPlaneCfgByIndex(0)) grantWing(wing->id);
}

// Translates a slot number into a member or a list position; slot 9, for example, is position 2 of
// the guns. An unfilled position or an unknown slot returns before the write, so no 0 is stored in
// its place. The write itself is only queued by the storage.
void EquipmentManager::saveData(int slot)
{
    int value = 0;
    if (slot == kSlotMainPlane) {
        value = m_mainPlane;
    } else if (slot == kSlotMainGun) {
        value = m_mainGun;
    } else if (slot == kSlotMainWing) {
        value = m_mainWing;
    } else if (slot >= kSlotPlanes && slot < kSlotGuns) {
        if (!listEntry(m_ownedPlanes, slot - kSlotPlanes, value)) return;
    } else if (slot >= kSlotGuns && slot < kSlotMainWing) {
        if (!listEntry(m_ownedGuns, slot - kSlotGuns, value)) return;
    } else if (slot >= kSlotWings && slot < kSlotCount) {
        if (!listEntry(m_ownedWings, slot - kSlotWings, value)) return;
    } else {
        return;
    }
    storage().SetItem<int>(kStorageId, keyOf(slot), value);
}

bool EquipmentManager::addOwned(std::vector<int>& list, int id)
{
    if (contains(list, id)) return false;
    list.push_back(id);
    return true;
}

// Each grant stores the new entry only while it has a slot of its own.
void EquipmentManager::grantPlane(int packageId)
{
    if (!addOwned(m_ownedPlanes, packageId)) return;
    const int position = static_cast<int>(m_ownedPlanes.size()) - 1;
    // A new entry is always the last one, so its position is the size minus 1: the third plane
    // goes to position 2, slot 4. A sixth would have position 5 and land on slot 7, the first gun
    // slot, without this limit.
    if (position < kSlotsPerList) saveData(kSlotPlanes + position);
}

void EquipmentManager::grantGun(int gunId)
{
    if (!addOwned(m_ownedGuns, gunId)) return;
    const int position = static_cast<int>(m_ownedGuns.size()) - 1;
    if (position < kSlotsPerList) saveData(kSlotGuns + position);
}

void EquipmentManager::grantWing(int packageId)
{
    if (!addOwned(m_ownedWings, packageId)) return;
    const int position = static_cast<int>(m_ownedWings.size()) - 1;
    if (position < kSlotsPerList) saveData(kSlotWings + position);
}

bool EquipmentManager::isOwnPlane(int packageId) const
{
    return contains(m_ownedPlanes, packageId);
}

bool EquipmentManager::isOwnGun(int gunId) const
{
    return contains(m_ownedGuns, gunId);
}

bool EquipmentManager::isOwnWing(int packageId) const
{
    return contains(m_ownedWings, packageId);
}

// The recomputation also sets Hp back to MaxHp and replaces values set by CHero::ReCalculateAtk or
// ReCalculateHp.
void EquipmentManager::recalculateHero()
{
    TPLSingleton<CHero>::getSingleton().ReCalculateComat();
}

void EquipmentManager::selectMainPlane(int packageId)
{
    // Selecting the same plane again returns early, which spares the hit point reset and the
    // property events.
    if (packageId == m_mainPlane) return;
    // Must be assigned before the recomputation, which asks for the main plane through
    // getMainPlane.
    m_mainPlane = packageId;
    recalculateHero();
}

void EquipmentManager::selectMainGun(int gunId)
{
    if (gunId == m_mainGun || !isOwnGun(gunId)) return;
    m_mainGun = gunId;
    saveData(kSlotMainGun);
    recalculateHero();
}

// No recomputation is needed, as the hero's sums use only the main plane's equipment. The choice
// lasts until the next loadData.
void EquipmentManager::selectMainWing(int packageId)
{
    m_mainWing = packageId;
}

void EquipmentManager::BuyPlaneSuc(int packageId)
{
    grantPlane(packageId);
}

void EquipmentManager::BuyGunSuc(int gunId)
{
    grantGun(gunId);
}

void EquipmentManager::BuyWingSuc(int packageId)
{
    grantWing(packageId);
    // Posted after the grant, so an observer that checks isOwnWing already finds the wing-man.
    engine::NotificationCenter::getInstance()->postNotification(kEventBuyWingSuccess);
}

int EquipmentManager::GetEquipmentByType(EquipType type) const
{
    // The gun is the player's own choice and is answered before the plane lookup, so it needs no
    // plane row. CHero::getEquipId differs here: it takes the gun from the plane row.
    if (type == enum_equip_gun) return m_mainGun;
    const planePackegingCfg* plane = config().getPlaneCfg(m_mainPlane);
    if (plane == nullptr) return -1;
    switch (type) {
    case enum_equip_plane: return plane->planeEquipId;
    case enum_equip_attach1: return plane->wingEquipId;
    case enum_equip_attach2: return plane->attachEquipId;
    case enum_equip_extra: return plane->extraEquipId;
    default: return -1;
    }
}

int EquipmentManager::getMainGunSkill() const
{
    const std::vector<eqCfg> allGuns = guns();
    std::size_t index = 0;
    while (index < allGuns.size() && allGuns[index].id != m_mainGun) ++index;
    if (index > 3) return -1;
    const planePackegingCfg* plane = config().getPlaneCfg(m_mainPlane);
    // The bullet list may be shorter than four entries, so the index is checked against it too.
    // The second gun of the table has index 1 and gives mainGunBullets[1].
    if (plane == nullptr || index >= plane->mainGunBullets.size()) return -1;
    return plane->mainGunBullets[index];
}

} // namespace Zephra
