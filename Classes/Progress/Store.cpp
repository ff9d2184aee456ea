/*
 * Sells planes, wings and battle items for the hero's gold. A purchase first checks that the
 * configuration row exists, then compares the price with the gold, grants the goods, writes the
 * reduced gold and finally prompts. Planes and wings are also checked for ownership before the
 * price. When the gold is short the functions return before anything has changed.
 */
#include "Classes/Progress/Store.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
constexpr unsigned short kPromptMissingRow = 1;
constexpr unsigned short kPromptBought = 512;

CHero& hero()
{
    return TPLSingleton<CHero>::getSingleton();
}

EquipmentManager& equipment()
{
    return TPLSingleton<EquipmentManager>::getSingleton();
}

void promptMessage(EPromptType type, unsigned short id)
{
    TPLSingleton<CPromptSys>::getSingleton().prompt(type, id);
}

const planePackegingCfg* planeRow(int packageId)
{
    return TPLSingleton<CConfigureMgr>::getSingleton().getPlaneCfg(packageId);
}
} // namespace

int Store::wingPrice(int packageId)
{
    switch (packageId) {
    case 5: return 4000;
    case 6: return 8000;
    case 7: return 10000;
    // Here 0 means not for sale rather than free; buyWing tests for it before it compares prices.
    default: return 0;
    }
}

int Store::buyPlane(int packageId)
{
    const planePackegingCfg* plane = planeRow(packageId);
    if (plane == nullptr) {
        promptMessage(EPT_Warning, kPromptMissingRow);
        return 1;
    }
    // Planes owned from the start count as owned even if no purchase was recorded. Neither case
    // charges or prompts.
    if (plane->ownedAtStart != 0 || equipment().isOwnPlane(packageId)) return 1;
    // The balance is read once and written back after the grant, so a change to the gold made
    // inside BuyPlaneSuc would be overwritten.
    const int gold = hero().GetInt(HeroProperty::Gold);
    if (plane->price > gold) return 0;
    equipment().BuyPlaneSuc(packageId);
    hero().SetInt(HeroProperty::Gold, gold - plane->price);
    promptMessage(EPT_Plain, kPromptBought);
    return 1;
}

int Store::buyWing(int packageId)
{
    if (planeRow(packageId) == nullptr) {
        promptMessage(EPT_Warning, kPromptMissingRow);
        return 1;
    }
    gameLog(LML_INFO, "iWingID-%d", packageId);
    const int price = wingPrice(packageId);
    // The package has a plane row but no wing on sale, so the request ends without a prompt or a
    // charge.
    if (price == 0) return 1;
    if (equipment().isOwnWing(packageId)) {
        // Nothing to sell; the screen still gets its refresh.
        equipment().BuyWingSuc(packageId);
        return 1;
    }
    const int gold = hero().GetInt(HeroProperty::Gold);
    // A price equal to the gold is accepted: package 6 costs 8000, so 8000 gold buys it and leaves
    // 0, while 7999 returns 0.
    if (price > gold) return 0;
    equipment().BuyWingSuc(packageId);
    hero().SetInt(HeroProperty::Gold, gold - price);
    promptMessage(EPT_Plain, kPromptBought);
    return 1;
}

int Store::buyGun(int gunId)
{
    // The id goes straight through, with no check of a configuration row or of ownership.
    equipment().BuyGunSuc(gunId);
    return 1;
}

int Store::buy(StoreId id)
{
    switch (id) {
    case SI_Life: return buyLife();
    case SI_Bomb: return buyBomb();
    case SI_Heidong: return buyHeidong();
    case SI_SupperBullet: return buySupperBullet();
    case SI_Saotu: return buySaotu();
    }
    // Reached only by a number cast to StoreId that matches no enumerator. A new enumerator needs
    // its own case above, or it ends here as a missing row.
    promptMessage(EPT_Warning, kPromptMissingRow);
    return 1;
}

int Store::buyLife()
{
    return buyItem(SI_Life, HeroProperty::Life, 506);
}

int Store::buyBomb()
{
    return buyItem(SI_Bomb, HeroProperty::Bomb, 507);
}

int Store::buyHeidong()
{
    return buyItem(SI_Heidong, HeroProperty::Heidong, 510);
}

int Store::buySupperBullet()
{
    return buyItem(SI_SupperBullet, HeroProperty::SupperBullet, 508);
}

int Store::buySaotu()
{
    return buyItem(SI_Saotu, HeroProperty::Saotu, 509);
}

// The StoreId value doubles as the row id of the store table, so the two must stay in step. One
// purchase adds 1 to the property: with 1200 gold and a price of 500, 700 remain.
int Store::buyItem(int storeRowId, unsigned property, unsigned short successPrompt)
{
    const storeCfg* row = TPLSingleton<CConfigureMgr>::getSingleton().GetStoreCfg(storeRowId);
    if (row == nullptr) {
        promptMessage(EPT_Warning, kPromptMissingRow);
        return 1;
    }
    const int gold = hero().GetInt(HeroProperty::Gold);
    if (gold < row->price) return 0;
    hero().AddInt(property, 1);
    hero().SetInt(HeroProperty::Gold, gold - row->price);
    promptMessage(EPT_Plain, successPrompt);
    return 1;
}

} // namespace Zephra
