/*
 * Checks which planes, guns and wing-men a player owns, which are selected, and where both are
 * stored. In table 4, slots 0 and 1 hold the main plane and main gun, 2 to 6 the owned planes, 7
 * to 11 the owned guns, and wing-men are listed from 13. Starting up loads these lists and grants
 * what is missing; buying appends to them, and selecting recomputes the hero. The tests wait for
 * the storage to drain before they use an empty queue as proof that nothing was written.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class EquipmentTest : public ztest::ProgressFixture {
protected:
    EquipmentManager& equipment() { return TPLSingleton<EquipmentManager>::getSingleton(); }
    CLocalStorage& storage() { return TPLSingleton<CLocalStorage>::getSingleton(); }
    std::string slot(int n) { return storage().GetItem(4, "keyEquip" + std::to_string(n)); }
};

} // namespace

TEST_F(EquipmentTest, FirstStartOwnsTheStartingPlanesGunAndWingMan)
{
    // Must exist before startProgress(), because the event (14, 1) is posted during the start.
    ztest::EventRecorder events;
    startProgress();
    EXPECT_EQ(1, equipment().getMainPlane());
    EXPECT_EQ(405, equipment().getMainGun()) << "the last gun of the table";
    EXPECT_EQ((std::vector<int>{1, 2}), equipment().getOwnedPlanes()) << "plane 2 has column 9 set";
    EXPECT_EQ(std::vector<int>{405}, equipment().getOwnedGuns());
    EXPECT_EQ(std::vector<int>{8}, equipment().getOwnedWings()) << "the wing-man at position 0";
    EXPECT_EQ("1", slot(0));
    EXPECT_EQ("405", slot(1));
    EXPECT_EQ("1", slot(2));
    EXPECT_EQ("2", slot(3));
    EXPECT_EQ("405", slot(7));
    EXPECT_EQ("8", slot(13));
    EXPECT_EQ("", slot(12));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{14, 1}}), events.achievements);

    // The next start reads it all back and grants nothing again.
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    events.achievements.clear();
    ASSERT_TRUE(equipment().init());
    EXPECT_EQ(0u, storage().GetQueuedCount());
    EXPECT_TRUE(events.achievements.empty());
    EXPECT_EQ((std::vector<int>{1, 2}), equipment().getOwnedPlanes());
    EXPECT_EQ(8, equipment().getMainWing()) << "the last stored wing-man";
}

TEST_F(EquipmentTest, StoredListsLoadAndTheDefaultPlaneIsNotAddedTwice)
{
    activateStorage();
    // Plane 1 is both the stored plane and the default main plane, so a missing check for
    // duplicates would give {1, 1, 2}.
    storage().SetItem<int>(4, "keyEquip2", 1); // plane 1 owned, main plane never stored
    storage().SetItem<int>(4, "keyEquip13", 5);
    storage().SetItem<int>(4, "keyEquip14", 7);
    startProgress();
    EXPECT_EQ(1, equipment().getMainPlane());
    EXPECT_EQ((std::vector<int>{1, 2}), equipment().getOwnedPlanes());
    EXPECT_EQ((std::vector<int>{5, 7, 8}), equipment().getOwnedWings());
    // The start adds wing-man 8 to the stored 5 and 7, but the selection stays with 7, the last
    // one read from storage. Only a later start would read 8 as the last.
    EXPECT_EQ(7, equipment().getMainWing());
}

TEST_F(EquipmentTest, MainGunSelectionNeedsOwnershipAndRecomputesTheHero)
{
    startProgress();
    ztest::EventRecorder events;
    // Gun 402 is not owned yet, so the selection is refused without any recomputation.
    equipment().selectMainGun(402);
    EXPECT_EQ(405, equipment().getMainGun());
    EXPECT_TRUE(events.properties.empty());

    equipment().BuyGunSuc(402);
    // Gun 405 from the first start holds slot 7, so the next gun goes to 8.
    EXPECT_EQ("402", slot(8));
    equipment().selectMainGun(402);
    EXPECT_EQ(402, equipment().getMainGun());
    EXPECT_EQ("402", slot(1));
    // Exactly these three: the purchase itself announced no property, only the selection did.
    EXPECT_EQ((std::vector<int>{9, 10, 11}), events.properties) << "MaxHp, Hp, Attack recomputed";
}

TEST_F(EquipmentTest, MainGunSkillComesFromThePlaneRow)
{
    startProgress();
    EXPECT_EQ(-1, equipment().getMainGunSkill()) << "the fifth gun has no skill column";
    equipment().BuyGunSuc(402);
    equipment().selectMainGun(402);
    EXPECT_EQ(1002, equipment().getMainGunSkill());
    // Unlike a gun, a plane can be selected without being owned. The same gun 402 now gives 3002
    // instead of 1002, as the skill is looked up in the row of the current main plane.
    equipment().selectMainPlane(3);
    EXPECT_EQ(3002, equipment().getMainGunSkill());
    equipment().selectMainPlane(99);
    EXPECT_EQ(-1, equipment().getMainGunSkill()) << "no plane row";

    // Plane 99 has no row, so a plane with one is selected again before the equipment types are
    // asked for. The gun type answers with the selected gun 402, and a type with no equipment
    // gives -1.
    equipment().selectMainPlane(1);
    EXPECT_EQ(402, equipment().GetEquipmentByType(enum_equip_gun));
    EXPECT_EQ(101, equipment().GetEquipmentByType(enum_equip_plane));
    EXPECT_EQ(201, equipment().GetEquipmentByType(enum_equip_attach1));
    EXPECT_EQ(301, equipment().GetEquipmentByType(enum_equip_attach2));
    EXPECT_EQ(601, equipment().GetEquipmentByType(enum_equip_extra));
    EXPECT_EQ(-1, equipment().GetEquipmentByType(enum_equip_shell));
}

TEST_F(EquipmentTest, OnlyTheFirstFiveOfAKindAreStoredEachInItsOwnSlot)
{
    startProgress();
    // Guns 401 to 404 fill slots 8 to 11 behind 405, and planes 3, 4 and 50 fill slots 4 to 6
    // behind 1 and 2. Both ranges are then full.
    for (int gun : {401, 402, 403, 404}) equipment().BuyGunSuc(gun); // five with 405
    for (int plane : {3, 4, 50}) equipment().BuyPlaneSuc(plane);    // five with 1 and 2
    equipment().BuyGunSuc(406);
    equipment().BuyPlaneSuc(60);
    // The sixth of a kind is still owned in memory; only its storing is left out, because the next
    // slot belongs to another kind.
    EXPECT_TRUE(equipment().isOwnGun(406));
    EXPECT_TRUE(equipment().isOwnPlane(60));
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    EXPECT_EQ("404", slot(11));
    EXPECT_EQ("", slot(12)) << "a sixth gun must not land in the wing-man slot";
    EXPECT_EQ("50", slot(6));
    EXPECT_EQ("405", slot(7)) << "a sixth plane must not land in the first gun slot";
}

TEST_F(EquipmentTest, BuyingAnOwnedWingManStillRefreshesTheScreen)
{
    startProgress();
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    ztest::EventRecorder events;
    equipment().BuyWingSuc(8);
    EXPECT_EQ(1, events.wingBought);
    // Wing-man 8 is already in the list, so the event goes out without a write.
    EXPECT_EQ(0u, storage().GetQueuedCount());
    equipment().BuyWingSuc(6);
    EXPECT_EQ(2, events.wingBought);
    // The new wing-man follows 8, which has held slot 13 since the first start.
    EXPECT_EQ("6", slot(14));
}
