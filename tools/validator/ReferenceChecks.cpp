// Every id, file, frame, shape and sound that a table row names.
#include <functional>
#include <set>

#include "tools/validator/Checks.h"

namespace zvalidate {

namespace {

// Tells when a cell's value has to exist. Always tests even an empty cell, Positive takes an id of
// 0 or less as "none", and NonEmpty takes an empty cell as "none".
enum class When { Always, Positive, NonEmpty };

// Table id targets are file names ("Skill.csv"); art targets are ArtUse values.
struct RefRule {
    // One row of the reference list that applyRules works through. References that depend on other
    // cells in ways a gate cannot express are left to the check functions further down.
    const char* table;
    int kind;          // typed tables: 1 head, 2 entry; 0 every row
    int column;
    const char* target; // a table file, or nullptr for art
    // Read only when target is nullptr; rows with a table target carry AnyFile to fill the place.
    ArtUse use;
    When when;
    // Used only for id targets. An art rule passes the cell's text on as it is, even when empty
    // under Always.
    int fallback = 0;  // the value of an empty cell
    int gate = -1;     // the rule applies only when this cell is set (and > 0 when numeric)
};

const std::vector<RefRule>& refRules()
{
    // Built once, on the first call. The values follow the field order of RefRule and the last two
    // may be left out, so a new field belongs at the end. For example, the 3 that closes the
    // BullestEffect.csv row for column 8 makes an empty cell stand for music 3.
    static const std::vector<RefRule> rules = {
        {"Monster.csv", 0, 4, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"Monster.csv", 0, 5, "BossAi.csv", ArtUse::AnyFile, When::Positive},
        {"Monster.csv", 0, 6, "Skeleton.csv", ArtUse::AnyFile, When::Positive},
        {"Monster.csv", 0, 7, nullptr, ArtUse::Model, When::NonEmpty},
        {"Monster.csv", 0, 8, nullptr, ArtUse::Shape, When::NonEmpty},
        {"Monster.csv", 0, 9, "Explode.csv", ArtUse::AnyFile, When::Always},
        {"Monster.csv", 0, 12, "Drop.csv", ArtUse::AnyFile, When::Positive},
        {"Monster.csv", 0, 14, "Music.csv", ArtUse::AnyFile, When::Always},
        {"Tanker.csv", 1, 2, "Monster.csv", ArtUse::AnyFile, When::Always},
        {"Tanker.csv", 2, 2, "Monster.csv", ArtUse::AnyFile, When::Always},
        {"Skeleton.csv", 2, 3, nullptr, ArtUse::Animation, When::Always, 0, 2},
        {"Skeleton.csv", 2, 4, nullptr, ArtUse::Shape, When::NonEmpty, 0, 2},
        {"SceneEffect.csv", 0, 2, nullptr, ArtUse::Animation, When::NonEmpty},
        {"Equip.csv", 0, 11, nullptr, ArtUse::Model, When::NonEmpty},
        {"Equip.csv", 0, 12, nullptr, ArtUse::Shape, When::NonEmpty},
        {"Equip.csv", 0, 14, "Skeleton.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 1, "Equip.csv", ArtUse::AnyFile, When::Always},
        {"PlanePackeging.csv", 0, 2, "Equip.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 3, "Equip.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 4, "Equip.csv", ArtUse::AnyFile, When::Always},
        {"PlanePackeging.csv", 0, 5, "Equip.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 11, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 12, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 13, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 14, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"PlanePackeging.csv", 0, 15, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"WorldBoss.csv", 0, 6, "Music.csv", ArtUse::AnyFile, When::Always, 1},
        {"GameLv.csv", 0, 19, nullptr, ArtUse::Picture, When::NonEmpty},
        {"Explode.csv", 0, 2, nullptr, ArtUse::Animation, When::Always},
        {"Bullet.csv", 0, 5, nullptr, ArtUse::Shape, When::NonEmpty},
        {"ViceBullet.csv", 2, 6, nullptr, ArtUse::Model, When::NonEmpty},
        {"ViceBullet.csv", 2, 7, "Skill.csv", ArtUse::AnyFile, When::Positive},
        {"ViceBullet.csv", 2, 8, nullptr, ArtUse::Shape, When::NonEmpty},
        {"BornEffect.csv", 0, 4, "ActionTask.csv", ArtUse::AnyFile, When::Positive},
        {"BossAi.csv", 2, 3, "Skill.csv", ArtUse::AnyFile, When::Positive, 0, 2},
        {"BossAi.csv", 2, 5, "Skill.csv", ArtUse::AnyFile, When::Positive, 0, 2},
        {"Drop.csv", 2, 2, "DropItem.csv", ArtUse::AnyFile, When::Positive},
        {"DropItem.csv", 0, 3, nullptr, ArtUse::Shape, When::NonEmpty},
        {"BullestEffect.csv", 0, 1, "Bullet.csv", ArtUse::AnyFile, When::Always},
        {"BullestEffect.csv", 0, 8, "Music.csv", ArtUse::AnyFile, When::Always, 3},
        {"Animation.csv", 0, 6, "Animation.csv", ArtUse::AnyFile, When::Positive},
        {"NoviceGuide.csv", 2, 2, nullptr, ArtUse::Picture, When::NonEmpty},
        {"BossChallenge.csv", 0, 1, "GameLv.csv", ArtUse::AnyFile, When::Always},
        {"BossChallenge.csv", 0, 2, "Monster.csv", ArtUse::AnyFile, When::Always},
    };
    return rules;
}

// "Skill.csv" gives "Skill", the word that begins the dangling id message.
std::string tableLabel(const std::string& file) { return file.substr(0, file.find('.')); }

// Walks the data rows of a loaded table (of one kind for typed tables).
void eachRow(const Validation& v, const char* file, int rowKind, const std::function<void(const CsvTable&, int)>& fn)
{
    // A table that is not loaded is skipped without a report, so the checks built on this need no
    // test of their own for the table they walk.
    if (!v.content.isLoaded(file)) return;
    const CsvTable& t = *v.content.table(file);
    for (int row = t.firstRow(); row < t.rowCount(); ++row) {
        // Head and entry rows of a typed table use the same column numbers for different things,
        // so a check must ask for the kind it means.
        if (rowKind != 0 && t.kindOf(row) != rowKind) continue;
        fn(t, row);
    }
}

// An empty cell or a whole number of 0 or less closes the gate; any other text opens it. So
// "Stand" and "5" let the rule apply, while "0" does not.
bool gateOpen(const CsvTable& t, int row, int gate)
{
    if (gate < 0) return true;
    const std::string text = t.cell(row, gate);
    if (text.empty()) return false;
    return !isWholeNumber(text) || t.intAt(row, gate) > 0;
}

std::string where(const CsvTable& t, int row) { return std::to_string(t.lineOf(row)); }

// Passes the cell's line and column along with the name, so the art side knows which table cell
// asked for it.
void requireArt(Validation& v, const CsvTable& t, int row, int column, ArtUse use, const std::string& name)
{
    v.art.require(use, name, t.file(), where(t, row), std::to_string(column));
}

// Apart from needId because some callers look the id up elsewhere, as for actions from
// ActionsConfig.xml, or name it differently, as for "member".
void missingId(Validation& v, const CsvTable& t, int row, int column, const std::string& what, int id,
               const std::string& target)
{
    t.problem(v.problems, kind::kDangling, row, column,
              what + " " + std::to_string(id) + " does not exist in " + target);
}

// A required reference to a table id.
void needId(Validation& v, const CsvTable& t, int row, int column, const std::string& target, int id)
{
    if (!v.content.has(target, id)) missingId(v, t, row, column, tableLabel(target), id, target);
}

// Tests run from cheap to specific: gate first, then the empty cell, then art or id. Each return
// drops a single row for the current rule, and the walk goes on with the next row.
void applyRules(Validation& v)
{
    for (const RefRule& rule : refRules()) {
        eachRow(v, rule.table, rule.kind, [&](const CsvTable& t, int row) {
            if (!gateOpen(t, row, rule.gate)) return;
            const std::string text = t.cell(row, rule.column);
            if (rule.when == When::NonEmpty && text.empty()) return;
            if (rule.target == nullptr) {
                requireArt(v, t, row, rule.column, rule.use, text);
                return;
            }
            // The fallback replaces only an empty cell, and Positive is tested afterwards. An
            // empty cell with fallback 0 is therefore skipped under Positive but looked up as id 0
            // under Always.
            const int id = text.empty() ? rule.fallback : t.intAt(row, rule.column);
            if (rule.when == When::Positive && id <= 0) return;
            needId(v, t, row, rule.column, rule.target, id);
        });
    }
}

// Units whose model is a ".plist" play "Stand" from their skeleton.
void needStand(Validation& v, const CsvTable& t, int row, int modelColumn, int skeletonColumn)
{
    // Other models need no skeleton, so for them the skeleton cell is left to the rules list.
    if (!endsWith(t.cell(row, modelColumn), ".plist")) return;
    const int skeleton = t.intAt(row, skeletonColumn);
    // The rules list accepts 0 as "no skeleton"; an animated model cannot do without one, so the
    // same value is a problem here.
    if (skeleton <= 0) {
        t.problem(v.problems, kind::kValue, row, skeletonColumn,
                  "the model is an animation: it needs a skeleton with a \"Stand\" animation");
        return;
    }
    // A skeleton id that is not found is no problem here: the rules for Monster.csv column 6 and
    // Equip.csv column 14 report it.
    auto found = v.content.skeletons.find(skeleton);
    if (found != v.content.skeletons.end() && found->second.animations.count("Stand") == 0) {
        t.problem(v.problems, kind::kValue, row, skeletonColumn,
                  "skeleton " + std::to_string(skeleton) + " has no \"Stand\" animation");
    }
}

// Rules for planes, monsters and teams where one cell decides what another must hold, which a
// single RefRule cannot say.
void checkUnits(Validation& v)
{
    eachRow(v, "Monster.csv", 0, [&](const CsvTable& t, int row) { needStand(v, t, row, 7, 6); });
    eachRow(v, "Equip.csv", 0, [&](const CsvTable& t, int row) {
        needStand(v, t, row, 11, 14);
        const int type = t.intAt(row, 1);
        // The rules list tests a shape only when one is named; a type 1 row must name one.
        if (type == 1 && t.cell(row, 12).empty()) {
            t.problem(v.problems, kind::kValue, row, 12, "a plane body (type 1) needs a shape");
        }
        // Column 5 is looked up as a skill id only in type 5 rows, which is why it has no entry in
        // the rules list.
        if (type == 5 && t.intAt(row, 5) > 0) needId(v, t, row, 5, "Skill.csv", t.intAt(row, 5));
    });
    eachRow(v, "PlanePackeging.csv", 0, [&](const CsvTable& t, int row) {
        // Column and equipment type agree except for the last pair: column 5 takes type 6, not
        // type 5.
        const struct {
            int column;
            int type;
        } parts[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}};
        for (const auto& part : parts) {
            const Zephra::eqCfg* equip = v.content.equip(t.intAt(row, part.column));
            // An id without equipment is passed over, since the rules list already covers these
            // five columns. Here only the type of a known row is judged.
            if (equip != nullptr && equip->type != part.type) {
                t.problem(v.problems, kind::kValue, row, part.column,
                          "equipment " + std::to_string(equip->id) + " has type " + std::to_string(equip->type) +
                              ", this column takes type " + std::to_string(part.type));
            }
        }
    });
    eachRow(v, "MonsterTeam.csv", 0, [&](const CsvTable& t, int row) {
        // The row's id leads to the parsed team, which has the member list and kind ready; a row
        // without a parsed team is skipped.
        const Zephra::mtCfg* team = Zephra::findFirstById(v.content.teams, t.intAt(row, 0));
        if (team == nullptr) return;
        if (team->members.empty()) {
            t.problem(v.problems, kind::kValue, row, 2, "the team has no members");
            return;
        }
        // Kind 4 members are not looked up at all, but an empty member list was already reported
        // above for this kind too.
        if (team->kind == 4) return; // warnings: placeholders
        // The team's kind decides in which table its member ids live: Tanker.csv for kind 2,
        // Monster.csv for the other kinds that get here. The same number can be valid in one and
        // dangling in the other.
        const char* target = team->kind == 2 ? "Tanker.csv" : "Monster.csv";
        for (int member : team->members) {
            if (!v.content.has(target, member)) missingId(v, t, row, 2, "member", member, target);
        }
    });
}

// Art whose kind depends on a type or display cell, frame lists, and values that only some types
// need.
void checkEffects(Validation& v)
{
    eachRow(v, "Bomb.csv", 0, [&](const CsvTable& t, int row) {
        const std::string model = t.cell(row, 1);
        // An empty display cell counts as 1, and so does an empty type cell below. Only a ".plist"
        // with display 2 is a particle; the same file with display 1 is required as a model.
        const int display = t.cell(row, 2).empty() ? 1 : t.intAt(row, 2);
        requireArt(v, t, row, 1, endsWith(model, ".plist") && display == 2 ? ArtUse::Particle : ArtUse::Model, model);
        const int type = t.cell(row, 6).empty() ? 1 : t.intAt(row, 6);
        // Types other than 1 must have a shape, so the name is passed on even when it is empty.
        if (type != 1) requireArt(v, t, row, 3, ArtUse::Shape, t.cell(row, 3));
    });
    eachRow(v, "Bullet.csv", 0, [&](const CsvTable& t, int row) {
        std::vector<std::string> frames;
        // One cell can hold several frames joined by '+'. Each is required separately, so a
        // problem can name the exact frame; empty pieces are skipped.
        Vexa::CsvReader::SplitToStringArray(t.cell(row, 2), '+', frames);
        for (const std::string& frame : frames) {
            if (!frame.empty()) requireArt(v, t, row, 2, ArtUse::BulletFrame, frame);
        }
        const int emitter = t.intAt(row, 9);
        // Only emitters 1 and 2 use this rule; an empty or zero count is accepted for the others.
        if ((emitter == 1 || emitter == 2) && t.intAt(row, 11) < 1) {
            t.problem(v.problems, kind::kValue, row, 11, "fan and line emitters need a count of 1 or more");
        }
    });
    eachRow(v, "DropItem.csv", 0, [&](const CsvTable& t, int row) {
        std::vector<std::string> frames;
        Vexa::CsvReader::SplitToStringArray(t.cell(row, 2), '+', frames);
        for (const std::string& frame : frames) {
            if (!frame.empty()) requireArt(v, t, row, 2, ArtUse::DropFrame, frame);
        }
        // An empty move cell means 1, which needs no speed.
        const int move = t.cell(row, 7).empty() ? 1 : t.intAt(row, 7);
        if ((move == 2 || move == 3) && t.intAt(row, 4) <= 0) {
            t.problem(v.problems, kind::kValue, row, 4, "moving drops (move 2 or 3) need a speed above 0");
        }
        const int id = t.intAt(row, 0);
        // Both ends are allowed: 10002 and 10005 pass, 10001 and 10006 do not.
        if (t.intAt(row, 5) == 6 && (id < 10002 || id > 10005)) {
            t.problem(v.problems, kind::kValue, row, 0, "gun-change items (type 6) work only with ids 10002-10005");
        }
    });
    eachRow(v, "Effect.csv", 0, [&](const CsvTable& t, int row) {
        const int type = t.intAt(row, 5);
        const std::string resource = t.cell(row, 2);
        // The type says what the resource cell names: a picture for 1 and 4, a frame animation for
        // 2, a particle for 3. For any other type the cell is not checked.
        if (type == 1 || type == 4) requireArt(v, t, row, 2, ArtUse::Picture, resource);
        if (type == 2) requireArt(v, t, row, 2, ArtUse::Animation, resource);
        if (type == 3) requireArt(v, t, row, 2, ArtUse::Particle, resource);
        if (type == 2 && !(t.floatAt(row, 4) > 0)) {
            t.problem(v.problems, kind::kValue, row, 4, "frame animations (type 2) need a speed above 0");
        }
    });
}

// Follows a skill down its chain of tables: tracks to their resources, tasks to steps, steps to
// actions.
void checkSkills(Validation& v)
{
    // Maps a track type to the table its resource id belongs to. A nullptr marks a valid type
    // whose id is not looked up, whereas a type absent from the map is reported. A new track type
    // has to be added here first.
    static const std::map<std::string, const char*> trackTables = {
        {"Animation", "Animation.csv"}, {"BulletEffect", "BullestEffect.csv"}, {"ActionTask", "ActionTask.csv"},
        {"MonsterTrigger", "MonsterTrigger.csv"}, {"Bomb", "Bomb.csv"}, {"SkillEffect", "Effect.csv"},
        {"Missile", nullptr}, {"Music", nullptr}};
    eachRow(v, "Skill.csv", 2, [&](const CsvTable& t, int row) {
        const int resource = t.intAt(row, 2);
        // A track without a resource is skipped before its type is looked at, so its type cell may
        // hold anything.
        if (resource <= 0) return;
        const std::string type = t.cell(row, 3);
        auto found = trackTables.find(type);
        if (found == trackTables.end()) {
            t.problem(v.problems, kind::kValue, row, 3, "'" + type + "' is not a track type");
            return;
        }
        if (found->second != nullptr) needId(v, t, row, 2, found->second, resource);
    });
    // Names from all skeletons together: an Animation.csv row names no skeleton, so it passes if
    // at least one has the animation.
    std::set<std::string> animationNames;
    for (const auto& skeleton : v.content.skeletons) {
        for (const auto& animation : skeleton.second.animations) animationNames.insert(animation.first);
    }
    eachRow(v, "Animation.csv", 0, [&](const CsvTable& t, int row) {
        const std::string name = t.cell(row, 1);
        // If the skeletons were not loaded the set is empty, and every row would be reported.
        if (!name.empty() && v.content.isLoaded("Skeleton.csv") && animationNames.count(name) == 0) {
            t.problem(v.problems, kind::kDangling, row, 1, "no skeleton has an animation \"" + name + "\"");
        }
    });
    eachRow(v, "ActionStep.csv", 0, [&](const CsvTable& t, int row) {
        // Without the actions file every id would look dangling, so the test waits for
        // actionsRead.
        if (!v.content.actionsRead) return;
        for (int id : Zephra::splitInts(t.cell(row, 2), '+')) {
            if (v.content.actions.count(id) == 0) missingId(v, t, row, 2, "action", id, "ActionsConfig.xml");
        }
    });
    // Step id -> its action ids, for the first-action rule of the tasks.
    std::map<int, std::vector<int>> stepActions;
    eachRow(v, "ActionStep.csv", 0, [&](const CsvTable& t, int row) {
        // emplace keeps the first row of a repeated step id.
        stepActions.emplace(t.intAt(row, 0), Zephra::splitInts(t.cell(row, 2), '+'));
    });
    eachRow(v, "ActionTask.csv", 0, [&](const CsvTable& t, int row) {
        const std::vector<int> steps = Zephra::splitInts(t.cell(row, 2), '+');
        // The step ids are tested before the return below, so they are checked even when the
        // actions could not be read.
        for (int id : steps) needId(v, t, row, 2, "ActionStep.csv", id);
        if (steps.empty() || !v.content.actionsRead) return;
        // Follows the first step to its first action. With task steps "12+7" and step 12 holding
        // "301+305", only action 301 must be of type 1. A break in this chain is left to the id
        // checks above.
        auto step = stepActions.find(steps.front());
        if (step == stepActions.end() || step->second.empty()) return;
        auto action = v.content.actions.find(step->second.front());
        if (action != v.content.actions.end() && action->second.type != 1) {
            t.problem(v.problems, kind::kValue, row, 2,
                      "the task's first action (" + std::to_string(action->first) +
                          ") must be a Bezier: it places the path on the unit");
        }
    });
}

// Checks the sounds that are played, then that each stage's music is of the battle kind.
void checkMusic(Validation& v)
{
    eachRow(v, "Music.csv", 0, [&](const CsvTable& t, int row) {
        const int musicKind = t.intAt(row, 4);
        if (musicKind < 1 || musicKind > 3) return; // never played
        // Counted before the file name is looked at, so the total includes played rows whose file
        // is not there.
        ++v.sounds;
        const std::string file = t.cell(row, 2);
        if (file.empty()) t.problem(v.problems, kind::kValue, row, 2, "a played sound needs a file name");
        else requireArt(v, t, row, 2, ArtUse::Sound, file + ".ogg");
        if (musicKind == 3 && t.intAt(row, 3) != 1) {
            t.problem(v.problems, kind::kValue, row, 3, "sound effects must play once (1), or they loop");
        }
    });
    eachRow(v, "GameLv.csv", 0, [&](const CsvTable& t, int row) {
        // An empty music cell stands for music 1, so that row must exist and be battle music too.
        const int id = t.cell(row, 25).empty() ? 1 : t.intAt(row, 25);
        const Zephra::MusicCfg* music = v.content.musicRow(id);
        // Without Music.csv no id can be found, and each stage would be reported as dangling.
        if (!v.content.isLoaded("Music.csv")) return;
        if (music == nullptr) missingId(v, t, row, 25, "music", id, "Music.csv");
        else if (music->kind != 1) {
            t.problem(v.problems, kind::kValue, row, 25, "music " + std::to_string(id) + " is not battle music (kind 1)");
        }
    });
}

// The remaining rules: repeated guide ids, number ranges and reward lists.
void checkOtherRows(Validation& v)
{
    // Guide id to the line of its first head row. emplace does not overwrite, so a third row with
    // the same id also points back to the first.
    std::map<int, int> guideLines;
    eachRow(v, "NoviceGuide.csv", 2, [&](const CsvTable& t, int row) {
        auto inserted = guideLines.emplace(t.intAt(row, 1), t.lineOf(row));
        if (!inserted.second) {
            t.problem(v.problems, kind::kValue, row, 1,
                      "guide id also on line " + std::to_string(inserted.first->second));
        }
    });
    eachRow(v, "AiMoveWeight.csv", 0, [&](const CsvTable& t, int row) {
        for (int column = 1; column <= 8; ++column) {
            const int value = t.intAt(row, column);
            // The limits of a signed 16-bit number; both -32768 and 32767 are accepted.
            if (value < -32768 || value > 32767) {
                t.problem(v.problems, kind::kValue, row, column, "does not fit 16 bits");
            }
        }
    });
    eachRow(v, "SignInRewardCfg.csv", 0, [&](const CsvTable& t, int row) {
        const std::vector<int> pieces = Zephra::splitInts(t.cell(row, 1), '+');
        // The cell is a flat list of type and value pairs: "2+5+3+8" means type 2 with value 5,
        // then type 3 with value 8. The condition i + 1 < size keeps the read of the value inside
        // the list, so a last type without a value is not looked at.
        for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
            const int type = pieces[i];
            const int value = pieces[i + 1];
            if (type < 1 || type > 8) {
                t.problem(v.problems, kind::kValue, row, 1, "reward type " + std::to_string(type) + " is not 1-8");
            } else if (type == 2) {
                needId(v, t, row, 1, "PlanePackeging.csv", value);
            } else if (type == 3) {
                const Zephra::eqCfg* gun = v.content.equip(value);
                // A gun that does not exist and one of another type get the same message, as
                // neither is a type 4 row. Without Equip.csv neither can be told, so nothing is
                // reported.
                if (v.content.isLoaded("Equip.csv") && (gun == nullptr || gun->type != 4)) {
                    t.problem(v.problems, kind::kDangling, row, 1,
                              "gun " + std::to_string(value) + " is not a type-4 row of Equip.csv");
                }
            }
        }
    });
}

} // namespace

// Needs the content already loaded into v. The rules list covers plain references; the functions
// after it leave unknown ids in those columns to it, so a column removed from the list would lose
// its existence check there as well.
void checkReferences(Validation& v)
{
    applyRules(v);
    checkUnits(v);
    checkEffects(v);
    checkSkills(v);
    checkMusic(v);
    checkOtherRows(v);
    const Zephra::Display& d = v.content.display;
    // These skill ids come from the display configuration and not from a table row, so they are
    // reported by section and key instead of line and column. Each pose is required: an id of 0 is
    // looked up like any other.
    const std::pair<const char*, int> poses[] = {
        {"Stand", d.Stand}, {"Welter", d.Welter}, {"LeftSlide", d.LeftSlide}, {"RightSlide", d.RightSlide}};
    for (const auto& pose : poses) {
        if (!v.content.has("Skill.csv", pose.second)) {
            v.problems.add(kind::kDangling, "res/Display.cfg", "General", pose.first,
                           "skill " + std::to_string(pose.second) + " does not exist in Skill.csv");
        }
    }
}

} // namespace zvalidate
