#pragma once
// Every bullet pattern, one file each behind BulletEmitter:
//   1 FanBulletEmitter    a fan spread by angle
//   2 LineBulletEmitter   a row of parallel shots spread sideways
//   3 GalaxyBulletEmitter one stream turning a little every shot (spirals)
// BulletEmitter::createForType builds them from the bullet row's emitter
// type; docs/battle.md shows how to add a pattern.
#include "Classes/BulletEmitter/FanBulletEmitter.h"
#include "Classes/BulletEmitter/GalaxyBulletEmitter.h"
#include "Classes/BulletEmitter/LineBulletEmitter.h"
