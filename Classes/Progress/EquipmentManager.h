#pragma once
// EquipmentManager: the planes, main guns and wing-men the player owns and
// which of each is selected; stored in tbEquip under "keyEquip" + slot:
//   0 main plane, 1 main gun, 2 … 6 owned planes, 7 … 11 owned guns,
//   12 main wing-man (read only), 13 … 17 owned wing-men.
// Only the first five items of a kind have a slot; later ones stay owned
// for the run and are not stored (nor written over another slot).
//
// Planes and wing-men are package ids of the plane table, found there with
// getPlaneCfg / getPlaneIndexInList / getPlaneCfgByIndex: wing-men at
// positions 0 … 3, planes from position 4. Guns are equipment ids (type 4).
#include <vector>

#include "Classes/Config/EquipLoader.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

constexpr const char* kEventBuyWingSuccess = "event_buy_wing_success";

class EquipmentManager : public TPLSingleton<EquipmentManager> {
public:
    static constexpr unsigned char kStorageId = 4;
    static constexpr int kSlotsPerList = 5;
    static constexpr int kFirstPlanePosition = 4;

    bool init();
    // Reads every slot, then grants what a player owns from the first start
    // (default plane 1, the last gun of the table, the planes whose column 9
    // is set, the wing-man at position 0), storing what it grants.
    void loadData();
    void saveData(int slot);

    bool isOwnPlane(int packageId) const;
    bool isOwnGun(int gunId) const;
    bool isOwnWing(int packageId) const;

    // Selects without an ownership check and without storing (previews).
    void selectMainPlane(int packageId);
    // Only an owned gun; stores slot 1.
    void selectMainGun(int gunId);
    void selectMainWing(int packageId);

    int getMainPlane() const { return m_mainPlane; }
    int getMainGun() const { return m_mainGun; }
    int getMainWing() const { return m_mainWing; }
    const std::vector<int>& getOwnedPlanes() const { return m_ownedPlanes; }
    const std::vector<int>& getOwnedGuns() const { return m_ownedGuns; }
    const std::vector<int>& getOwnedWings() const { return m_ownedWings; }

    void BuyPlaneSuc(int packageId);
    void BuyGunSuc(int gunId);
    // Posts "event_buy_wing_success" whether or not the wing-man was new.
    void BuyWingSuc(int packageId);

    // Type 4: the main gun; 1, 2, 3, 6: the main plane's columns; else −1.
    int GetEquipmentByType(EquipType type) const;
    // The main plane's main-gun bullet for the main gun's place among the
    // guns; −1 past the fourth gun or without a plane row.
    int getMainGunSkill() const;

private:
    // Appends when absent; true when it was appended.
    static bool addOwned(std::vector<int>& list, int id);
    void grantPlane(int packageId);
    void grantGun(int gunId);
    void grantWing(int packageId);
    void recalculateHero();

    int m_mainWing = -1;
    std::vector<int> m_ownedWings;
    int m_mainPlane = -1;
    std::vector<int> m_ownedPlanes;
    int m_mainGun = -1;
    std::vector<int> m_ownedGuns;
};

} // namespace Zephra
