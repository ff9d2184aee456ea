/*
 * Checks the prize wheel and the store screen, first the pure sector tables, then the opened
 * screens driven by presses and frames. The spin tests read the hero's holdings before and after,
 * and compare the difference with prizeOf() for the sector the wheel reports. The expected sums
 * therefore lean on WheelSectors, which pins prizeOf() to literal amounts. The screen tests return
 * early when m_shipped is false and then pass without checking anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Classes/Progress/Hero.h"
#include "Classes/Scene/Layer_Store/StoreLayerClass.h"
#include "Classes/Scene/Layer_ZhuanPan/ZhuanPanLayerClass.h"
#include "game/equip/EquipFixture.h"

using namespace Zephra;

namespace {

constexpr float kOne[2] = {134.f, 118.f};
constexpr float kFive[2] = {352.f, 118.f};
// The order fixes the index into Holdings::values, so holdings() and plus() must both walk this
// array. A further prize property needs an entry here, a larger values array and higher loop
// bounds.
constexpr unsigned kPrizeProperties[] = {HeroProperty::Gold, HeroProperty::Heidong, HeroProperty::Bomb};

class WheelTest : public ztest::EquipFixture {
protected:
    ZhuanPanLayerClass* openWheel()
    {
        auto* screen = openAs<ZhuanPanLayerClass>(GL_WHEEL);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    struct Holdings {
        int values[3];
    };
    // Reads the live hero, so a test must take its snapshot before the first press that starts a
    // spin.
    static Holdings holdings()
    {
        Holdings h{};
        for (int i = 0; i < 3; ++i) h.values[i] = CHero::getSingleton().GetInt(kPrizeProperties[i]);
        return h;
    }
    // What the prizes of these sectors add up to.
    static Holdings plus(Holdings h, const std::vector<int>& sectors)
    {
        // Sectors may repeat and add up each time: {2, 6, 3} gives 1000 + 5000 = 6000 Gold and 10
        // Heidong. Sectors 1 and 5 carry amount 0 and leave the sums alone.
        for (int sector : sectors) {
            const ZhuanPanLayerClass::Prize prize = ZhuanPanLayerClass::prizeOf(sector);
            for (int i = 0; i < 3; ++i) {
                if (prize.property == kPrizeProperties[i]) h.values[i] += prize.amount;
            }
        }
        return h;
    }
    static float standing(const ZhuanPanLayerClass& wheel)
    {
        // The wheel may have made several full turns, so only the remainder is comparable with
        // stopAngleOf(): 1912.5 degrees leaves 112.5, the middle of sector 3.
        return std::fmod(wheel.getWheel()->getRotation(), 360.f);
    }
};

} // namespace

TEST(WheelSectors, AnglesStopAndPayByTheTable)
{
    // Sectors are 45 degrees wide, except that 3 runs from 90 to 179 and 4 is never returned. Both
    // sides of the borders are listed, and the last two rows show wrapping: 360 counts as 0, and
    // -1 as 359.
    const struct {
        int angle;
        int sector;
    } angles[] = {{0, 1},   {44, 1},  {45, 2},  {89, 2},  {90, 3},  {135, 3}, {179, 3},
                  {180, 5}, {224, 5}, {225, 6}, {269, 6}, {270, 7}, {315, 8}, {359, 8}, {360, 1}, {-1, 8}};
    for (const auto& a : angles) EXPECT_EQ(ZhuanPanLayerClass::sectorOfAngle(a.angle), a.sector) << a.angle;
    for (int degrees = 0; degrees < 360; ++degrees) EXPECT_NE(ZhuanPanLayerClass::sectorOfAngle(degrees), 4);
    // A stop angle is the middle of a 45-degree slice: 2 * 45 + 22.5 = 112.5 for sector 3, and 7 *
    // 45 + 22.5 = 337.5 for sector 8. Sector 3 keeps the middle of its first slice although it
    // also covers the next one.
    EXPECT_FLOAT_EQ(ZhuanPanLayerClass::stopAngleOf(3), 112.5f);
    EXPECT_FLOAT_EQ(ZhuanPanLayerClass::stopAngleOf(8), 337.5f);
    const struct {
        int sector;
        unsigned property;
        int amount;
    } prizes[] = {{1, ZhuanPanLayerClass::kNoProperty, 0}, {2, HeroProperty::Gold, 1000},
                  {3, HeroProperty::Heidong, 10},          {5, ZhuanPanLayerClass::kNoProperty, 0},
                  {6, HeroProperty::Gold, 5000},           {7, HeroProperty::Bomb, 1},
                  {8, HeroProperty::Gold, 10000}};
    for (const auto& p : prizes) {
        EXPECT_EQ(ZhuanPanLayerClass::prizeOf(p.sector).property, p.property) << p.sector;
        EXPECT_EQ(ZhuanPanLayerClass::prizeOf(p.sector).amount, p.amount) << p.sector;
    }
}

TEST_F(WheelTest, EachSpinPaysThePrizeOfTheSectorItStopsOn)
{
    if (!m_shipped) return;
    ZhuanPanLayerClass* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    for (int spin = 0; spin < 6; ++spin) {
        SCOPED_TRACE(spin);
        const Holdings before = holdings();
        press(kOne[0], kOne[1], 1);
        ASSERT_TRUE(wheel->isSpinning());
        press(kOne[0], kOne[1], 1);   // ignored while it turns
        press(kFive[0], kFive[1], 80);
        EXPECT_FALSE(wheel->isSpinning());
        const int sector = wheel->getSector();
        EXPECT_NEAR(standing(*wheel), ZhuanPanLayerClass::stopAngleOf(sector), 0.01f);
        const Holdings after = holdings();
        // One prize exactly: had either press made during the spin started another, the holdings
        // could differ from this sum.
        const Holdings expected = plus(before, {sector});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(after.values[i], expected.values[i]) << i;
        EXPECT_EQ(wheel->getMoneyLabel()->getString(), std::to_string(gold()));
        // A single spin does not count towards the series counter, which the five-spin test sees
        // reach 5.
        EXPECT_EQ(wheel->getSpinsDone(), 0);
        runFrames(40);   // another second: another seed
    }
}

TEST_F(WheelTest, FiveSpinsPayFivePrizesAndIgnoreRequestsMeanwhile)
{
    if (!m_shipped) return;
    ZhuanPanLayerClass* wheel = openWheel();
    ASSERT_NE(wheel, nullptr);
    const Holdings before = holdings();
    std::vector<int> sectors;
    press(kFive[0], kFive[1], 0);
    ASSERT_TRUE(wheel->isSpinning());
    int lastDone = 0;
    // The limit of 560 frames, 14 seconds at 40 frames a second, keeps a series that never ends
    // from hanging the test; the check after the loop then fails.
    for (int frame = 0; frame < 40 * 14 && wheel->isSpinning(); ++frame) {
        // The two intervals differ so that the unwanted requests fall at varied moments, both
        // while the wheel turns and in the pauses between spins.
        if (frame % 37 == 0) press(kOne[0], kOne[1], 0);   // ignored: a series runs
        if (frame % 53 == 0) press(kFive[0], kFive[1], 0);
        runFrames(1);
        // A prize is paid when the wheel stops; the next spin starts a second later.
        if (wheel->getSpinsDone() != lastDone) {
            lastDone = wheel->getSpinsDone();
        }
        // The log line marks a finished spin, even when two spins in a row stop on the same
        // sector. It must be polled after each single frame, because getSector() and the rotation
        // only describe the latest spin.
        if (countLogged("ZhuanPan sector") > static_cast<int>(sectors.size())) {
            sectors.push_back(wheel->getSector());
            EXPECT_NEAR(standing(*wheel), ZhuanPanLayerClass::stopAngleOf(wheel->getSector()), 0.01f);
        }
    }
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(sectors.size(), 5u);
    EXPECT_EQ(wheel->getSpinsDone(), 5);
    const Holdings expected = plus(before, sectors);
    const Holdings after = holdings();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after.values[i], expected.values[i]) << i;

    runScript("back\nwait 2\n");
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
}

TEST_F(WheelTest, TheStorePlaysItsShowroomAndItsBackButtonAndKeyLeadToTheTitle)
{
    if (!m_shipped) return;
    auto* store = openAs<StoreLayerClass>(GL_STORE);
    ASSERT_NE(store, nullptr);
    engine::Node* showroom = store->getChildByTag(StoreLayerClass::kAnimationTag);
    ASSERT_NE(showroom, nullptr);
    EXPECT_EQ(showroom->getPosition(), engine::Vec2(240.f, 480.f));
    EXPECT_EQ(showroom->getLocalZOrder(), StoreLayerClass::kAnimationZOrder);
    EXPECT_GT(showroom->getNumberOfRunningActions(), 0u);
    press(54.f, 54.f);
    EXPECT_EQ(current(), GL_LOGO);
    // The press has already left the store, so it is opened again to try the second way out. The
    // earlier store and showroom pointers are not used after this.
    open(GL_STORE);
    runScript("back\nwait 2\n");
    EXPECT_EQ(current(), GL_LOGO);
}
