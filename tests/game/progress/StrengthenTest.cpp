/*
 * Checks the strengthening of six positions per plane, from level 0 to the top level 5.
 * canStrengthen answers whether a step is possible, and handleStrengthen raises the level, stores
 * it, posts the events and updates the hero; it does not take the gold. Positions count from 1 but
 * storage keys from 0, so position 1 of plane 1 is keyStrength0. Stored levels have to be written
 * between activateStorage and startProgress.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/Strengthen.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class StrengthenTest : public ztest::ProgressFixture {
protected:
    Strengthen& strengthen() { return TPLSingleton<Strengthen>::getSingleton(); }
    CHero& hero() { return TPLSingleton<CHero>::getSingleton(); }
    CLocalStorage& storage() { return TPLSingleton<CLocalStorage>::getSingleton(); }
    const std::string& lastPrompt() { return TPLSingleton<CPromptSys>::getSingleton().getLastText(); }
    void storeLevels(unsigned char level)
    {
        // Keys 0 to 5 are the six positions of plane 1. Each level is stored as a single byte, not
        // as digits.
        for (int i = 0; i < 6; ++i) storage().SetItem<unsigned char>(5, "keyStrength" + std::to_string(i), level);
    }
};

} // namespace

TEST_F(StrengthenTest, FirstLevelOfAttackIsBoughtStoredAndApplied)
{
    startProgress();
    for (int p = 1; p <= 6; ++p) {
        EXPECT_EQ(0, strengthen().getStrengthenLevel(p)) << p;
        EXPECT_EQ(0.f, strengthen().getStrengthenValue(p)) << p;
    }
    ztest::EventRecorder events;
    bool noGold = false;
    ASSERT_TRUE(strengthen().canStrengthen(1, noGold));
    EXPECT_FALSE(noGold);
    EXPECT_EQ(12500, hero().GetInt(HeroProperty::Gold)) << "the screen takes the gold";
    strengthen().handleStrengthen(1);
    EXPECT_EQ(1, strengthen().getStrengthenLevel(1));
    EXPECT_EQ(std::string(1, '\1'), storage().GetItem(5, "keyStrength0"));
    EXPECT_FLOAT_EQ(0.1f, strengthen().getStrengthenValue(1));
    // 200 plus 10 % is 220, and the factor 1.1 then gives 242.
    EXPECT_EQ(242, hero().GetInt(HeroProperty::Attack)) << "(200 + 10 %) x 1.1";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{9, 4}}), events.achievements);
    EXPECT_EQ(1, events.strengthenLevel);
}

TEST_F(StrengthenTest, LevelIsReadBackWhileItsWriteIsStillQueued)
{
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Holds back the write of position 3 until the test lets it go. The hook runs on another
    // thread, as the test goes on while it waits. It refers to local variables, so the write has
    // to be finished before the test returns.
    storage().SetBeforeStoreHook([&](const CLocalStorage::DBItem& item) {
        if (item.key != "keyStrength2") return;
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return release; });
    });
    startProgress();
    strengthen().handleStrengthen(3);
    strengthen().handleStrengthen(3);
    // The screen re-reads right away: a reverted level could be bought twice.
    EXPECT_EQ(2, strengthen().getStrengthenLevel(3));
    EXPECT_EQ(2, strengthen().getStrengthenLevel(3));
    {
        // The flag is changed under the mutex, so the waiting hook cannot miss it between its
        // check and its sleep.
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    // Read once more after the queue is empty: the level must be the same whether it comes from a
    // pending write or from the database.
    EXPECT_EQ(2, strengthen().getStrengthenLevel(3));
}

TEST_F(StrengthenTest, LevelsAreKeptPerPlane)
{
    startProgress();
    TPLSingleton<EquipmentManager>::getSingleton().selectMainPlane(3);
    strengthen().getStrengthenLevel(2);
    strengthen().handleStrengthen(2);
    // Each plane has six keys in a row: plane 3, position 2 gives (3 - 1) x 6 + (2 - 1) = 13. The
    // same position of plane 1 is key 1, which stays unwritten.
    EXPECT_EQ(std::string(1, '\1'), storage().GetItem(5, "keyStrength13"));
    EXPECT_EQ("", storage().GetItem(5, "keyStrength1"));
    TPLSingleton<EquipmentManager>::getSingleton().selectMainPlane(1);
    EXPECT_EQ(0, strengthen().getStrengthenLevel(2));
}

TEST_F(StrengthenTest, RefusalsAtTheTopWithoutGoldAndOutsideThePositions)
{
    activateStorage();
    storage().SetItem<unsigned char>(5, "keyStrength0", 5);
    startProgress();
    bool noGold = false;
    EXPECT_FALSE(strengthen().canStrengthen(1, noGold));
    EXPECT_EQ("Already at the highest level", lastPrompt());
    EXPECT_FALSE(noGold);

    hero().SetInt(HeroProperty::Gold, 499);
    const unsigned prompts = TPLSingleton<CPromptSys>::getSingleton().getPromptCount();
    EXPECT_FALSE(strengthen().canStrengthen(2, noGold));
    // The flag separates a lack of gold from the other refusals. At the top level above it stayed
    // false and a prompt was shown instead.
    EXPECT_TRUE(noGold);
    EXPECT_EQ(prompts, TPLSingleton<CPromptSys>::getSingleton().getPromptCount()) << "no prompt for gold";

    // Empties the queue first, so that a count of 0 in the loop proves that the calls with a bad
    // position queued nothing.
    ASSERT_TRUE(storage().WaitUntilStored(std::chrono::seconds(5)));
    for (int p : {0, 7, -1, 100}) {
        bool flag = false;
        // -1 marks a position outside 1 to 6 and cannot be mistaken for level 0.
        EXPECT_EQ(-1, strengthen().getStrengthenLevel(p)) << p;
        EXPECT_EQ(0.f, strengthen().getStrengthenValue(p)) << p;
        EXPECT_FALSE(strengthen().canStrengthen(p, flag)) << p;
        strengthen().handleStrengthen(p);
        EXPECT_EQ(0u, storage().GetQueuedCount()) << p;
    }
}

TEST_F(StrengthenTest, MissingNextRowIsRefusedAndChangesNothing)
{
    // The one data row covers position 1, level 1. Level 2 of position 1 and the first level of
    // position 4 therefore have no row.
    overrideTable("Strengthen.csv", std::string(300, ' ') + "\nheader\nheader\nheader\n1,1,100,0,10,only\n");
    startProgress();
    strengthen().handleStrengthen(1);
    ASSERT_EQ(1, strengthen().getStrengthenLevel(1));
    bool noGold = false;
    EXPECT_FALSE(strengthen().canStrengthen(1, noGold));
    EXPECT_EQ("Item not found", lastPrompt());
    // Created after the successful step, so the events of that step are not recorded here.
    ztest::EventRecorder events;
    strengthen().handleStrengthen(1);
    strengthen().handleStrengthen(4);
    EXPECT_EQ(1, strengthen().getStrengthenLevel(1));
    EXPECT_EQ(0, strengthen().getStrengthenLevel(4));
    EXPECT_TRUE(events.achievements.empty());
    EXPECT_EQ(0, events.strengthenLevel);
}

TEST_F(StrengthenTest, ReachingTheTopEverywherePostsEachConditionThenTheAllMaxOne)
{
    activateStorage();
    storeLevels(4);
    startProgress();
    ztest::EventRecorder events;
    for (int p = 1; p <= 6; ++p) strengthen().handleStrengthen(p);
    EXPECT_TRUE(strengthen().IsallMaxLevel());
    EXPECT_EQ(0, strengthen().getStrengthenSelected());
    // Reaching the top in position p posts (5 + p, p), for example (8, 3) for position 3. The last
    // pair, (11, 5), follows once all six are at the top.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{6, 1}, {7, 2}, {8, 3}, {9, 4}, {10, 5}, {11, 6}, {11, 5}}),
              events.achievements);
    EXPECT_FLOAT_EQ(0.5f, strengthen().getStrengthenValue(6));
}

TEST_F(StrengthenTest, FirstSelectablePositionIsTheFirstBelowTheTop)
{
    activateStorage();
    storeLevels(5);
    storage().SetItem<unsigned char>(5, "keyStrength3", 2);
    startProgress();
    EXPECT_FALSE(strengthen().IsallMaxLevel());
    // Key 3 is position 4, the one position left below level 5. With all at the top the result is
    // 0, as in the test above.
    EXPECT_EQ(4, strengthen().getStrengthenSelected());
}
