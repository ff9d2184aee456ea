/*
 * Checks the hero's properties: starting values, combat values derived from equipment, refused
 * accesses, and which changes are announced and saved. Hit points and attack are computed as base
 * times strengthening times a fixed 10 % bonus, and a changed main plane triggers the computation
 * again. Properties are saved in table 8 under their id, while combat values such as Hp stay in
 * memory. A recorder created before startProgress() also sees the announcements of the start; one
 * created after it sees only the test's own.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class HeroTest : public ztest::ProgressFixture {
protected:
    CHero& hero() { return TPLSingleton<CHero>::getSingleton(); }
    CLocalStorage& storage() { return TPLSingleton<CLocalStorage>::getSingleton(); }
};

} // namespace

TEST_F(HeroTest, NewPlayerGetsStartingValuesAnnouncedOnlyByTheFirstRun)
{
    ztest::EventRecorder events;
    startProgress();
    EXPECT_EQ(12500, hero().GetInt(HeroProperty::Gold));
    EXPECT_EQ(0, hero().GetInt(HeroProperty::Life));
    EXPECT_EQ(11, hero().GetInt(HeroProperty::UnlockedStage));
    for (unsigned id : {HeroProperty::Bomb, HeroProperty::Saotu, HeroProperty::Heidong, HeroProperty::SupperBullet}) {
        EXPECT_EQ(3, hero().GetInt(id)) << id;
        EXPECT_EQ(3, storage().GetItem<int>(8, "keyHero" + std::to_string(id))) << id;
    }
    // Loading and the first computation were silent; the five first-run values were not.
    EXPECT_EQ((std::vector<int>{2, 5, 6, 7, 8}), events.properties);
    // Plane 1's equipment: hit points 1000, attack 200, no strengthening, then +10 %.
    EXPECT_EQ(1100, hero().GetInt(HeroProperty::MaxHp));
    EXPECT_EQ(1100, hero().GetInt(HeroProperty::Hp));
    EXPECT_EQ(220, hero().GetInt(HeroProperty::Attack));

    // A second start of the same player changes nothing and announces nothing.
    events.properties.clear();
    // Init() runs again on the same hero with stored values present, so the first-run branch must
    // not be taken a second time.
    ASSERT_TRUE(hero().Init());
    EXPECT_TRUE(events.properties.empty());
    EXPECT_EQ(11, hero().GetInt(HeroProperty::UnlockedStage));
}

TEST_F(HeroTest, CombatValuesFollowStrengthening)
{
    activateStorage();
    // Plane 1 (block 0): position 1 at level 1 (10 %), position 5 at level 2 (20 %).
    storage().SetItem<unsigned char>(5, "keyStrength0", 1);
    // The keys count positions from 0, so keyStrength4 is position 5. Position 5 raises hit points
    // and position 1 attack: 1000 * 1.2 * 1.1 = 1320 and 200 * 1.1 * 1.1 = 242.
    storage().SetItem<unsigned char>(5, "keyStrength4", 2);
    startProgress();
    EXPECT_EQ(1320, hero().GetInt(HeroProperty::MaxHp));
    EXPECT_EQ(1320, hero().GetInt(HeroProperty::Hp));
    EXPECT_EQ(242, hero().GetInt(HeroProperty::Attack));

    // The argument is the whole strengthening percentage and replaces the old one: 200 * 1.2 * 1.1
    // = 264, not 20 % on top of 242. Likewise 50 gives 1000 * 1.5 * 1.1 = 1650 hit points.
    hero().ReCalculateAtk(20);
    EXPECT_EQ(264, hero().GetInt(HeroProperty::Attack));
    // Hp is lowered first so that the refill to the new maximum can be seen.
    hero().SetInt(HeroProperty::Hp, 5);
    hero().ReCalculateHp(50);
    EXPECT_EQ(1650, hero().GetInt(HeroProperty::MaxHp));
    EXPECT_EQ(1650, hero().GetInt(HeroProperty::Hp)) << "recomputation refills";

    // A main plane without a plane-table row has no equipment at all.
    TPLSingleton<EquipmentManager>::getSingleton().selectMainPlane(99);
    EXPECT_EQ(0, hero().GetInt(HeroProperty::MaxHp));
    EXPECT_EQ(0, hero().GetInt(HeroProperty::Hp));
    EXPECT_EQ(0, hero().GetInt(HeroProperty::Attack));
}

TEST_F(HeroTest, RefusedAccessesChangeNothing)
{
    startProgress();
    ztest::EventRecorder events;
    // Gold is an int property. Access with another width is refused: setters return false and
    // getters return 0, rather than cutting the value down.
    EXPECT_FALSE(hero().SetByte(HeroProperty::Gold, 7));
    EXPECT_FALSE(hero().SetUShort(HeroProperty::Gold, 7));
    EXPECT_EQ(0, hero().GetByte(HeroProperty::Gold));
    EXPECT_EQ(0, hero().GetUShort(HeroProperty::Gold));
    EXPECT_EQ(12500, hero().GetInt(HeroProperty::Gold));
    // Ids 12 and 40 name no property, so reading gives 0 and writing fails without an
    // announcement.
    EXPECT_EQ(0, hero().GetInt(12));
    EXPECT_FALSE(hero().SetInt(12, 1));
    EXPECT_FALSE(hero().AddInt(40, 1));
    EXPECT_TRUE(events.properties.empty());
}

TEST_F(HeroTest, ChangesAreAnnouncedAndOnlyStoredPropertiesSaved)
{
    startProgress();
    // Drains the writes of the start, so that the zero count below proves that setting Hp queued
    // nothing.
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    ztest::EventRecorder events;
    EXPECT_TRUE(hero().SetInt(HeroProperty::Hp, 10));
    EXPECT_EQ(std::vector<int>{10}, events.properties);
    EXPECT_EQ(0u, storage().GetQueuedCount());
    EXPECT_EQ("", storage().GetItem(8, "keyHero10"));

    // Not clamped: callers check prices; an equal value is still announced.
    hero().SetInt(HeroProperty::Gold, 300);
    EXPECT_TRUE(hero().AddInt(HeroProperty::Gold, -500));
    EXPECT_EQ(-200, hero().GetInt(HeroProperty::Gold));
    hero().SetInt(HeroProperty::Gold, -200);
    // One announcement for Hp and three for Gold: the set to 300, the addition that gives 300 -
    // 500 = -200, and the repeated -200.
    EXPECT_EQ((std::vector<int>{10, 0, 0, 0}), events.properties);
    // The value is already readable while its write may still be queued; the check after the wait
    // repeats it once the write is done.
    EXPECT_EQ("-200", storage().GetItem(8, "keyHero0"));
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    EXPECT_EQ(-200, storage().GetItem<int>(8, "keyHero0"));
}
