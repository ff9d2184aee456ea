#pragma once
// Fills the Display record from the parsed "res/Display.cfg".
//
// Every key is looked up in section "General" except ChallengeCost and
// IterationInterval ("Logic"); a key that is missing or empty takes its
// default:
//   EnemyColorFadeTime, PlayerColorFadeTime, EnemyHpCriticalSparkTime,
//   ScanBombTime 1.0; EnemyHpCritical 20 (a percentage, integer part, /100);
//   ShowCollision, DebugData false; Stand 1, Welter 2, LeftSlide 3,
//   RightSlide 4; DropItemAccelerate 1500; DropItemDistance 300;
//   BulletPicture "zidan.png"; DropItemPicture "Drop_wupin.png";
//   SupperBulletDuration 5.0; LogDetail 0; LineBombCollisionWidth 120;
//   ChallengeCost 1000; IterationInterval 0.017.
// Numbers go through StringConverter (values that do not convert read as 0).
//
// Colours (EnemyHurtColor, PlayerHurtColor, EnemyHpCriticalColor) are
// "r,g,b"; fields past the third are ignored. A missing colour, or one with
// fewer than three fields, is white (255,255,255) and logs a warning, so a
// short shipped file shows plain flashes instead of garbage tints.
#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/Display.h"

namespace Zephra {

class DisplayParse {
public:
    static void Parse(const ConfigFile& file, Display& display);
};

} // namespace Zephra
