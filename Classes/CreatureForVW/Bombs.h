#pragma once
// Every bomb kind, one file each behind BombSprite: the area / shield bomb
// (BombSprite), the beam (LineBombSprite), the sweeping bars (ScanBomb) and
// the explosion shower (FullScreenBomb). Bomb tracks include this header.
#include "Classes/CreatureForVW/BombSprite.h"
#include "Classes/CreatureForVW/FullScreenBomb.h"
#include "Classes/CreatureForVW/LineBombSprite.h"
#include "Classes/CreatureForVW/ScanBomb.h"
