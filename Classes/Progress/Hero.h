#pragma once
// CHero: the player's numbers — gold, lives, the unlocked-stage frontier,
// lifetime kills and score, the battle items in stock (stored in tbHero
// under "keyHero" + id) — and the plane's hit points and attack, computed
// from equipment and strengthening and never stored.
#include "Classes/Progress/Entity.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

struct planePackegingCfg;

// Property ids; use them qualified: HeroProperty::Gold.
namespace HeroProperties {
enum HeroProperty : unsigned {
    Gold = 0,
    Life = 1,
    UnlockedStage = 2,
    KillCount = 3,
    Score = 4,
    Bomb = 5,
    Saotu = 6,
    Heidong = 7,
    SupperBullet = 8,
    MaxHp = 9,   // derived
    Hp = 10,     // derived
    Attack = 11, // derived
};
} // namespace HeroProperties
using HeroProperties::HeroProperty;

template <>
struct PropertySlots<HeroProperty> {
    static constexpr unsigned kCount = 12;
    static constexpr std::size_t kBlockSize = 48;
    // {byte offset, width, derived}
    static const int _slots[kCount][3];
};

class CHero : public CEntity<HeroProperty, CHero>, public TPLSingleton<CHero> {
public:
    static constexpr unsigned char kStorageId = 8;

    CHero() = default;
    virtual ~CHero() = default;

    // Loads, computes the combat values, then gives a first-run player the
    // starting stage frontier and items (announced and saved).
    bool Init() override;
    void loadData() override;
    void saveData(unsigned id) override;

    // MaxHp, Hp and Attack from the equipment sums and the strengthen
    // values of positions 5 and 1, both then times 1.1.
    void ReCalculateComat();
    // Adds the hit points and attack of the main plane's equipment.
    void reCalculateComat(int& hpSum, int& atkSum);
    void ReCalculateAtk(int percent);
    void ReCalculateHp(int percent);
    // The equipment id the plane row gives the type; 0 for type 5 or any other.
    int getEquipId(int equipType, const planePackegingCfg* plane);
};

} // namespace Zephra
