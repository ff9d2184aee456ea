// The stage maps: size, object groups, spawn points, scene effects, areas,
// and the boss of every stage and boss-challenge step.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/formats/TmxMap.h"
#include "tools/validator/Checks.h"

namespace zvalidate {

namespace {

// Sizes and positions here are in points, the unit of TmxMap::widthInPoints, heightInPoints and an
// object's y.
constexpr double kMapWidth = 480;
constexpr double kScreenHeight = 800;
constexpr double kTriggerAbove = 810; // points fire when y <= scroll + 810

// What the check functions share while one map is checked. It holds only references, so the map
// and the file name must outlive it; readMap builds it on its stack for a single map.
struct MapCheck {
    Validation& v;
    const engine::TmxMap& map;
    const std::string& file;

    // Const although it adds to the list: constness does not reach through the reference v.
    void problem(const std::string& where, const std::string& what, const std::string& cause) const
    {
        v.problems.add(kind::kMap, file, where, what, cause);
    }
};

// Gives the place as Problem expects it for maps, for example "Monster#12" for object id 12 of
// group Monster.
std::string objectWhere(const std::string& group, const engine::TmxObject& object)
{
    return group + "#" + std::to_string(object.id);
}

// Looks at the name alone, so a property with an empty value counts as present. checkFlags and the
// ShowHp rule depend on that difference between empty and absent.
bool has(const engine::TmxObject& object, const char* name)
{
    for (const auto& p : object.properties) {
        if (p.first == name) return true;
    }
    return false;
}

std::string prop(const engine::TmxObject& object, const char* name)
{
    return engine::tmxProperty(object.properties, name);
}

// A numeric property: absent is fine, present must be a number of the kind.
bool numberProp(const MapCheck& c, const std::string& where, const engine::TmxObject& object, const char* name,
                bool whole, double& out)
{
    // False means absent or malformed, and only the malformed case is reported. A caller that
    // requires the property has to report its absence itself.
    if (!has(object, name)) return false;
    const std::string text = prop(object, name);
    if (whole ? !isWholeNumber(text) : !isRealNumber(text)) {
        c.problem(where, name, "'" + text + "' is not " + (whole ? "a whole number" : "a number"));
        return false;
    }
    // Written only on success: after a false result, out still holds what an earlier call left
    // there. Callers that reuse one variable must test the result before they read it.
    out = std::strtod(text.c_str(), nullptr);
    return true;
}

// These flags count by presence, so a value that reads like "no" would have the opposite effect in
// the game. Only "0", "false" and an empty text are reported.
void checkFlags(const MapCheck& c, const std::string& where, const engine::TmxObject& object)
{
    for (const char* flag : {"Change", "Rotate", "ShowHp", "MonsterTrigger"}) {
        if (!has(object, flag)) continue;
        const std::string value = prop(object, flag);
        if (value == "0" || value == "false" || value.empty()) {
            c.problem(where, flag, "'" + value + "' still counts as set: leave the property out to mean no");
        }
    }
}

// Checks each point's properties on its own and, across the whole group, that exactly one boss
// point exists and shows the boss bar. It also records the boss team in facts, which checkMaps
// later compares with the challenge table.
void checkMonsterGroup(const MapCheck& c, MapFacts& facts)
{
    const engine::TmxObjectGroup* group = c.map.getObjectGroup("Monster");
    if (group == nullptr) {
        c.problem("Monster", "-", "missing object group \"Monster\"");
        return;
    }
    const Content& content = c.v.content;
    // Collected once before the loop, since any event-only point may have to be looked up by its
    // name.
    std::set<std::string> triggerNames;
    for (const auto& trigger : content.monsterTriggers) triggerNames.insert(trigger.name);
    // Both point into group->objects, which stays unchanged while the map is checked. Each keeps
    // the first match, so a second one can be told apart.
    const engine::TmxObject* bossPoint = nullptr;
    const engine::TmxObject* showHpPoint = nullptr;
    for (const engine::TmxObject& object : group->objects) {
        const std::string where = objectWhere("Monster", object);
        checkFlags(c, where, object);
        double value = 0;
        // An absent or malformed TeamId becomes 0 and is then looked up like any id, so leaving
        // the property out is reported as team 0 unless the table has such a row.
        const int teamId = numberProp(c, where, object, "TeamId", true, value) ? static_cast<int>(value) : 0;
        const Zephra::mtCfg* team = content.team(teamId);
        // Without the loaded table no team can be found, and every point would be reported for a
        // fault of the table.
        if (content.isLoaded("MonsterTeam.csv") && team == nullptr) {
            c.problem(where, "TeamId", "team " + std::to_string(teamId) + " does not exist in MonsterTeam.csv");
        }
        // Absent becomes -1, not 0, because an explicit 0 has its own meaning: the point moves at
        // its team's speed and needs one above 0.
        const int action = numberProp(c, where, object, "ActionId", true, value) ? static_cast<int>(value) : -1;
        if (action > 0 && !content.has("ActionTask.csv", action)) {
            c.problem(where, "ActionId", "task " + std::to_string(action) + " does not exist in ActionTask.csv");
        }
        if (action == 0 && team != nullptr && !(team->speed > 0)) {
            c.problem(where, "ActionId", "ActionId 0 moves at the team's speed, and team " + std::to_string(teamId) +
                                             " has none");
        }
        // numberProp must come first in the condition: if BornEffect is absent, value still holds
        // the number of an earlier property.
        if (numberProp(c, where, object, "BornEffect", true, value) && value > 0 &&
            !content.has("BornEffect.csv", static_cast<int>(value))) {
            c.problem(where, "BornEffect",
                      "born effect " + std::to_string(static_cast<int>(value)) + " does not exist in BornEffect.csv");
        }
        // Called only for the problems they report; the numbers themselves are not used, so the
        // results are dropped.
        for (const char* name : {"DelayTime", "RestoreTime", "Angle"}) numberProp(c, where, object, name, false, value);
        numberProp(c, where, object, "ShowHpsm", true, value);
        // A point with MonsterTrigger fires by event, and the event finds it by the object's name.
        // A name that no row uses therefore leaves the point dead.
        if (has(object, "MonsterTrigger") && content.isLoaded("MonsterTrigger.csv") &&
            triggerNames.count(object.name) == 0) {
            c.problem(where, "name", "event-only point '" + object.name + "' is named by no MonsterTrigger row: it never fires");
        }
        // The 10 is kTriggerAbove less kScreenHeight. With the screen's top at the map's end,
        // scroll is height - 800 and the trigger line lies at height + 10: a 5000-point map fires
        // points up to y 5010.
        if (object.y > c.map.heightInPoints() + 10) {
            c.problem(where, "y", "above the map's end: it never fires");
        }
        if (team != nullptr && team->kind == 3) {
            if (bossPoint != nullptr) c.problem(where, "TeamId", "second boss point (a stage has one kind-3 team)");
            else bossPoint = &object;
        }
        if (has(object, "ShowHp")) {
            // An unknown team passes this test, since its kind cannot be judged; the TeamId
            // problem above already names it.
            if (team != nullptr && team->kind != 3) {
                c.problem(where, "ShowHp", "only the final boss point (a kind-3 team) may show the boss bar");
            } else if (showHpPoint != nullptr) {
                c.problem(where, "ShowHp", "second ShowHp point: only the final boss shows it");
            } else {
                showHpPoint = &object;
                // Reached at most once per map, because showHpPoint is set just before. The list
                // thus ends with no entry or one.
                facts.bossTeams.push_back(teamId);
            }
        }
    }
    // Boss points are recognised by their team's kind, so without MonsterTeam.csv their absence
    // proves nothing.
    if (bossPoint == nullptr && content.isLoaded("MonsterTeam.csv")) {
        c.problem("Monster", "-", "no boss point (a kind-3 team): the stage can never be won");
    } else if (bossPoint != nullptr && !has(*bossPoint, "ShowHp")) {
        c.problem(objectWhere("Monster", *bossPoint), "ShowHp", "the boss point needs ShowHp");
    }
}

void checkSceneEffects(const MapCheck& c)
{
    const engine::TmxObjectGroup* group = c.map.getObjectGroup("SceneEffect");
    if (group == nullptr) {
        c.problem("SceneEffect", "-", "missing object group \"SceneEffect\"");
        return;
    }
    for (const engine::TmxObject& object : group->objects) {
        const std::string where = objectWhere("SceneEffect", object);
        double value = 0;
        // An absent EffectId is looked up as 0. A malformed one is reported as not a number and
        // then also goes through the lookup as 0.
        const int id = numberProp(c, where, object, "EffectId", true, value) ? static_cast<int>(value) : 0;
        if (!c.v.content.has("SceneEffect.csv", id)) {
            c.problem(where, "EffectId", "scene effect " + std::to_string(id) + " does not exist in SceneEffect.csv");
        }
    }
}

// The object's name selects the area type, and each type reads its argument from a property of the
// same name. SceneOver needs none and passes without further checks.
void checkAreas(const MapCheck& c)
{
    const engine::TmxObjectGroup* group = c.map.getObjectGroup("Areas");
    if (group == nullptr) {
        c.problem("Areas", "-", "missing object group \"Areas\"");
        return;
    }
    for (const engine::TmxObject& object : group->objects) {
        const std::string where = objectWhere("Areas", object);
        double value = 0;
        if (object.name == "SlowDown") {
            // Absent, malformed and zero or negative values all end here; a malformed one also
            // gets numberProp's own problem.
            if (!numberProp(c, where, object, "SlowDown", false, value) || !(value > 0)) {
                c.problem(where, "SlowDown", "a SlowDown area needs its seconds (above 0) in property \"SlowDown\"");
            }
        } else if (object.name == "NoviceGuide") {
            if (!numberProp(c, where, object, "NoviceGuide", true, value)) {
                c.problem(where, "NoviceGuide", "a NoviceGuide area needs its guide id in property \"NoviceGuide\"");
            } else if (!c.v.content.has("NoviceGuide.csv", static_cast<int>(value))) {
                c.problem(where, "NoviceGuide",
                          "guide " + std::to_string(static_cast<int>(value)) + " does not exist in NoviceGuide.csv");
            }
        } else if (object.name == "Talk") {
            c.problem(where, "name", "Talk areas pause the game with a debug label: do not ship them");
        } else if (object.name != "SceneOver") {
            c.problem(where, "name", "'" + object.name + "' is not an area (SlowDown, NoviceGuide, SceneOver)");
        }
    }
}

// Reads and checks a map on its first use and returns the stored facts afterwards, so a map shared
// by several stages is loaded here and reported once.
MapFacts& readMap(Validation& v, const std::string& file)
{
    auto known = v.maps.find(file);
    if (known != v.maps.end()) return known->second;
    // The entry is made before loading, so a file that cannot be read is remembered too and not
    // reported again for the next row that names it. Callers must test facts.read before they use
    // the rest.
    MapFacts& facts = v.maps[file];
    std::string error;
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::load(file, &error);
    if (!map) {
        v.problems.add(kind::kBadFile, file, "-", "-", error);
        return facts;
    }
    facts.read = true;
    facts.height = map->heightInPoints();
    // Borrows the map, which is freed when this function returns. That is why the checks store
    // team ids in facts and no pointers to objects.
    MapCheck c{v, *map, file};
    if (std::fabs(map->widthInPoints() - kMapWidth) > 1e-6) {
        c.problem("map", "width", "the map is " + engine::tmxNumberText(map->widthInPoints()) + " points wide, not 480");
    }
    if (map->heightInPoints() < kScreenHeight) {
        c.problem("map", "height", "the map is shorter than the screen (800 points)");
    }
    checkMonsterGroup(c, facts);
    checkSceneEffects(c);
    checkAreas(c);
    return facts;
}

// With the stage's roll speed: the boss point must fire before the last
// SlowDown below it stops the map.
void checkBossReachable(Validation& v, const std::string& file, int rollSpeed)
{
    // Loaded again instead of taken from readMap's facts: the result depends on the roll speed,
    // which belongs to the stage, so two stages with one map can differ. Read errors and absent
    // groups were already reported by readMap and just end the check.
    std::unique_ptr<engine::TmxMap> map = engine::TmxMap::load(file);
    if (!map) return;
    const engine::TmxObjectGroup* monsters = map->getObjectGroup("Monster");
    const engine::TmxObjectGroup* areas = map->getObjectGroup("Areas");
    if (monsters == nullptr || areas == nullptr) return;
    for (const engine::TmxObject& boss : monsters->objects) {
        // atoi gives 0 for a text that is not a number, the same team id that checkMonsterGroup
        // falls back to.
        const Zephra::mtCfg* team = v.content.team(std::atoi(prop(boss, "TeamId").c_str()));
        if (team == nullptr || team->kind != 3) continue;
        const engine::TmxObject* slow = nullptr;
        for (const engine::TmxObject& area : areas->objects) {
            // Picks the highest SlowDown strictly below the boss, the last one the scroll meets
            // before it.
            if (area.name == "SlowDown" && area.y < boss.y && (slow == nullptr || area.y > slow->y)) slow = &area;
        }
        if (slow == nullptr) continue;
        const double seconds = std::strtod(prop(*slow, "SlowDown").c_str(), nullptr);
        // Slowing evenly to zero covers half of speed times seconds. From y 5000 at speed 100 for
        // 4 seconds the stop line is 5000 + 100 * 4 / 2 = 5200. The 810 of the trigger line
        // cancels out, as area and points are measured against the same line.
        const double stopLine = slow->y + rollSpeed * seconds / 2;
        // A team with a restore time between the line and the stop starts the map again.
        for (const engine::TmxObject& point : monsters->objects) {
            // The range begins 810 points below the area: for an area at 5000 that stops at 5200,
            // points from 4190 to 5200 count. An absent RestoreTime reads as 0 and does not count.
            if (point.y >= slow->y - kTriggerAbove && point.y <= stopLine &&
                std::strtod(prop(point, "RestoreTime").c_str(), nullptr) > 0) {
                return;
            }
        }
        // A boss exactly on the stop line still fires; the small margin keeps rounding in stopLine
        // from reporting it.
        if (boss.y > stopLine + 1e-6) {
            v.problems.add(kind::kMap, file, objectWhere("Monster", boss), "y",
                           "beyond the stop of the SlowDown at y " + engine::tmxNumberText(slow->y) + " (stops at " +
                               engine::tmxNumberText(stopLine) + " with speed " + std::to_string(rollSpeed) +
                               "): the boss never comes");
        }
    }
}

} // namespace

// The stage and world boss tables come first because readMap fills v.maps, from which the
// challenge check takes its boss teams. Run earlier, that check would find no facts and pass over
// its rows.
void checkMaps(Validation& v)
{
    Content& content = v.content;
    if (content.isLoaded("GameLv.csv")) {
        const CsvTable& t = *content.table("GameLv.csv");
        for (int row = t.firstRow(); row < t.rowCount(); ++row) {
            const std::string file = t.cell(row, 4);
            // A file that does not exist is reported at the table cell that names it; readMap
            // reports a file that exists but cannot be read under the map's own name.
            if (!v.art.fileExists(file)) {
                t.problem(v.problems, kind::kMissingFile, row, 4, "map '" + file + "' does not exist");
                continue;
            }
            const MapFacts& facts = readMap(v, file);
            if (!facts.read) continue;
            if (t.intAt(row, 0) == 11 && !(facts.height > 4000)) {
                t.problem(v.problems, kind::kMap, row, 4,
                          "stage 11's map must be taller than 4000 points (its tips show at 1200 and 3200)");
            }
            // Runs for each stage row, even when readMap returned stored facts, since column 5
            // gives this stage's speed.
            checkBossReachable(v, file, t.intAt(row, 5));
        }
    }
    if (content.isLoaded("WorldBoss.csv")) {
        const CsvTable& t = *content.table("WorldBoss.csv");
        for (int row = t.firstRow(); row < t.rowCount(); ++row) {
            const std::string file = t.cell(row, 3);
            // World boss maps get the general checks only; no roll speed is passed on here, so the
            // reach of the boss is not tested.
            if (!v.art.fileExists(file)) t.problem(v.problems, kind::kMissingFile, row, 3, "map '" + file + "' does not exist");
            else readMap(v, file);
        }
    }
    // Each challenge step previews the boss its stage's ShowHp point brings.
    if (content.isLoaded("BossChallenge.csv") && content.isLoaded("GameLv.csv")) {
        const CsvTable& t = *content.table("BossChallenge.csv");
        for (int row = t.firstRow(); row < t.rowCount(); ++row) {
            const Zephra::glCfg* stage = Zephra::findFirstById(content.stages, t.intAt(row, 1));
            // The stage id itself is tested by the BossChallenge rule in ReferenceChecks.cpp, so
            // an unknown one is skipped here.
            if (stage == nullptr) continue;
            // The stage's mapFile must be the same text as the cell given to readMap, as that text
            // is the key of v.maps.
            auto facts = v.maps.find(stage->mapFile);
            // Without exactly one recorded boss team there is nothing to compare with;
            // checkMonsterGroup has already reported why.
            if (facts == v.maps.end() || !facts->second.read || facts->second.bossTeams.size() != 1) continue;
            const Zephra::mtCfg* team = content.team(facts->second.bossTeams.front());
            const int boss = t.intAt(row, 2);
            // Any member of the boss team may be the previewed boss, not just the first.
            if (team != nullptr && std::find(team->members.begin(), team->members.end(), boss) == team->members.end()) {
                t.problem(v.problems, kind::kValue, row, 2,
                          "boss " + std::to_string(boss) + " is not in team " + std::to_string(team->id) +
                              ", the boss of stage " + std::to_string(stage->id));
            }
        }
    }
}

} // namespace zvalidate
