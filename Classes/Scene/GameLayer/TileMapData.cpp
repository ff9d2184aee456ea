/*
 * Reads the objects of three kinds of map group into plain records and loads the pictures those
 * records will need. Each reader turns an object into a text dictionary, and the small helpers
 * above them settle what a missing property means. The preloaders take the finished records,
 * follow their ids through the configuration tables and fill the engine's frame and texture
 * caches. No state is kept here; readers append to the caller's vector without clearing it.
 */
#include "Classes/Scene/GameLayer/TileMapData.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Support/TPLSingleton.h"
#include "Classes/Config/TableText.h"
#include "Classes/Support/GameLog.h"
#include "engine/formats/TmxMap.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace Zephra {

namespace {

using Dictionary = std::map<std::string, std::string>;

// Gives an empty string for a missing key, so callers treat missing and empty alike. The reference
// points into the dictionary or to the static string, so it must not outlive the dictionary.
const std::string& text(const Dictionary& d, const char* key)
{
    static const std::string empty;
    auto it = d.find(key);
    return it == d.end() ? empty : it->second;
}

int intOr(const Dictionary& d, const char* key, int fallback)
{
    const std::string& value = text(d, key);
    // The fallback covers only a missing or empty value; other text goes to leadingInt as it is.
    return value.empty() ? fallback : leadingInt(value);
}

float floatOr(const Dictionary& d, const char* key, float fallback)
{
    const std::string& value = text(d, key);
    return value.empty() ? fallback : static_cast<float>(leadingReal(value));
}

bool nonEmpty(const Dictionary& d, const char* key)
{
    return !text(d, key).empty();
}

engine::Vec2 position(const Dictionary& d)
{
    return {static_cast<float>(intOr(d, "x", 0)), static_cast<float>(intOr(d, "y", 0))};
}

bool endsWithPlistNoCase(const std::string& name)
{
    if (name.size() < 5) return false;
    // Compares the last five letters without the dot, so "Boss.PLIST" matches, and so would a name
    // like "myplist".
    std::string tail = name.substr(name.size() - 5);
    // The unsigned char matters: tolower is undefined for negative values, which plain char can
    // give for non-ASCII bytes.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tail == "plist";
}

} // namespace

void TileMapData::getMonsterObjectGroupData(const engine::TmxObjectGroup* group, std::vector<MonterPointInfo>& out)
{
    if (group == nullptr) {
        gameLog(LML_WARNING, "objectGroup is NULL, can not parse data");
        return;
    }
    for (const engine::TmxObject& object : group->objects) {
        const Dictionary d = object.toDictionary();
        MonterPointInfo point;
        point.name = text(d, "name");
        // A flag read by nonEmpty is set by any text, so "0" also turns it on. ShowHpsm below
        // differs: it is read as a number and "0" leaves it off.
        point.isTrigger = nonEmpty(d, "MonsterTrigger");
        point.position = position(d);
        // The fallback has to be -1, because 0 already means the straight flight; an object
        // without ActionId gets no movement.
        point.actionId = intOr(d, "ActionId", -1);
        point.teamId = intOr(d, "TeamId", 0);
        point.delayTime = floatOr(d, "DelayTime", 0.f);
        point.restoreTime = floatOr(d, "RestoreTime", 0.f);
        point.angle = floatOr(d, "Angle", 0.f);
        point.change = nonEmpty(d, "Change");
        point.rotate = nonEmpty(d, "Rotate");
        point.showHp = nonEmpty(d, "ShowHp");
        point.bornEffect = intOr(d, "BornEffect", 0);
        point.showHpSmall = intOr(d, "ShowHpsm", 0) > 0;
        out.push_back(point);
    }
}

void TileMapData::getSceneEffectFromObjectGroup(const engine::TmxObjectGroup* group, std::vector<SceneEffectInfo>& out)
{
    if (group == nullptr) {
        gameLog(LML_WARNING, "objectGroup is NULL, can not parse data");
        return;
    }
    for (const engine::TmxObject& object : group->objects) {
        const Dictionary d = object.toDictionary();
        SceneEffectInfo point;
        point.name = text(d, "name");
        point.position = position(d);
        point.effectId = intOr(d, "EffectId", 0);
        out.push_back(point);
    }
}

