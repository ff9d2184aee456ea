#pragma once
// Every missile pattern, one file each behind MissileEmitter.
#include "Classes/MissileEmitter/FanMissileEmitter.h"
#include "Classes/MissileEmitter/NormalMissileEmitter.h"
#include "Classes/MissileEmitter/StripMissileEmitter.h"
