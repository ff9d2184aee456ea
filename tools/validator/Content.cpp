/*
 * Fills a Content with the prompts, the actions and every table of tableSpecs(), using the game's
 * own readers so that the validator sees what the game would see. A table first goes through
 * CsvTable for its format, then through its entry in readers(), which stores the records and, for
 * most tables, the ids that has() looks up. Failures become entries in the problem list and
 * loading goes on with the next source. A table counts as loaded only when both stages succeed,
 * and later lookups lean on that mark.
 */
#include "tools/validator/Content.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <sstream>
#include <vector>

#include "Classes/Config/Exception.h"
#include "Classes/Config/TableText.h"
#include "engine/formats/SaxParser.h"

namespace zvalidate {

namespace {

// For containers whose elements carry their own id. The result is a set, so a repeated id leaves
// no trace here.
template <typename Records>
void collectIds(const Records& records, std::set<int>& out)
{
    for (const auto& record : records) out.insert(record.id);
}

// For containers that map an id to its record or group of rows, where the key is the id.
template <typename Groups>
void collectKeys(const Groups& groups, std::set<int>& out)
{
    for (const auto& group : groups) out.insert(group.first);
}

using ReadFn = std::function<void(Vexa::CsvReader&, Content&)>;

// The game's reader of each table, and the ids it yields.
const std::map<std::string, ReadFn>& readers()
{
    using namespace Zephra;
    // Built once, on first use. Each key must equal the file name in the table's spec, since
    // loadContent() looks it up with at(), and must be repeated exactly in c.ids[...], since has()
    // asks by the same name. Strengthen, SignInRewardCfg, WorldBoss, AiMoveWeight and
    // BossChallenge collect no ids, so has() answers false for any id of theirs once they are
    // loaded.
    static const std::map<std::string, ReadFn> table = {
        {"Strengthen.csv", [](Vexa::CsvReader& r, Content& c) { StrengthenReader::LoadInternal(r, c.strengthen); }},
        {"SignInRewardCfg.csv", [](Vexa::CsvReader& r, Content& c) { SignRewardReader::LoadInternal(r, c.signIn); }},
        {"Achievement.csv",
         [](Vexa::CsvReader& r, Content& c) {
             // Ids are taken from the stored records and not from the table's cells, so they are
             // the ids the game ends up with. The reader therefore has to run before the
             // collecting call, here and in the entries below.
             AchievementReader::LoadInternal(r, c.achievements);
             collectIds(c.achievements, c.ids["Achievement.csv"]);
         }},
        {"Skeleton.csv",
         [](Vexa::CsvReader& r, Content& c) {
             SkeletonReader::LoadInternal(r, c.skeletons);
             collectKeys(c.skeletons, c.ids["Skeleton.csv"]);
         }},
        {"SceneEffect.csv",
         [](Vexa::CsvReader& r, Content& c) {
             SceneEffectReader::LoadInternal(r, c.sceneEffects);
             collectIds(c.sceneEffects, c.ids["SceneEffect.csv"]);
         }},
        {"MonsterTeam.csv",
         [](Vexa::CsvReader& r, Content& c) {
             MonsterTeamReader::LoadInternal(r, c.teams);
             collectIds(c.teams, c.ids["MonsterTeam.csv"]);
         }},
        {"Monster.csv",
         [](Vexa::CsvReader& r, Content& c) {
             MonsterReader::LoadInternal(r, c.monsters);
             collectIds(c.monsters, c.ids["Monster.csv"]);
         }},
        {"Tanker.csv",
         [](Vexa::CsvReader& r, Content& c) {
             TankerReader::LoadInternal(r, c.tankers);
             collectKeys(c.tankers, c.ids["Tanker.csv"]);
         }},
        {"Equip.csv",
         [](Vexa::CsvReader& r, Content& c) {
             EquipReader::LoadInternal(r, c.equips);
             collectIds(c.equips, c.ids["Equip.csv"]);
         }},
        {"PlanePackeging.csv",
         [](Vexa::CsvReader& r, Content& c) {
             PlanePackegingReader::LoadInternal(r, c.planes);
             collectIds(c.planes, c.ids["PlanePackeging.csv"]);
         }},
        {"WorldBoss.csv", [](Vexa::CsvReader& r, Content& c) { WBReader::LoadInternal(r, c.worldBosses); }},
        {"GameLv.csv",
         [](Vexa::CsvReader& r, Content& c) {
             GameLvReader::LoadInternal(r, c.stages);
             collectIds(c.stages, c.ids["GameLv.csv"]);
         }},
        {"Bomb.csv",
         [](Vexa::CsvReader& r, Content& c) {
             BombReader::LoadInternal(r, c.bombs);
             collectIds(c.bombs, c.ids["Bomb.csv"]);
         }},
        {"Explode.csv",
         [](Vexa::CsvReader& r, Content& c) {
             ExplodeEffectReader::LoadInternal(r, c.explosions);
             collectIds(c.explosions, c.ids["Explode.csv"]);
         }},
        {"Bullet.csv",
         [](Vexa::CsvReader& r, Content& c) {
             BulletReader::LoadInternal(r, c.bullets);
             collectIds(c.bullets, c.ids["Bullet.csv"]);
         }},
        {"ViceBullet.csv",
         [](Vexa::CsvReader& r, Content& c) {
             ViceBulletReader::LoadInternal(r, c.viceBullets);
             collectKeys(c.viceBullets, c.ids["ViceBullet.csv"]);
         }},
        {"BornEffect.csv",
         [](Vexa::CsvReader& r, Content& c) {
             BornEffectReader::LoadInternal(r, c.bornEffects);
             collectIds(c.bornEffects, c.ids["BornEffect.csv"]);
         }},
        {"BossAi.csv",
         [](Vexa::CsvReader& r, Content& c) {
             BossAiReader::LoadInternal(r, c.bossAis);
             collectKeys(c.bossAis, c.ids["BossAi.csv"]);
         }},
        {"Drop.csv",
         [](Vexa::CsvReader& r, Content& c) {
             DropReader::LoadInternal(r, c.drops);
             collectKeys(c.drops, c.ids["Drop.csv"]);
         }},
        {"DropItem.csv",
         [](Vexa::CsvReader& r, Content& c) {
             DropItemReader::LoadInternal(r, c.dropItems);
             collectIds(c.dropItems, c.ids["DropItem.csv"]);
         }},
        {"MonsterTrigger.csv",
         [](Vexa::CsvReader& r, Content& c) {
             MonsterTriggerReader::LoadInternal(r, c.monsterTriggers);
             collectIds(c.monsterTriggers, c.ids["MonsterTrigger.csv"]);
         }},
        {"Effect.csv",
         [](Vexa::CsvReader& r, Content& c) {
             EffectReader::LoadInternal(r, c.effects);
             collectIds(c.effects, c.ids["Effect.csv"]);
         }},
        {"Skill.csv",
         [](Vexa::CsvReader& r, Content& c) {
             SkillReader::LoadInternal(r, c.skills);
             collectKeys(c.skills, c.ids["Skill.csv"]);
         }},
        {"BullestEffect.csv",
         [](Vexa::CsvReader& r, Content& c) {
             BulletEffectReader::LoadInternal(r, c.bulletEffects);
             collectIds(c.bulletEffects, c.ids["BullestEffect.csv"]);
         }},
        {"Animation.csv",
         [](Vexa::CsvReader& r, Content& c) {
             AnimationReader::LoadInternal(r, c.animations);
             collectIds(c.animations, c.ids["Animation.csv"]);
         }},
        {"AiMoveWeight.csv",
         [](Vexa::CsvReader& r, Content& c) { AiMoveWeightReader::LoadInternal(r, c.aiMoveWeights); }},
        {"NoviceGuide.csv",
         [](Vexa::CsvReader& r, Content& c) {
             NoviceGuideReader::LoadInternal(r, c.guides);
             // The guides are grouped, and the ids wanted are those of the rows inside each group,
             // not the group keys. The ids of all groups go into one set.
             for (const auto& group : c.guides) collectIds(group.second, c.ids["NoviceGuide.csv"]);
         }},
        {"Music.csv",
         [](Vexa::CsvReader& r, Content& c) {
             MusicReader::LoadInternal(r, c.music);
             collectIds(c.music, c.ids["Music.csv"]);
         }},
        {"Store.csv",
         [](Vexa::CsvReader& r, Content& c) {
             StoreReader::LoadInternal(r, c.store);
             collectIds(c.store, c.ids["Store.csv"]);
         }},
        {"BossChallenge.csv",
         [](Vexa::CsvReader& r, Content& c) { BossChallengeReader::LoadInternal(r, c.challenges); }},
        {"ActionStep.csv",
         [](Vexa::CsvReader& r, Content& c) {
             // This loader takes no reader and is discarded afterwards, so all that remains of the
             // call is an exception, which loadContent() reports. The ids come from column 0 of
             // the reader passed in.
             Zephra::CActionSteploader loader;
             loader.LoadConfig();
             // The row is read before the reader moves on, so the row it stands on after Parse()
             // is not skipped.
             do c.ids["ActionStep.csv"].insert(r.GetAt<int>(0)); while (r.NextRow());
         }},
        {"ActionTask.csv",
         [](Vexa::CsvReader& r, Content& c) {
             Zephra::CActionTaskloader loader;
             loader.LoadConfig();
             // Same pattern as ActionStep: the loader runs only to see whether it throws, and the
             // ids are read from the first column.
             do c.ids["ActionTask.csv"].insert(r.GetAt<int>(0)); while (r.NextRow());
         }},
    };
    return table;
}

// The game's parser, with every number it reads checked on the way: the game
// reads a word, an infinite or an overflowing value as 0 without a word.
class CheckedActionsParser : public engine::SaxDelegate {
public:
    explicit CheckedActionsParser(ProblemList& problems) : m_problems(problems) {}
    // The SAX parser takes its delegate when it is built, so this object must exist first and
    // learns of the parser afterwards. Without this call, problems show "-" in place of a line
    // number.
    void setParser(const engine::SaxParser* sax) { m_sax = sax; }
    Zephra::CActionsParser& game() { return m_game; }

    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override
    {
        // Lists, for each element, the attributes that must be whole numbers and those that may
        // have a fraction. Elements and attributes not listed go to the game's parser unchecked.
        struct Numbers {
            const char* element;
            std::vector<const char*> whole;
            std::vector<const char*> real;
        };
        static const std::vector<Numbers> kNumbers = {
            {"Action", {"ID", "Type", "LoopTimes"}, {"Duration"}},
            {"startPoint", {}, {"X", "Y"}},     {"endPoint", {}, {"X", "Y"}},
            {"controlPoint_1", {}, {"X", "Y"}}, {"controlPoint_2", {}, {"X", "Y"}},
            {"desPoint", {}, {"X", "Y"}},       {"angle", {}, {"V"}},
        };
        for (const Numbers& n : kNumbers) {
            if (name != n.element) continue;
            for (const char* key : n.whole) check(attributes, key, true);
            for (const char* key : n.real) check(attributes, key, false);
        }
        // The element is passed on even after a problem was reported, so the game's parser
        // receives the complete document and its actions stay in step with the file.
        m_game.startElement(name, attributes);
    }
    void endElement(const std::string& name) override { m_game.endElement(name); }
    void text(const std::string& text) override { m_game.text(text); }

private:
    // Reports an attribute whose text is not entirely a usable number. An absent attribute is not
    // reported, since the loop then finds nothing to test. For a whole number "12" passes, while
    // "12a", "1.5" and an empty text are reported, because parsing stops before the end or there
    // is nothing to parse.
    void check(const engine::SaxAttributes& attributes, const char* key, bool whole)
    {
        for (const auto& [attribute, value] : attributes) {
            if (attribute != key) continue;
            // strtol and strtod set errno on overflow but do not clear it on success, so a value
            // left by an earlier call would condemn a good number.
            errno = 0;
            char* end = nullptr;
            const double number = whole ? static_cast<double>(std::strtol(value.c_str(), &end, 10))
                                        : std::strtod(value.c_str(), &end);
            const bool complete = !value.empty() && end != nullptr && *end == '\0';
            // Each test catches something else: "3x" is incomplete, "1e999" sets errno, "inf"
            // parses completely without an error but is not finite, and "1e30" fails the size
            // limit.
            if (complete && errno == 0 && std::isfinite(number) && std::fabs(number) < 1e30) return;
            // What the game makes of it.
            double read = whole ? Zephra::leadingInt(value) : Zephra::leadingReal(value);
            // Follows the rule that such values count as 0, so for "inf" the message says that the
            // game reads 0.
            if (!std::isfinite(read) || std::fabs(read) >= 1e30) read = 0;
            std::ostringstream shown;
            shown << read;
            const std::string line = m_sax != nullptr ? std::to_string(m_sax->getCurrentLine()) : "-";
            m_problems.add(kind::kValue, "ActionsConfig.xml", line, key,
                           "'" + value + "' is not " + (whole ? "a whole number" : "a finite number") +
                               " (the game reads " + shown.str() + ")");
        }
    }