void TileMapData::getAreaObjectGroupData(const engine::TmxObjectGroup* group, std::vector<AreaInfo>& out)
{
    if (group == nullptr) {
        gameLog(LML_WARNING, "TileMapData::getAreaObjectGroupData:objectGroup is NULL, can not parse data");
        return;
    }
    // The index in this array becomes AreaInfo::kind, so the order must match the values of
    // AreaKind.
    static const char* const kKinds[] = {"Talk", "SlowDown", "SceneOver", "NoviceGuide"};
    for (const engine::TmxObject& object : group->objects) {
        const Dictionary d = object.toDictionary();
        AreaInfo area;
        area.name = text(d, "name");
        // Nameless objects are dropped, while an unknown name is kept with kind AREA_NONE and
        // value 0.
        if (area.name.empty()) continue;
        area.y = intOr(d, "y", 0);
        for (int kind = 0; kind < 4; ++kind) {
            if (area.name == kKinds[kind]) {
                area.kind = kind;
                // The property bears the same name as the object: one named "SlowDown" with
                // SlowDown set to 30 gets kind 1 and value 30.
                area.value = intOr(d, kKinds[kind], 0);
            }
        }
        out.push_back(area);
    }
}

void TileMapData::preloadMonster(const msCfg* monster)
{
    if (monster == nullptr) return;
    if (!monster->model.empty()) {
        // The model is either a frame sheet, whose frames go to the frame cache, or a single
        // picture, which goes straight to the texture cache.
        if (endsWithPlistNoCase(monster->model)) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(monster->model);
        } else {
            engine::TextureCache::getInstance().addImage(monster->model);
        }
    }
    if (monster->skeletonId > 0) {
        const SkeletonInfo* skeleton = TPLSingleton<CConfigureMgr>::getSingleton().getSkeletonCfg(monster->skeletonId);
        // Animations name their own sheets, so the model alone does not cover a monster with a
        // skeleton.
        for (const auto& [name, info] : skeleton->animations) {
            if (!info.plist.empty()) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(info.plist);
        }
    }
}

void TileMapData::preloadMonster(const std::vector<MonterPointInfo>& points)
{
    CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    for (const MonterPointInfo& point : points) {
        const mtCfg* team = nullptr;
        try {
            team = config.getMonsterTeamCfg(point.teamId);
        } catch (const std::exception&) {
            // A missing team row raises an exception; turning it into null lets the loop log this
            // point and go on with the next.
            team = nullptr;
        }
        if (team == nullptr) {
            gameLog(LML_WARNING, "TileMapData::preloadMonster: point %s names no team %d", point.name.c_str(), point.teamId);
            continue;
        }
        for (int member : team->members) {
            // What a member id means depends on the team's kind. For kind 2 it is a tanker row,
            // which leads to one monster for the body and one for each gun; for 1 and 3 it is the
            // monster row itself. Other kinds load nothing here.
            if (team->kind == 2) {
                const TankerInfo* tanker = config.getTankerInfo(member);
                preloadMonster(config.getMonsterCfg(tanker->monsterId));
                for (const GunInfo& gun : tanker->guns) preloadMonster(config.getMonsterCfg(gun.monsterId));
            } else if (team->kind == 1 || team->kind == 3) {
                preloadMonster(config.getMonsterCfg(member));
            }
        }
    }
}

void TileMapData::preloadSceneEffect(const std::vector<SceneEffectInfo>& points)
{
    for (const SceneEffectInfo& point : points) {
        const seCfg* effect = TPLSingleton<CConfigureMgr>::getSingleton().getSceneEffectCfg(point.effectId);
        // An effect without a row or a sheet is passed over without a log entry.
        if (effect != nullptr && !effect->plist.empty()) {
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(effect->plist);
        }
    }
}

} // namespace Zephra
