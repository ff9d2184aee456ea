/*
 * Loads and saves the hero's stored numbers and derives hit points and attack from the main
 * plane's equipment. All values pass through CEntity's SetInt, which announces a change and calls
 * saveData for slots not marked derived, except while m_loading is set. The three recalculation
 * methods share one summing helper and differ in the increase they apply before the common bonus.
 * EquipmentManager must have loaded its main plane first, or the sums have no plane to work from.
 */
#include "Classes/Progress/Hero.h"

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/Strengthen.h"

namespace Zephra {

// The rows are indexed by property id, each offset being id × 4; the last one ends at 44 + 4 = 48,
// the block size. The derived flag of the last three keeps them from being saved and must agree
// with kStoredCount.
const int PropertySlots<HeroProperty>::_slots[PropertySlots<HeroProperty>::kCount][3] = {
    {0, 4, 0},  {4, 4, 0},  {8, 4, 0},  {12, 4, 0}, {16, 4, 0}, {20, 4, 0},
    {24, 4, 0}, {28, 4, 0}, {32, 4, 0}, {36, 4, 1}, {40, 4, 1}, {44, 4, 1},
};

namespace {
constexpr unsigned kStoredCount = 9; // ids 0 … 8

std::string keyOf(unsigned id)
{
    return "keyHero" + std::to_string(id);
}

// The last two steps of every recomputation: the flat 10 % bonus, in double.
int withBonus(int value)
{
    // The cast drops the fraction: 105 becomes 115.5 and returns 115.
    return static_cast<int>(value * 1.1);
}
} // namespace

bool CHero::Init()
{
    // Without this flag every value loaded would be announced and written straight back to
    // storage.
    m_loading = true;
    loadData();
    ReCalculateComat();
    m_loading = false;
    // A stage of 0 marks a first run. The flag is already cleared here, so the starting values are
    // announced and saved.
    if (GetInt(HeroProperty::UnlockedStage) == 0) {
        SetInt(HeroProperty::UnlockedStage, 11);
        SetInt(HeroProperty::Bomb, 3);
        SetInt(HeroProperty::Saotu, 3);
        SetInt(HeroProperty::Heidong, 3);
        SetInt(HeroProperty::SupperBullet, 3);
    }
    return true;
}

void CHero::loadData()
{
    CLocalStorage& storage = TPLSingleton<CLocalStorage>::getSingleton();
    for (unsigned id = 0; id < kStoredCount; ++id) {
        SetInt(id, storage.GetItem<int>(kStorageId, keyOf(id)));
    }
}

void CHero::saveData(unsigned id)
{
    // Set has already changed the block when it calls this, so GetInt returns the new value.
    TPLSingleton<CLocalStorage>::getSingleton().SetItem(kStorageId, keyOf(id), std::to_string(GetInt(id)));
}

int CHero::getEquipId(int equipType, const planePackegingCfg* plane)
{
    if (plane == nullptr) return 0;
    switch (equipType) {
    case enum_equip_plane: return plane->planeEquipId;
    case enum_equip_attach1: return plane->wingEquipId;
    case enum_equip_attach2: return plane->attachEquipId;
    case enum_equip_gun: return plane->gunEquipId;
    case enum_equip_extra: return plane->extraEquipId;
    default: return 0;
    }
}

// Adds to the arguments, so callers start them at 0; without a plane row they stay unchanged.
void CHero::reCalculateComat(int& hpSum, int& atkSum)
{
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    const int mainPlane = TPLSingleton<EquipmentManager>::getSingleton().getMainPlane();
    const planePackegingCfg* plane = config.getPlaneCfg(mainPlane);
    if (plane == nullptr) return;
    for (int type = enum_equip_plane; type <= enum_equip_extra; ++type) {
        const int equipId = getEquipId(type, plane);
        if (equipId == 0) continue;
        if (const eqCfg* equip = config.getEquipCfg(equipId)) {
            hpSum += equip->hp;
            atkSum += equip->attack;
        }
    }
}

void CHero::ReCalculateComat()
{
    int hpSum = 0;
    int atkSum = 0;
    reCalculateComat(hpSum, atkSum);
    Strengthen& strengthen = TPLSingleton<Strengthen>::getSingleton();
    const float s5 = strengthen.getStrengthenValue(5);
    const float s1 = strengthen.getStrengthenValue(1);
    // The fraction is cut twice, before and after the bonus: a sum of 105 with a value of 0.5
    // gives 157.5, then 157, then 172.7, stored as 172.
    const int hp = withBonus(static_cast<int>(static_cast<float>(hpSum) + static_cast<float>(hpSum) * s5));
    const int atk = withBonus(static_cast<int>(static_cast<float>(atkSum) + static_cast<float>(atkSum) * s1));
    SetInt(HeroProperty::MaxHp, hp);
    SetInt(HeroProperty::Hp, hp);
    SetInt(HeroProperty::Attack, atk);
}

// The percentage takes the place of the strengthen value and is not added to it: 80 attack at 25
// percent gives 100, then 110 with the bonus.
void CHero::ReCalculateAtk(int percent)
{
    int hpSum = 0;
    int atkSum = 0;
    reCalculateComat(hpSum, atkSum);
    const int atk = static_cast<int>(static_cast<float>(atkSum) + static_cast<float>(percent * atkSum) / 100);
    SetInt(HeroProperty::Attack, withBonus(atk));
}

void CHero::ReCalculateHp(int percent)
{
    int hpSum = 0;
    int atkSum = 0;
    reCalculateComat(hpSum, atkSum);
    const int hp = withBonus(static_cast<int>(static_cast<float>(hpSum) + static_cast<float>(percent * hpSum) / 100));
    SetInt(HeroProperty::MaxHp, hp);
    // Hp is refilled to the new maximum, whatever it was before.
    SetInt(HeroProperty::Hp, hp);
}

} // namespace Zephra