    ProblemList& m_problems;
    const engine::SaxParser* m_sax = nullptr;
    Zephra::CActionsParser m_game;
};

// Parses the actions through CheckedActionsParser, so one pass both checks the numbers and builds
// the game's action list. After a parse error or an exception, content.actions is left untouched
// and actionsRead is not set, though number problems found up to that point stay in the list.
void readActions(Content& content, ProblemList& problems)
{
    CheckedActionsParser checked(problems);
    engine::SaxParser sax(&checked);
    // Must come before parse(), because the line number is asked for while elements are being
    // delivered.
    checked.setParser(&sax);
    try {
        if (!sax.parse("ActionsConfig.xml")) {
            problems.addParseError(kind::kBadFile, "ActionsConfig.xml", sax.getErrorLine(), sax.getError());
            return;
        }
    } catch (const std::exception& e) {
        problems.add(kind::kBadFile, "ActionsConfig.xml", "-", "-", e.what());
        return;
    }
    content.actions = checked.game().getActions();
    content.actionsRead = true;
}

// There are two ways to fail: Load() returns false, and the error line and text are taken from the
// prompts object, or it throws, and the description is reported without a line. In the second case
// the assignment never happens and promptsRead keeps its earlier value.
void readPrompts(Content& content, ProblemList& problems)
{
    try {
        content.promptsRead = content.prompts.Load("Prompt-ch.xml");
        if (!content.promptsRead) {
            problems.addParseError(kind::kBadFile, "Prompt-ch.xml", content.prompts.getErrorLine(),
                                   content.prompts.getError());
        }
    } catch (const Zephra::Exception& e) {
        problems.add(kind::kBadFile, "Prompt-ch.xml", "-", "-", e.getDescription());
    }
}

} // namespace

// The pointer is null if no such table was stored, and Content keeps ownership. loadContent()
// stores a table before loading it, so a non-null result does not mean that the table passed its
// checks.
CsvTable* Content::table(const std::string& file) const
{
    auto found = tables.find(file);
    return found == tables.end() ? nullptr : found->second.get();
}

bool Content::has(const std::string& file, int id) const
{
    // A table that failed to load has already been reported. Answering true keeps every row that
    // refers to it from being reported as well. Callers that need to know whether the id is really
    // there must ask isLoaded() first.
    if (!isLoaded(file)) return true;
    auto found = ids.find(file);
    return found != ids.end() && found->second.count(id) != 0;
}

const Zephra::mtCfg* Content::team(int id) const { return Zephra::findFirstById(teams, id); }
const Zephra::MusicCfg* Content::musicRow(int id) const { return Zephra::findFirstById(music, id); }
const Zephra::eqCfg* Content::equip(int id) const { return Zephra::findFirstById(equips, id); }

// Works through all sources regardless of earlier failures, so one run shows the problems of all
// tables.
void loadContent(Content& content, ProblemList& problems)
{
    readPrompts(content, problems);
    readActions(content, problems);
    for (const TableSpec& schema : tableSpecs()) {
        auto table = std::make_unique<CsvTable>(schema);
        CsvTable& t = *table;
        // Ownership moves into the map while t goes on referring to the same object, since moving
        // a unique_ptr does not move what it points to. Storing it before the checks keeps the
        // table reachable through table() even when they fail.
        content.tables[schema.file] = std::move(table);
        // check() runs only if load() succeeded. Either failure leaves the file out of
        // content.loaded, and the game's reader never sees a table with a broken format.
        if (!t.load(problems) || !t.check(problems)) continue;
        // The format is right: now the game's own reader, with its real hints.
        try {
            Vexa::CsvReader reader(schema.firstDataRow, schema.columns, schema.bytesPerRow);
            // Parses the bytes CsvTable already holds instead of opening the file again, so both
            // stages judge the same content and a row number from the reader can be turned into a
            // line by t.
            reader.Parse(t.bytes().data(), static_cast<long>(t.bytes().size()), schema.file);
            // A table with a spec but no entry in readers() makes at() throw, which ends up as a
            // problem on that table through the last handler.
            readers().at(schema.file)(reader, content);
            // Reached only if the reader did not throw. Ids gathered before an exception, as the
            // row-by-row loop of ActionStep can leave behind, are thus not used by has().
            content.loaded.insert(schema.file);
        } catch (const Vexa::CsvReaderException& e) {
            // This handler comes first because it alone knows the cell. lineOf() turns the
            // reader's row into a line of the file; the general handlers below can name only the
            // file.
            problems.addCell(kind::kTable, schema.file, t.lineOf(e.getRow()), e.getColumn(), e.what());
        } catch (const Zephra::Exception& e) {
            problems.add(kind::kTable, schema.file, "-", "-", e.getDescription());
        } catch (const std::exception& e) {
            problems.add(kind::kTable, schema.file, "-", "-", e.what());
        }
    }
}

} // namespace zvalidate
