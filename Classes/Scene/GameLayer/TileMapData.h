#pragma once
// TileMapData: the scripting object groups of a stage map as plain records,
// and the preloading of what they will show.
//
// Object positions are the map reader's: points from the map's bottom-left,
// y up. Properties are read as text; numbers as integers where stated.
// Reading a group stops at the first entry that is not an object.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
struct TmxObjectGroup;
}

namespace Zephra {

struct msCfg;

// One object of group "Monster".
struct MonterPointInfo {
    std::string name;          // "name"
    bool isTrigger = false;    // "MonsterTrigger" non-empty: fires only when named
    engine::Vec2 position;     // "x", "y" as integers
    int actionId = -1;         // "ActionId": > 0 script, 0 straight down, < 0 none
    int teamId = 0;            // "TeamId"
    float delayTime = 0.f;     // "DelayTime", s
    float restoreTime = 0.f;   // "RestoreTime", s: speeds the scroll back up when the team ends
    float angle = 0.f;         // "Angle", degrees
    bool change = false;       // "Change" non-empty
    bool rotate = false;       // "Rotate" non-empty
    bool showHp = false;       // "ShowHp" non-empty: members report "event_boss_hp"
    int bornEffect = 0;        // "BornEffect"
    bool showHpSmall = false;  // "ShowHpsm" > 0
};

// One object of group "SceneEffect".
struct SceneEffectInfo {
    std::string name;
    engine::Vec2 position;     // "x", "y" as integers
    int effectId = 0;          // "EffectId": "SceneEffect.csv" row
};

enum AreaKind : int {
    AREA_TALK = 0,
    AREA_SLOW_DOWN = 1,
    AREA_SCENE_OVER = 2,
    AREA_NOVICE_GUIDE = 3,
    AREA_NONE = -1,            // a name none of the four: no effect
};

// One object of group "Areas".
struct AreaInfo {
    std::string name;
    int y = 0;
    int kind = AREA_NONE;
    int value = 0;             // the property named like the kind, as integer
};

class TileMapData {
public:
    static void getMonsterObjectGroupData(const engine::TmxObjectGroup* group, std::vector<MonterPointInfo>& out);
    static void getSceneEffectFromObjectGroup(const engine::TmxObjectGroup* group, std::vector<SceneEffectInfo>& out);
    static void getAreaObjectGroupData(const engine::TmxObjectGroup* group, std::vector<AreaInfo>& out);

    // Pictures of every monster the points will create (points whose team
    // has no row are logged and skipped).
    static void preloadMonster(const std::vector<MonterPointInfo>& points);
    static void preloadMonster(const msCfg* monster);
    static void preloadSceneEffect(const std::vector<SceneEffectInfo>& points);
};

} // namespace Zephra
