/*
 * Buys wing-men, planes, battle items and guns, and compares gold, ownership, prompts and events
 * before and after. The result of a purchase is not enough on its own: 0 is what a lack of gold
 * gives here, while 1 also comes back for something already owned or an unknown id. The tests
 * therefore look at the gold and the last prompt as well. Each test begins from a full start-up
 * with 12500 gold.
 */
#include <gtest/gtest.h>

#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/Store.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class StoreTest : public ztest::ProgressFixture {
protected:
    void SetUp() override
    {
        ProgressFixture::SetUp();
        startProgress();
    }
    Store& store() { return TPLSingleton<Store>::getSingleton(); }
    CHero& hero() { return TPLSingleton<CHero>::getSingleton(); }
    EquipmentManager& equipment() { return TPLSingleton<EquipmentManager>::getSingleton(); }
    CPromptSys& prompts() { return TPLSingleton<CPromptSys>::getSingleton(); }
    int gold() { return hero().GetInt(HeroProperty::Gold); }
};

} // namespace

TEST_F(StoreTest, WingManCostsItsFixedPriceOnce)
{
    ztest::EventRecorder events;
    // The prompt count is compared with this earlier value to show that a purchase refused for
    // lack of gold stays silent.
    const unsigned shown = prompts().getPromptCount();
    // One gold below the price of 8000. The second attempt has exactly the price and must end at
    // 0, which pins the limit from both sides.
    hero().SetInt(HeroProperty::Gold, 7999);
    EXPECT_EQ(0, store().buyWing(6));
    EXPECT_EQ(7999, gold());
    EXPECT_FALSE(equipment().isOwnWing(6));
    EXPECT_EQ(0, events.wingBought);
    EXPECT_EQ(shown, prompts().getPromptCount());

    hero().SetInt(HeroProperty::Gold, 8000);
    EXPECT_EQ(1, store().buyWing(6));
    EXPECT_EQ(0, gold());
    EXPECT_TRUE(equipment().isOwnWing(6));
    EXPECT_EQ("Bought!", prompts().getLastText());
    EXPECT_EQ(1, events.wingBought);

    // Owned already: no second charge, still a success and a refresh.
    hero().SetInt(HeroProperty::Gold, 9000);
    EXPECT_EQ(1, store().buyWing(6));
    EXPECT_EQ(9000, gold());
    // The event is posted for the owned wing-man too, so listeners refresh although nothing was
    // charged.
    EXPECT_EQ(2, events.wingBought);
    EXPECT_TRUE(logged("iWingID-6"));

    // The wing-man of the first start is not sold; unknown packages are refused.
    EXPECT_EQ(1, store().buyWing(8));
    EXPECT_EQ(9000, gold());
    EXPECT_EQ(1, store().buyWing(99));
    EXPECT_EQ("Item not found", prompts().getLastText());
}

TEST_F(StoreTest, PlanesAreChargedOnceAndStartingPlanesAreFree)
{
    EXPECT_EQ(1, store().buyPlane(2));
    EXPECT_EQ(12500, gold());

    EXPECT_EQ(1, store().buyPlane(3));
    // 12500 less the 6000 of plane 3. The remaining 6500 is too little for plane 4 below.
    EXPECT_EQ(6500, gold());
    EXPECT_TRUE(equipment().isOwnPlane(3));
    EXPECT_EQ("Bought!", prompts().getLastText());
    EXPECT_EQ(1, store().buyPlane(3));
    EXPECT_EQ(6500, gold()) << "an owned plane is not charged again";

    EXPECT_EQ(0, store().buyPlane(4));
    EXPECT_EQ(6500, gold());
    EXPECT_FALSE(equipment().isOwnPlane(4));

    EXPECT_EQ(1, store().buyPlane(99));
    EXPECT_EQ("Item not found", prompts().getLastText());
}

TEST_F(StoreTest, BattleItemsRaiseTheirPropertyAndTakeThePrice)
{
    struct Case {
        StoreId id;
        unsigned property;
        int price;
        const char* prompt;
    };
    const Case cases[] = {
        {SI_Life, HeroProperty::Life, 500, "A life bought"},
        {SI_Bomb, HeroProperty::Bomb, 300, "A bomb bought"},
        {SI_Heidong, HeroProperty::Heidong, 400, "A black hole bought"},
        {SI_SupperBullet, HeroProperty::SupperBullet, 600, "A super bullet bought"},
        {SI_Saotu, HeroProperty::Saotu, 200, "A sweep bought"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        // The hero gets exactly the price, so the first purchase ends at 0 gold and the second has
        // to be refused without changing the property or showing a prompt.
        hero().SetInt(HeroProperty::Gold, c.price);
        const int before = hero().GetInt(c.property);
        EXPECT_EQ(1, store().buy(c.id));
        EXPECT_EQ(before + 1, hero().GetInt(c.property));
        EXPECT_EQ(0, gold());
        EXPECT_EQ(c.prompt, prompts().getLastText());

        const unsigned shown = prompts().getPromptCount();
        EXPECT_EQ(0, store().buy(c.id)) << "no gold left";
        EXPECT_EQ(before + 1, hero().GetInt(c.property));
        EXPECT_EQ(shown, prompts().getPromptCount());
    }
    EXPECT_EQ(1, store().buy(static_cast<StoreId>(7)));
    EXPECT_EQ("Item not found", prompts().getLastText());
}

TEST_F(StoreTest, GunsAreGrantedFree)
{
    EXPECT_EQ(1, store().buyGun(403));
    EXPECT_TRUE(equipment().isOwnGun(403));
    EXPECT_EQ(1, store().buyGun(403));
    // Gun 405 is there from the start. Gun 403 is added behind it once, although it was bought
    // twice.
    EXPECT_EQ((std::vector<int>{405, 403}), equipment().getOwnedGuns());
    EXPECT_EQ(12500, gold());
}
