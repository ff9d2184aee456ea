#pragma once
// The plain records handed to the creature manager's factories (and to
// DynamicSprite::playAnimation).
#include <string>

namespace Zephra {

class MonsterTeam;

// What createMonster builds.
enum MonsterKind : int {
    MK_MONSTER = 1,
    MK_TANKER = 2,
    MK_BOSS = 3,
    MK_BOSS_WARNING = 4,   // no unit: the boss warning animation and sound
};

struct __MonsterPara {
    int id = 0;                     // monster, tanker or boss id
    MonsterTeam* team = nullptr;    // the owning team (not owned)
    int kind = MK_MONSTER;          // MonsterKind
};

struct __BulletPara {
    int power = 0;     // damage on contact
    int bulletId = 0;  // "Bullet.csv" row
    int tag = 0;       // 5003 player's, 5004 enemy's
    int zOrder = 0;    // inside the bullet batch
    int mode = 0;      // attachment mode of the bullet row (1 or 2)
};

struct __MonsterTeamPara {
    int teamId = 0;    // "MonsterTeam.csv" row
};

struct __SceneEffectPara {
    int effectId = 0;  // "SceneEffect.csv" row
};

// A frame animation built from a ".plist" sheet whose frames are named
// <file base>_1.png, _2.png, ... until one is missing.
struct AnimaionPara {
    std::string name;           // the animation's name on the unit
    int repeatCount = 0;        // 0 or less: for ever
    float cyclePause = 0.f;     // s after each cycle
    float speed = 1.f;          // 1.0 = 24 frames per second
    float groupPause = 0.f;     // s after each group of repeatCount cycles (then for ever)
};

} // namespace Zephra
