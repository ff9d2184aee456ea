/*
 * Drives the plane screen and its wing-man dialog with simulated touches over the shipped tables,
 * and compares what they show with the hero, equipment and storage singletons. Planes sit at table
 * positions 4 to 7 and wing-men at 0 to 3, while ownership and choice go by package id, so
 * packageAt translates between the two. A typical test opens the screen, picks a position by
 * marker, swipe or arrow, and then buys, sorties or leaves. The selection is shared through
 * EquipmentManager, so merely showing a plane changes what later steps read.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/Store.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipWingLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipPreview.h"
#include "Classes/Scene/Layer_ChooseEquip/GetGoldLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/EquipScreenSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/equip/EquipFixture.h"

using namespace Zephra;

namespace {

// Buttons of "ChooseEquipLayer.ccbi".
constexpr float kBuy[2] = {360.f, 116.f};
constexpr float kSortie[2] = {260.f, 46.f};
constexpr float kWing[2] = {436.f, 560.f};
constexpr float kPlus[2] = {456.f, 682.f};
// Marker i stands for position 7 - i on the plane screen and for 3 - i in the wing-man dialog,
// whose markers lie at the same places. Index 2 therefore picks plane 5 in one and wing-man 1 in
// the other.
constexpr float kMarkerX[4] = {207.f, 231.f, 255.f, 279.f};   // onPlane1 … onPlane4
constexpr float kMarkerY = 234.f;
// Buttons of "Wingman.ccbi" and "NoGold.ccbi".
constexpr float kWingConfirm[2] = {240.f, 152.f};
constexpr float kWingClose[2] = {416.f, 672.f};
// The plane screen and the wing-man dialog both show their notice with its button here, so one
// point closes either.
constexpr float kNoGoldOk[2] = {240.f, 340.f};

class ChooseEquipTest : public ztest::EquipFixture {
protected:
    ChooseEquipLayerClass* openPlanes()
    {
        auto* screen = openAs<ChooseEquipLayerClass>(GL_CHOOSE_EQUIP);
        // An ASSERT macro needs a function returning void, so this only records the failure and a
        // null pointer still reaches the caller.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static int packageAt(int position)
    {
        // The row is dereferenced unchecked, so the position must exist in the plane table and the
        // game must have loaded its tables.
        return TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(position)->id;
    }
    static bool owns(int position) { return EquipmentManager::getSingleton().isOwnPlane(packageAt(position)); }
    static std::time_t localAt(int h, int m, int s)
    {
        std::tm tm{};
        // tm counts years from 1900 and months from zero. The day itself does not matter to the
        // tests, which look only at the time of day.
        tm.tm_year = 126;
        tm.tm_mon = 5;
        tm.tm_mday = 1;
        tm.tm_hour = h;
        tm.tm_min = m;
        tm.tm_sec = s;
        // A negative value lets mktime work out daylight saving itself. A fixed 0 could shift the
        // hour when the time is turned back into local time.
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    }
};

} // namespace

TEST_F(ChooseEquipTest, OpensOnTheLowestOwnedPlaneWithItsValuesAndMarker)
{
    // The flag turns true only once SetUp has found the built resources; without them there are no
    // tables or layouts to test against.
    if (!m_shipped) return;
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    // Position 4 has to be owned for the hidden price and the visible sortie button below to be
    // the right outcome.
    ASSERT_TRUE(owns(4));
    EXPECT_EQ(screen->getPlanePosition(), 4);
    EXPECT_EQ(screen->getGoldLabel()->getString(), std::to_string(gold()));
    EXPECT_EQ(EquipmentManager::getSingleton().getMainPlane(), packageAt(4));
    EXPECT_EQ(screen->getHpLabel()->getString(), std::to_string(CHero::getSingleton().GetInt(HeroProperty::Hp)));
    EXPECT_EQ(screen->getAttackLabel()->getString(),
              std::to_string(CHero::getSingleton().GetInt(HeroProperty::Attack)));
    EXPECT_FALSE(screen->getPriceLabel()->isVisible());
    EXPECT_FALSE(screen->getTips()->isVisible());
    EXPECT_TRUE(screen->getSortieButton()->isVisible());
    for (int i = 0; i < 4; ++i) {
        // Position 4 belongs to the last marker, 7 - 3 = 4, so the highlighted picture may appear
        // at index 3 and nowhere else.
        EXPECT_EQ(shows(screen->getMarker(i), "zhujiemian-jiemian8.png"), i == 3) << i;
    }
    // The live preview: the plane with its two escorts, in the clipped window.
    engine::Node* plane = screen->getPreviewNode();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getParent(), screen->getChildByTag(EquipPreview::kStageTag));
    // The preview node carries the equipment id of the plane's body as its tag, which tells whose
    // picture is flying without comparing textures.
    EXPECT_EQ(plane->getTag(), TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(4)->planeEquipId);
    int escorts = 0;
    // The comparison yields 1 or 0, so the sum counts the children drawn at order 128, which is
    // how the escorts are told from other children of the plane.
    for (engine::Node* child : plane->getChildren()) escorts += child->getLocalZOrder() == 128;
    EXPECT_EQ(escorts, 2);
}

TEST_F(ChooseEquipTest, SwipesAndButtonsStepThroughTheFourPlanesWithWrapAround)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    struct Step {
        const char* what;
        float fromX, fromY, toX, toY;
        int expected;
    };
    // The steps form a chain, each starting from the position the one before it left: 4, 7, 6, 6,
    // 6, 7, 4. Reordering them breaks the expected values. The distance limit is met exactly by
    // 200 - 150 = 50, which steps, and missed by 199 - 150 = 49, which does not.
    const Step steps[] = {
        {"right from 4 wraps to 7", 150, 400, 260, 400, 7},
        {"right steps down", 150, 400, 200, 410, 6},
        {"shorter than 50 stays", 150, 400, 199, 400, 6},
        {"starting at y 270 stays", 150, 270, 300, 400, 6},
        {"left steps up", 300, 420, 200, 420, 7},
        {"left from 7 wraps to 4", 300, 420, 100, 380, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        swipe(step.fromX, step.fromY, step.toX, step.toY);
        EXPECT_EQ(screen->getPlanePosition(), step.expected);
        // The gun number is the position counted from the first plane, so position 7 gives 7 - 4 =
        // 3.
        EXPECT_EQ(screen->getGunNumber(), step.expected - 4);
    }
    // A swipe to the right sends the plane off to the left and the next one comes in from the right.
    swipe(150, 400, 260, 400, 10);
    // Only 10 frames have passed since the finger lifted, too few for the change of planes to
    // finish, so the old plane is caught on its way out.
    ASSERT_NE(screen->getPreviewNode(), nullptr);
    EXPECT_EQ(screen->getPlanePosition(), 4);   // still leaving
    EXPECT_LT(screen->getPreviewNode()->getPositionX(), 150.f);
    runFrames(22);
    // The position changes only when the old plane has gone. After 10 + 22 frames the new one has
    // been placed on the right and is still travelling to its resting place at x 243.
    EXPECT_EQ(screen->getPlanePosition(), 7);
    EXPECT_GT(screen->getPreviewNode()->getPositionX(), 300.f);
    runFrames(30);
    EXPECT_FLOAT_EQ(screen->getPreviewNode()->getPositionX(), 243.f);
    // Returns to position 4, 7 - 3, after the swipe above wrapped to 7.
    press(kMarkerX[3], kMarkerY);
    // The markers jump: the first is the last plane, the fourth the first.
    for (int i = 0; i < 4; ++i) {
        press(kMarkerX[i], kMarkerY);
        EXPECT_EQ(screen->getPlanePosition(), 7 - i);
        EXPECT_TRUE(shows(screen->getMarker(i), "zhujiemian-jiemian8.png"));
    }
    // The arrows step as the swipes do.
    press(62.f, 374.f);
    // The left arrow raises the position as a swipe to the left does, here from the 4 that the
    // last marker set to 5; the right arrow lowers it again.
    EXPECT_EQ(screen->getPlanePosition(), 5);
    press(424.f, 374.f);
    EXPECT_EQ(screen->getPlanePosition(), 4);
}

TEST_F(ChooseEquipTest, ShowingAPlaneGrantsItsGunAndPreviewsItsValuesWithoutStoringTheChoice)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    // Read before another plane is shown, so that the comparison at the end can tell a selection
    // held in memory from one written to storage.
    const int storedPlane = CLocalStorage::getSingleton().GetItem<int>(EquipmentManager::kStorageId, "keyEquip0");
    press(kMarkerX[0], kMarkerY);   // position 7, not owned
    // Position 7 has gun number 3. The gun is granted by showing the plane, although the plane
    // itself is not bought.
    EXPECT_TRUE(EquipmentManager::getSingleton().isOwnGun(gunIdOfNumber(3)));
    // The unowned plane really becomes the main plane while it is shown, which is why the hero's
    // values, read from CHero below, are those of the preview.
    EXPECT_EQ(EquipmentManager::getSingleton().getMainPlane(), packageAt(7));
    EXPECT_EQ(screen->getHpLabel()->getString(), std::to_string(CHero::getSingleton().GetInt(HeroProperty::Hp)));
    EXPECT_TRUE(screen->getPriceLabel()->isVisible());
    const planePackegingCfg* row = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(7);
    EXPECT_EQ(screen->getPriceLabel()->getString(), std::to_string(row->price) + "金币解锁");
    EXPECT_TRUE(screen->getTips()->isVisible());
    EXPECT_GT(screen->getTips()->getNumberOfRunningActions(), 0u);   // it blinks
    EXPECT_FALSE(screen->getSortieButton()->isVisible());
    EXPECT_EQ(CLocalStorage::getSingleton().GetItem<int>(EquipmentManager::kStorageId, "keyEquip0"), storedPlane);
}

TEST_F(ChooseEquipTest, BuyingWithEnoughGoldChargesOnceOwnsAndStoresIt)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    press(kMarkerX[1], kMarkerY);   // position 6
    // Guards the test's own premise: if position 6 were already owned, the press on the buy button
    // would charge nothing.
    ASSERT_FALSE(owns(6));
    const int price = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(6)->price;
    // The extra 300 makes the remainder a known number whatever the table's price is: price + 300
    // - price = 300.
    setGold(price + 300);
    press(kBuy[0], kBuy[1]);
    EXPECT_EQ(gold(), 300);
    EXPECT_TRUE(owns(6));
    EXPECT_EQ(screen->getGoldLabel()->getString(), "300");
    EXPECT_FALSE(screen->getPriceLabel()->isVisible());
    EXPECT_TRUE(screen->getSortieButton()->isVisible());
    press(kBuy[0], kBuy[1]);   // owned now: only selected again
    EXPECT_EQ(gold(), 300);

    // Ownership and gold must both survive a restart, so a purchase kept only in memory would fail
    // here.
    restartGame();
    EXPECT_TRUE(owns(6));
    EXPECT_EQ(gold(), 300);
}

TEST_F(ChooseEquipTest, BuyingWithoutEnoughGoldOpensTheNoticeAndChargesNothing)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    press(kMarkerX[0], kMarkerY);   // position 7
    const int price = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(7)->price;
    // One coin short is the largest amount that must be refused, so this catches a check that is
    // off by one.
    setGold(price - 1);
    press(kBuy[0], kBuy[1]);
    EXPECT_EQ(gold(), price - 1);
    EXPECT_FALSE(owns(7));
    ASSERT_NE(screen->getNoGoldNotice(), nullptr);
    EXPECT_TRUE(screen->getNoGoldNotice()->isVisible());
    EXPECT_FALSE(screen->getMainMenu()->isTouchEnabled());
    // The screen's buttons are off while the notice shows; the back key is the notice's.
    press(kMarkerX[3], kMarkerY);
    // The press on the last marker would have moved to position 4 had the menu still listened;
    // staying at 7 shows that it was ignored.
    EXPECT_EQ(screen->getPlanePosition(), 7);
    press(kNoGoldOk[0], kNoGoldOk[1]);
    EXPECT_FALSE(screen->getNoGoldNotice()->isVisible());
    EXPECT_TRUE(screen->getMainMenu()->isTouchEnabled());
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);

    // A close whose sender carries tag 119 does not hand the menu back.
    auto* notice = dynamic_cast<GetGoldLayerClass*>(screen->getNoGoldNotice());
    ASSERT_NE(notice, nullptr);
    press(kPlus[0], kPlus[1]);
    ASSERT_TRUE(notice->isVisible());
    // The RefPtr holds the node for the length of the call, because nothing else in the scene owns
    // this stand-alone sender.
    engine::RefPtr<engine::Node> silent(engine::Node::create());
    silent->setTag(GetGoldLayerClass::kSilentCloseTag);
    notice->onBack(silent.get());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(screen->getMainMenu()->isTouchEnabled());
    // The silent close left the menu off, so it has to be switched on by hand or the next press on
    // the plus button would do nothing.
    screen->resetTouchEabled();

    press(kPlus[0], kPlus[1]);   // the "+" by the gold opens it too
    EXPECT_TRUE(screen->getNoGoldNotice()->isVisible());
    runScript("back\nwait 2\n");
    EXPECT_FALSE(screen->getNoGoldNotice()->isVisible());
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
}

TEST_F(ChooseEquipTest, SortieAndStrengthenNeedAnOwnedPlane)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    press(kMarkerX[0], kMarkerY);   // position 7, not owned
    // The handler is called directly because the sortie button is hidden for a plane that is not
    // owned and could not be pressed.
    screen->onContinue(nullptr);
    EXPECT_EQ(CPromptSys::getSingleton().getLastText(), "尚未拥有这架战机，请先解锁。");
    screen->onStressen(nullptr);
    // Gives a wrongly requested change of screen the time to happen before the current one is
    // checked.
    runFrames(2);
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);

    press(kMarkerX[3], kMarkerY);   // position 4, owned
    // The stage mode sorties to the stage selection, the challenge mode to the boss challenge.
    const struct {
        int mode;
        EGameLayer to;
        const char* file;
    } ways[] = {{0, GL_CHOOSE_STAGE, "ChooseStageLayer.ccbi"}, {1, GL_BOSS_CHALLENGE, "BossChallenge.ccbi"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.file);
        // The sortie of the previous round may have left the plane screen, so every round opens it
        // afresh.
        ASSERT_NE(openPlanes(), nullptr);
        // Set after the screen has opened, so the target must depend on the mode at the moment of
        // the press.
        StageManager::getSingleton().gameMode = way.mode;
        // Empties the log first, so that a file name found in it can only come from this sortie.
        clearLog();
        press(kSortie[0], kSortie[1]);
        EXPECT_EQ(EquipmentManager::getSingleton().getMainPlane(), packageAt(4));
        // Until that screen exists its file cannot be read, and that is logged.
        EXPECT_TRUE(current() == way.to || logged(way.file));
    }
}

TEST_F(ChooseEquipTest, LeavingWhileAnUnownedPlaneShowsRestoresTablePositionThree)
{
    if (!m_shipped) return;
    ASSERT_NE(openPlanes(), nullptr);
    press(kMarkerX[0], kMarkerY);   // position 7, not owned
    // Showing position 7 already made its package the main plane, so leaving has to replace it or
    // an unowned plane would stay selected.
    runScript("back\nwait 2\n");
    EXPECT_EQ(current(), GL_LOGO);
    EXPECT_EQ(EquipmentManager::getSingleton().getMainPlane(), packageAt(3));
}

TEST_F(ChooseEquipTest, TheClockShowsTwoDigitPieces)
{
    if (!m_shipped) return;
    // Installed before the screen opens, so the very first text already comes from the fixed time.
    // The source outlives the screen, and TearDown takes it out again.
    ChooseEquipLayerClass::setTimeSource([] { return localAt(9, 5, 7); });
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getClockLabel()->getString(), "09 :05 : 07");
    ChooseEquipLayerClass::setTimeSource([] { return localAt(23, 59, 10); });
    // The screen is already open when the time source changes, so the label needs some frames to
    // refresh. The hour 23 and second 10 show that two-digit values gain no extra zero.
    runFrames(45);
    EXPECT_EQ(screen->getClockLabel()->getString(), "23 :59 : 10");
}

TEST_F(ChooseEquipTest, GunNumbersMapOnlyToGunsTheTableHas)
{
    if (!m_shipped) return;
    std::vector<eqCfg> guns;
    TPLSingleton<CConfigureMgr>::getSingleton().getEquipsByType(enum_equip_gun, guns);
    // The cases below index guns[3] and expect number 4 to fail, which holds for a list of exactly
    // four.
    ASSERT_EQ(guns.size(), 4u);
    const struct {
        int number;
        int id;
    } cases[] = {{-4, -1}, {-1, -1}, {0, guns[0].id}, {3, guns[3].id}, {4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(gunIdOfNumber(c.number), c.id);
        const std::size_t before = EquipmentManager::getSingleton().getOwnedGuns().size();
        EXPECT_EQ(grantGunOfNumber(c.number), c.id > 0);
        // A refused number must leave the list of owned guns at its size. For a valid one only
        // ownership is checked, since the gun may have been owned before.
        if (c.id < 0) {
            EXPECT_EQ(EquipmentManager::getSingleton().getOwnedGuns().size(), before);
        } else {
            EXPECT_TRUE(EquipmentManager::getSingleton().isOwnGun(c.id));
        }
    }
}

TEST_F(ChooseEquipTest, TheGuideHintsShowOnceEach)
{
    if (!m_shipped) return;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The fixture stores false for these keys, meaning already seen, so true makes both hints due
    // again.
    defaults->setBoolForKey("chuji", true);
    defaults->setBoolForKey("planeLevelUpOne", true);
    ChooseEquipLayerClass* screen = openPlanes();
    ASSERT_NE(screen, nullptr);
    // The default passed is true, so a false result can only come from a value that showing the
    // hint stored.
    EXPECT_FALSE(defaults->getBoolForKey("chuji", true));
    EXPECT_TRUE(defaults->getBoolForKey("planeLevelUpOne", true));   // one hint per visit
    EXPECT_GT(screen->getSortieButton()->getNumberOfRunningActions(), 0u);
    // The second visit uses up the other key, and the sortie button stays still because its own
    // hint was spent on the first visit.
    screen = openPlanes();
    EXPECT_FALSE(defaults->getBoolForKey("planeLevelUpOne", true));
    EXPECT_EQ(screen->getSortieButton()->getNumberOfRunningActions(), 0u);
}

TEST_F(ChooseEquipTest, WingMenDialogBuysAndChoosesTheWingManOverThePlaneScreen)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* planes = openPlanes();
    ASSERT_NE(planes, nullptr);
    press(kWing[0], kWing[1]);
    // The dialog lives inside the plane screen and is not a layer of its own, so it is reached
    // through its parent and current() does not change while it is open.
    auto* wings = dynamic_cast<ChooseEquipWingLayerClass*>(planes->getWingDialog());
    ASSERT_NE(wings, nullptr);
    EXPECT_TRUE(wings->isVisible());
    EXPECT_FALSE(planes->getMainMenu()->isTouchEnabled());
    EXPECT_TRUE(planes->isPreviewPaused());
    EXPECT_NE(wings->getPreviewNode(), nullptr);
    EXPECT_EQ(wings->getPosition(), 3);
    // Guns are paired with wing-men differently than with planes: position 3 has gun 2, and
    // position 0, checked below, has gun 3.
    EXPECT_EQ(wings->getGunNumber(), 2);
    EXPECT_TRUE(shows(wings->getMarker(0), "zhujiemian-jiemian8.png"));

    // Swipes move the wing-men, not the planes behind.
    swipe(150, 400, 260, 400);
    EXPECT_EQ(wings->getPosition(), 2);
    EXPECT_EQ(planes->getPlanePosition(), 4);
    // Two swipes to the left go from 2 to 3 and then wrap to 0, the ends of the wing-men's own
    // range.
    swipe(300, 420, 100, 420);
    swipe(300, 420, 100, 420);
    EXPECT_EQ(wings->getPosition(), 0);
    EXPECT_EQ(wings->getGunNumber(), 3);

    // Position 1: not owned, 4000 gold.
    press(kMarkerX[2], kMarkerY);
    // Asserted, not just expected, because the purchase below would otherwise charge for another
    // wing-man and make the sums meaningless.
    ASSERT_EQ(wings->getPosition(), 1);
    const int package = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(1)->id;
    EXPECT_TRUE(wings->getPriceLabel()->isVisible());
    EXPECT_EQ(wings->getPriceLabel()->getString(), "4000金币解锁");
    // The confirm button changes its picture while the wing-man shown is not owned, so the picture
    // is compared as well as the price text.
    EXPECT_TRUE(shows(dynamic_cast<engine::Sprite*>(wings->getConfirmButton()->getNormalImage()), "queding2.png"));
    // One below the price of 4000: the press must open the dialog's own notice and leave the gold
    // as it was.
    setGold(3999);
    press(kWingConfirm[0], kWingConfirm[1]);
    EXPECT_EQ(gold(), 3999);
    ASSERT_NE(wings->getNoGoldNotice(), nullptr);
    EXPECT_TRUE(wings->getNoGoldNotice()->isVisible());
    press(kNoGoldOk[0], kNoGoldOk[1]);
    EXPECT_FALSE(wings->getNoGoldNotice()->isVisible());

    setGold(5000);
    press(kWingConfirm[0], kWingConfirm[1]);
    EXPECT_EQ(gold(), 1000);
    EXPECT_TRUE(EquipmentManager::getSingleton().isOwnWing(package));
    EXPECT_FALSE(wings->getPriceLabel()->isVisible());
    EXPECT_FALSE(wings->getTips()->isVisible());
    // One press both buys and selects: 5000 - 4000 leaves 1000, and the package becomes the main
    // wing without a second confirmation.
    EXPECT_EQ(EquipmentManager::getSingleton().getMainWing(), package);

    press(kWingClose[0], kWingClose[1]);
    EXPECT_FALSE(wings->isVisible());
    EXPECT_TRUE(planes->getMainMenu()->isTouchEnabled());
    EXPECT_FALSE(planes->isPreviewPaused());
    // Closing hides the dialog but keeps the object, so wings can still be asked; only its preview
    // is taken down. The plane screen gets its menu and preview back and shows the new gold.
    EXPECT_EQ(wings->getPreviewNode(), nullptr);
    EXPECT_EQ(planes->getGoldLabel()->getString(), "1000");
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);

    // The back key closes an open dialog only.
    press(kWing[0], kWing[1]);
    EXPECT_TRUE(wings->isVisible());
    runScript("back\nwait 2\n");
    EXPECT_FALSE(wings->isVisible());
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
}

TEST_F(ChooseEquipTest, TheFirstStartGoesFromTheTitleThroughTheStoryToThePlaneScreen)
{
    if (!m_shipped) return;
    // The route starts at the sign-in calendar, so each step is asserted: a press at these
    // coordinates means something else on any other screen.
    ASSERT_EQ(current(), GL_SIGN_REWARD);
    press(240.f, 148.f);   // the calendar's close button
    ASSERT_EQ(current(), GL_LOGO);
    press(240.f, 250.f);   // start
    ASSERT_EQ(current(), GL_GAME_STORY);
    press(396.f, 762.f);   // skip
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
    EXPECT_NE(shownScreen(GL_CHOOSE_EQUIP), nullptr);

    // Later starts go straight there; the story also ends there by itself.
    open(GL_LOGO);
    // The same start button now skips the story, because the first pass through it has been
    // remembered.
    press(240.f, 250.f);
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
    // 6 * 40 + 10 = 250 frames pass without a touch, enough for the story to run out and change
    // the screen by itself.
    open(GL_GAME_STORY, 6 * 40 + 10);
    EXPECT_EQ(current(), GL_CHOOSE_EQUIP);
}

TEST_F(ChooseEquipTest, TheChosenWingManFliesBesideThePlaneInTheNextBattle)
{
    if (!m_shipped) return;
    ChooseEquipLayerClass* planes = openPlanes();
    ASSERT_NE(planes, nullptr);
    press(kWing[0], kWing[1]);
    press(kMarkerX[2], kMarkerY);   // wing-man position 1
    const planePackegingCfg* wing = TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfgByIndex(1);
    // The wing-man's package row names its body by equipment id, and the body's model is the
    // picture the escorts are recognised by in the battle.
    const eqCfg* body = TPLSingleton<CConfigureMgr>::getSingleton().getEquipCfg(wing->planeEquipId);
    ASSERT_NE(body, nullptr);
    // Exactly the price, so the purchase also shows that an amount equal to the price is enough.
    setGold(Store::wingPrice(wing->id));
    press(kWingConfirm[0], kWingConfirm[1]);
    ASSERT_EQ(EquipmentManager::getSingleton().getMainWing(), wing->id);
    press(kWingClose[0], kWingClose[1]);

    StageManager::getSingleton().gameMode = 0;
    press(kSortie[0], kSortie[1]);
    ASSERT_EQ(current(), GL_CHOOSE_STAGE);
    StageManager::getSingleton().RequestBeginGame(11);
    engine::Node* battle = nullptr;
    // The battle does not exist at once after the request, so frames are run one by one until its
    // layer appears, with 200 as the limit that keeps a failed start from looping forever.
    for (int frame = 0; frame < 200 && battle == nullptr; ++frame) {
        runFrames(1);
        battle = CreatureManager::shareCreatureManager()->getCurrentGameLayer();
    }
    ASSERT_NE(battle, nullptr) << "the battle starts";
    engine::Node* plane = battle->getChildByTag(CreatureManager::kTagPlane);
    ASSERT_NE(plane, nullptr);
    int escorts = 0;
    for (engine::Node* child : plane->getChildren()) {
        // The escorts share the plane's tag, so the tag alone does not tell which wing-man flies;
        // the picture must match too. A child that is not a sprite casts to null, which shows()
        // answers with false.
        escorts += child->getTag() == CreatureManager::kTagPlane && shows(dynamic_cast<engine::Sprite*>(child), body->model);
    }
    EXPECT_EQ(escorts, 2) << "two " << body->model << " beside the plane";
}
