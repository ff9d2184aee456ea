#pragma once
// Store: gold for planes, wing-men and battle items. Every operation
// answers 1 when the request was handled (bought, or refused with a
// prompt) and 0 when the gold is short (no prompt: the screen opens its
// not-enough-gold dialog). Gold never goes below 0 through the store.
//
// A plane or wing-man already owned is not charged again: the answer is 1,
// and for a wing-man "event_buy_wing_success" is still posted.
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

enum StoreId : int {
    SI_Life = 1,
    SI_Bomb = 2,
    SI_Heidong = 3,
    SI_SupperBullet = 4,
    SI_Saotu = 5,
};

class Store : public TPLSingleton<Store> {
public:
    int buyPlane(int packageId);
    int buyWing(int packageId);
    // Grants the gun at no cost.
    int buyGun(int gunId);
    int buy(StoreId id);

    int buyLife();
    int buyBomb();
    int buyHeidong();
    int buySupperBullet();
    int buySaotu();

    // Fixed prices of the wing-men on sale; 0 for any other package.
    static int wingPrice(int packageId);

private:
    int buyItem(int storeRowId, unsigned property, unsigned short successPrompt);
};

} // namespace Zephra
