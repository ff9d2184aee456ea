#pragma once
// The display and tuning record read once from "res/Display.cfg"
// (DisplayParse) and handed out read-only by the configuration manager.
// Field meanings and the modules that read them: see DisplayParse.h.
#include <string>

namespace Zephra {

// Red, green, blue on the 0-255 scale.
struct DisplayColor {
    float r = 255.0f;
    float g = 255.0f;
    float b = 255.0f;
};

struct Display {
    DisplayColor EnemyHurtColor;
    float EnemyColorFadeTime = 1.0f;
    DisplayColor PlayerHurtColor;
    float PlayerColorFadeTime = 1.0f;
    float EnemyHpCritical = 0.2f;
    DisplayColor EnemyHpCriticalColor;
    float EnemyHpCriticalSparkTime = 1.0f;
    bool ShowCollision = false;
    int DropItemAccelerate = 1500;
    int DropItemDistance = 300;
    int Stand = 1;
    int Welter = 2;
    int LeftSlide = 3;
    int RightSlide = 4;
    bool DebugData = false;
    std::string BulletPicture;
    std::string DropItemPicture;
    float ScanBombTime = 1.0f;
    float SupperBulletDuration = 5.0f;
    int LogDetail = 0;
    int LineBombCollisionWidth = 120;
    int ChallengeCost = 1000;
    float IterationInterval = 0.017f;
};

} // namespace Zephra
