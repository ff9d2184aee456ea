/*
 * Checks the seven-day sign-in: which day of the cycle is due, whether signing is allowed, what is
 * granted and what is stored. The clock is replaced by a fixed time, and the earlier state is
 * written to storage before start-up, because start-up is where the due day is worked out. Sign()
 * then grants the reward through the hero and the equipment, saves the new state and returns the
 * reward text, which is empty when signing is refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/Sign.h"
#include "game/progress/ProgressFixture.h"
#include "support/FixedClock.h"

using namespace Zephra;

namespace {

using ztest::noonOf;

class SignTest : public ztest::ProgressFixture {
protected:
    CSign& sign() { return TPLSingleton<CSign>::getSingleton(); }
    CHero& hero() { return TPLSingleton<CHero>::getSingleton(); }
    CLocalStorage& storage() { return TPLSingleton<CLocalStorage>::getSingleton(); }
    void travelTo(std::time_t now)
    {
        // The time is captured by value, so the clock stands still until the next call.
        sign().setTimeSource([now] { return now; });
    }
    // A start-up with a stored sign-in state.
    void startWith(unsigned char days, std::time_t last, std::time_t now)
    {
        // Storage comes first so that the old state can be written, and the clock has to be set
        // before startProgress, which compares the two. Setting either one later would leave the
        // due day worked out from the wrong values.
        activateStorage();
        storage().SetItem<unsigned char>(2, "AlreadySignedDays", days);
        storage().SetItem<long>(2, "LastSignTime", static_cast<long>(last));
        travelTo(now);
        startProgress();
    }

    ztest::UtcZone m_zone;
};

} // namespace

TEST_F(SignTest, FirstEverSignInIsDayOneOnceARun)
{
    const std::time_t now = noonOf(2024, 3, 10);
    travelTo(now);
    startProgress();
    // Before signing, this is the day about to be signed, not a count of days already signed.
    EXPECT_EQ(1, sign().getSignedDays());
    EXPECT_FALSE(sign().AlreadySign());
    const int bombs = hero().GetInt(HeroProperty::Bomb);

    EXPECT_EQ("Gold +500\r\nBombs +2", sign().Sign());
    EXPECT_TRUE(sign().AlreadySign());
    // 12500 gold at the start plus the 500 of day one. The second Sign() below must leave this
    // total alone.
    EXPECT_EQ(13000, hero().GetInt(HeroProperty::Gold));
    EXPECT_EQ(bombs + 2, hero().GetInt(HeroProperty::Bomb));
    EXPECT_EQ(1, storage().GetItem<unsigned char>(2, "AlreadySignedDays"));
    EXPECT_EQ(static_cast<long>(now), storage().GetItem<long>(2, "LastSignTime"));

    EXPECT_EQ("", sign().Sign());
    EXPECT_EQ(13000, hero().GetInt(HeroProperty::Gold));
}

TEST_F(SignTest, CalendarDaysDecideTheCycleDay)
{
    struct Case {
        const char* name;
        unsigned char storedDays;
        std::time_t last;
        std::time_t now;
        int expectedDay;
        bool alreadySigned;
    };
    // Whole calendar dates count, not elapsed hours: 23:59 to 00:01 is two minutes but still the
    // next day. The year counts too: 10 March is day 69 of 2023 and day 70 of 2024, so comparing
    // the day of the year alone would take that pair for neighbours. A gap, or a finished day 7,
    // starts again at day 1.
    const Case cases[] = {
        {"next day", 3, noonOf(2024, 3, 10), noonOf(2024, 3, 11), 4, false},
        {"next day, just after midnight", 3, noonOf(2024, 3, 10) + 11 * 3600 + 59 * 60,
         noonOf(2024, 3, 11) - 11 * 3600 - 59 * 60, 4, false},
        {"two days later", 3, noonOf(2024, 3, 10), noonOf(2024, 3, 12), 1, false},
        {"day after day 7", 7, noonOf(2024, 3, 10), noonOf(2024, 3, 11), 1, false},
        {"same day", 3, noonOf(2024, 3, 10) - 3600, noonOf(2024, 3, 10), 3, true},
        {"31 December to 1 January", 3, noonOf(2023, 12, 31), noonOf(2024, 1, 1), 4, false},
        {"leap year end", 5, noonOf(2024, 12, 31), noonOf(2025, 1, 1), 6, false},
        {"same date a year later", 3, noonOf(2023, 3, 10), noonOf(2024, 3, 10), 1, false},
        {"next day a year later", 3, noonOf(2023, 3, 10), noonOf(2024, 3, 11), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startWith(c.storedDays, c.last, c.now);
        EXPECT_EQ(c.expectedDay, sign().getSignedDays());
        EXPECT_EQ(c.alreadySigned, sign().AlreadySign());
        // When signing is open this already holds the current time, and when today is signed it is
        // 0.
        EXPECT_EQ(c.alreadySigned ? 0L : static_cast<long>(c.now), sign().getLastSignTime());
        // Both singletons outlive the loop pass. Without the reset and the deactivation, the next
        // case would start from this one's state.
        sign().reset();
        storage().Deactivate();
    }
}

TEST_F(SignTest, ClockBeforeTheLastSignInRefusesSigning)
{
    startWith(3, noonOf(2024, 3, 10), noonOf(2024, 3, 9));
    EXPECT_TRUE(sign().AlreadySign());
    // A clock set back by a day counts as already signed. The cycle day stays at 3 and the stored
    // time is not moved back.
    EXPECT_EQ(3, sign().getSignedDays());
    EXPECT_TRUE(logged("Sign time invalide : Sat Mar  9 12:00:00 2024"));
    EXPECT_EQ("", sign().Sign());
    EXPECT_EQ(static_cast<long>(noonOf(2024, 3, 10)), storage().GetItem<long>(2, "LastSignTime"));
}

TEST_F(SignTest, RewardsOfEveryKindAndTheirLines)
{
    struct Case {
        unsigned char day;
        const char* text;
    };
    const Case cases[] = {
        {2, "Lives +1"},
        {3, "New plane: Hawk"},
        {4, "New gun: Gun B"},
        {5, "Super bullets +2\r\nBlack holes +1"},
        {6, "Sweeps +3"},
        {7, "Gold +1000\r\nNew plane: %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.day));
        // Stores the day before as signed on the previous date, so that the wanted day is the one
        // due.
        startWith(static_cast<unsigned char>(c.day - 1), noonOf(2024, 3, 10), noonOf(2024, 3, 11));
        ASSERT_EQ(c.day, sign().getSignedDays());
        EXPECT_EQ(c.text, sign().Sign());
        EXPECT_EQ(c.day, storage().GetItem<unsigned char>(2, "AlreadySignedDays"));
        sign().reset();
        storage().Deactivate();
    }
    EXPECT_TRUE(logged("Invalid ESRType : 9"));
    EquipmentManager& equipment = TPLSingleton<EquipmentManager>::getSingleton();
    EXPECT_TRUE(equipment.isOwnPlane(99)) << "granted even without a plane row";
}

TEST_F(SignTest, ARewardWhoseTextIsMissingGivesAnEmptyLine)
{
    std::ifstream in(std::string(ZEPHRA_TEST_DATA) + "/game/progress/tables/Prompt-ch.xml");
    std::string prompts;
    for (std::string line; std::getline(in, line);) {
        if (line.find("Lives +") == std::string::npos) prompts += line + "\n";   // message 6 goes
    }
    // The table has to be replaced before startWith, since start-up loads the tables.
    overrideTable("Prompt-ch.xml", prompts);
    startWith(1, noonOf(2024, 3, 10), noonOf(2024, 3, 11));
    ASSERT_EQ(2, sign().getSignedDays());
    const int lives = hero().GetInt(HeroProperty::Life);
    EXPECT_EQ("", sign().Sign()) << "not the bare number";
    EXPECT_EQ(lives + 1, hero().GetInt(HeroProperty::Life)) << "the reward itself is granted";
}

TEST_F(SignTest, GrantsGoThroughTheHeroAndEquipment)
{
    startWith(2, noonOf(2024, 3, 10), noonOf(2024, 3, 11));
    sign().Sign();
    EXPECT_TRUE(TPLSingleton<EquipmentManager>::getSingleton().isOwnPlane(3));
    // Day 3 grants plane 3, and the storage row shows that the grant was saved as well as held in
    // memory.
    EXPECT_EQ("3", storage().GetItem(4, "keyEquip4"));
}

TEST_F(SignTest, MissingRewardRowGrantsNothing)
{
    // The replaced table has rows for days 1 and 2, while the state below makes day 3 due. The
    // gold therefore stays at its starting 12500.
    overrideTable("SignInRewardCfg.csv", std::string(60, ' ') + "\n1,1+500\n2,4+1\n");
    startWith(2, noonOf(2024, 3, 10), noonOf(2024, 3, 11));
    EXPECT_EQ(3, sign().getSignedDays());
    EXPECT_EQ("", sign().Sign());
    EXPECT_TRUE(logged("Invalid Sign days : 3"));
    EXPECT_EQ(12500, hero().GetInt(HeroProperty::Gold));
}
