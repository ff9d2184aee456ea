/*
 * Exercises the strengthen screen, where one press raises the six positions of the main plane
 * together for a single price. Levels are written to local storage before the screen opens, then
 * read back through the Strengthen singleton and compared with the table rows that supply prices
 * and percentages. Gold, prompts and the notice are checked along with them, because a refused
 * upgrade must leave levels and gold untouched.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "Classes/Scene/Layer_Strengthen/StrengthenLayerClass.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "game/equip/EquipFixture.h"

using namespace Zephra;

namespace {

constexpr float kUpgrade[2] = {270.f, 80.f};
constexpr float kNoGoldOk[2] = {240.f, 340.f};

class StrengthenScreenTest : public ztest::EquipFixture {
protected:
    StrengthenLayerClass* openStrengthen()
    {
        auto* screen = openAs<StrengthenLayerClass>(GL_STRENGTHEN);
        // Records the failure without stopping, since an ASSERT cannot be used in a function that
        // returns a value; a null pointer is passed on.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The stored levels of the default plane (package 1: keys 0 … 5).
    static void storeLevels(const int (&levels)[6])
    {
        for (int i = 0; i < 6; ++i) {
            // Storage keys count from 0 and positions from 1, so position 3 is kept under
            // keyStrength2. The values are stored as unsigned char, the type the tests also read
            // back.
            CLocalStorage::getSingleton().SetItem<unsigned char>(Strengthen::kStorageId, "keyStrength" + std::to_string(i),
                                                                 static_cast<unsigned char>(levels[i]));
        }
    }
    static int level(int position) { return Strengthen::getSingleton().getStrengthenLevel(position); }
    static const StrengthenCfg* row(int position, int lv)
    {
        // Takes a position from 1 to 6 and a level. The tests pass the level to be reached when
        // they want the price of the next upgrade.
        return TPLSingleton<CConfigureMgr>::getSingleton().getStrengthenCfg(position, lv);
    }
    static int pips(const StrengthenLayerClass& screen, int bar)
    {
        int count = 0;
        // A bar holds one child per reached level, tagged from base + 1 to base + 5, so counting
        // the tags that are found gives the level shown.
        for (int i = 1; i <= 5; ++i) count += screen.getBar(bar)->getChildByTag(StrengthenLayerClass::kPipTagBase + i) != nullptr;
        return count;
    }
};

} // namespace

TEST_F(StrengthenScreenTest, OneUpgradeRaisesAllSixAndChargesThePriceOfTheCheckedRow)
{
    if (!m_shipped) return;
    // The stored keys and rows used below belong to package 1, so another main plane would
    // invalidate the expectations.
    ASSERT_EQ(EquipmentManager::getSingleton().getMainPlane(), 1);
    StrengthenLayerClass* screen = openStrengthen();
    ASSERT_NE(screen, nullptr);
    // At level 0 the price is taken from the row of level 1, the one being bought, not from the
    // row of the current level.
    const int price = row(1, 1)->price;
    EXPECT_EQ(screen->getPriceLabel()->getString(), std::to_string(price));
    setGold(price + 700);
    press(kUpgrade[0], kUpgrade[1]);
    EXPECT_EQ(gold(), 700);
    EXPECT_EQ(screen->getGoldLabel()->getString(), "700");
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(level(p), 1) << p;
    for (int bar = 0; bar < 6; ++bar) EXPECT_EQ(pips(*screen, bar), 1) << bar;
    // After the upgrade to level 1 the label already offers the row of level 2, and the bonus text
    // takes its percentage from that same row.
    EXPECT_EQ(screen->getPriceLabel()->getString(), std::to_string(row(1, 2)->price));
    ASSERT_NE(screen->getBonusLabel(), nullptr);
    EXPECT_EQ(screen->getBonusLabel()->getString(), "主角攻击力提升" + std::to_string(row(1, 2)->percent) + "%");
    // The key ending in 5 is the sixth position, so the upgrade has reached storage as far as the
    // last one.
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<unsigned char>(Strengthen::kStorageId, "keyStrength5"), 1);
}

TEST_F(StrengthenScreenTest, ThePlanesRowIsFoundByItsPackageAndItsGunGranted)
{
    if (!m_shipped) return;
    // Package 1 sits at position 4 of the plane table, not at position 0.
    const CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    // Package id and table position differ, so using one as the other would pick a wrong row here.
    ASSERT_EQ(config.getPlaneIndexInList(1), 4);
    StrengthenLayerClass* shown = openStrengthen();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(EquipmentManager::getSingleton().getMainPlane(), 1);
    // Position 4 leads to gun number 4 - 4 = 0, which opening the screen grants.
    EXPECT_TRUE(EquipmentManager::getSingleton().isOwnGun(gunIdOfNumber(0)));
    ASSERT_NE(shown->getPreviewNode(), nullptr);
    EXPECT_EQ(shown->getPreviewNode()->getTag(), config.getPlaneCfg(1)->planeEquipId);
    EXPECT_EQ(shown->getPreviewNode()->getPosition(), engine::Vec2(240.f, 298.f));

    // A main plane the table does not have: logged, nothing selected, the screen still works.
    EquipmentManager::getSingleton().selectMainPlane(99);
    // Cleared just before opening, so the message about package 99 can only come from this visit.
    clearLog();
    StrengthenLayerClass* screen = openStrengthen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(logged("no plane row for package 99"));
    // The unknown selection is left as it is, not replaced by a default, and there is simply no
    // preview to show.
    EXPECT_EQ(EquipmentManager::getSingleton().getMainPlane(), 99);
    EXPECT_EQ(screen->getPreviewNode(), nullptr);
}

TEST_F(StrengthenScreenTest, RefusalsChangeNothing)
{
    if (!m_shipped) return;
    struct Case {
        const char* what;
        int levels[6];
        int goldBefore;   // −1: enough for anything
        const char* prompt;   // nullptr: none
        bool notice;
        // The row whose price the label must still show after the refusal: the next level, 0 + 1 =
        // 1 or 2 + 1 = 3, but held at 5 for a plane already at the top.
        int shownPriceLevel;
    };
    const Case cases[] = {
        {"not enough gold", {0, 0, 0, 0, 0, 0}, 1499, nullptr, true, 1},
        {"level 5", {5, 5, 5, 5, 5, 5}, -1, "已强化到最高等级！", false, 5},
        // Position 3 has no next row: checked before anything moves.
        {"a position at the top", {2, 2, 5, 2, 2, 2}, -1, "", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the screen opens, because the screen takes its bars and price from the
        // levels it finds then.
        storeLevels(c.levels);
        StrengthenLayerClass* screen = openStrengthen();
        ASSERT_NE(screen, nullptr);
        setGold(c.goldBefore < 0 ? 100000 : c.goldBefore);
        const int before = gold();
        // Taken before the press, because the count is what shows whether a prompt appeared: the
        // last text could still be that of an earlier case.
        const unsigned prompts = CPromptSys::getSingleton().getPromptCount();
        press(kUpgrade[0], kUpgrade[1]);
        EXPECT_EQ(gold(), before);
        // Compares position by position, so an upgrade that raised some positions before meeting
        // the one that cannot rise would be caught.
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(level(p), c.levels[p - 1]) << p;
        if (c.prompt == nullptr) {
            EXPECT_EQ(CPromptSys::getSingleton().getPromptCount(), prompts);
        } else if (*c.prompt != '\0') {
            EXPECT_EQ(CPromptSys::getSingleton().getLastText(), c.prompt);
        } else {
            // Here the case asks for some prompt without fixing its words, so only the count is
            // compared.
            EXPECT_EQ(CPromptSys::getSingleton().getPromptCount(), prompts + 1);
        }
        EXPECT_EQ(screen->getPriceLabel()->getString(), std::to_string(row(1, c.shownPriceLevel)->price));
        // The notice pointer may be null when no notice has been needed, which counts as not
        // shown.
        const bool noticeShown = screen->getNoGoldNotice() != nullptr && screen->getNoGoldNotice()->isVisible();
        EXPECT_EQ(noticeShown, c.notice);
        if (c.notice) {
            runScript("back\nwait 2\n");   // the back key closes the notice, not the screen
            EXPECT_EQ(current(), GL_STRENGTHEN);
            EXPECT_FALSE(screen->getNoGoldNotice()->isVisible());
        }
    }
}

TEST_F(StrengthenScreenTest, TheHintsShowOnTheFirstVisitAndAfterTheFirstUpgradeOnly)
{
    if (!m_shipped) return;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // True makes a hint due. Both are set, yet opening the screen may use up only the first; the
    // second waits for an upgrade.
    defaults->setBoolForKey("planeLevelUpTwo", true);
    defaults->setBoolForKey("backAfterLevelUp", true);
    StrengthenLayerClass* screen = openStrengthen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(defaults->getBoolForKey("planeLevelUpTwo", true));
    EXPECT_GT(screen->getUpgradeButton()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(defaults->getBoolForKey("backAfterLevelUp", true));

    screen = openStrengthen();
    EXPECT_EQ(screen->getUpgradeButton()->getNumberOfRunningActions(), 0u);
    // Ample gold for this upgrade and the one on the next visit, as a refusal would not bring the
    // hint on the back button.
    setGold(100000);
    screen->onStrengthen(nullptr);
    EXPECT_FALSE(defaults->getBoolForKey("backAfterLevelUp", true));
    EXPECT_GT(screen->getBackButton()->getNumberOfRunningActions(), 0u);

    screen = openStrengthen();
    screen->onStrengthen(nullptr);
    // The second upgrade must have gone through, or the still back button below would prove
    // nothing about the hint being spent.
    EXPECT_EQ(level(1), 2);
    EXPECT_EQ(screen->getBackButton()->getNumberOfRunningActions(), 0u);
}

TEST_F(StrengthenScreenTest, GoldChangedElsewhereShowsAtOnceAndBackLeadsToThePlanes)
{
    if (!m_shipped) return;
    StrengthenLayerClass* screen = openStrengthen();
    ASSERT_NE(screen, nullptr);
    CHero::getSingleton().AddInt(HeroProperty::Gold, 321);
    // No frame runs between the change and this check, so the label must be updated by the change
    // itself and not by a periodic refresh.
    EXPECT_EQ(screen->getGoldLabel()->getString(), std::to_string(gold()));
    press(54.f, 54.f);
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
}
