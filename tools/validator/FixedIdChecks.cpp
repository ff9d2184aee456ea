// What the code relies on by number or by name: ids, row counts, prompts,
// UI files and pictures that no table names.
#include <set>

#include "engine/ui/UiDocument.h"
#include "tools/validator/Checks.h"

namespace zvalidate {

namespace {

// Gives one problem per missing id, with the reason in the text. A table that did not load is left
// alone, as its ids are unknown.
void needIds(Validation& v, const char* table, const std::vector<int>& ids, const std::string& why)
{
    if (!v.content.isLoaded(table)) return;
    for (int id : ids) {
        if (!v.content.has(table, id)) {
            v.problems.add(kind::kFixedId, table, "-", "-", "id " + std::to_string(id) + " is missing (" + why + ")");
        }
    }
}

// Both ends are included: range(11, 30) gives 20 ids. When from is greater than to, the list is
// empty.
std::vector<int> range(int from, int to)
{
    std::vector<int> ids;
    for (int id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

// For rules about a table as a whole, so row and column are both "-".
void fixed(Validation& v, const char* table, const std::string& cause)
{
    v.problems.add(kind::kFixedId, table, "-", "-", cause);
}

void checkSkillsAndBombs(Validation& v)
{
    needIds(v, "Skill.csv", range(1000, 1029), "main guns");
    // Gun and super bullet are paired by a fixed offset, 1005 with 21005 for example, so this
    // range has to grow or shrink together with the one above.
    needIds(v, "Skill.csv", range(21000, 21029), "super bullets: main gun + 20000");
    needIds(v, "Skill.csv", range(15000, 15007), "plane body and escort skills");
    needIds(v, "Skill.csv", {30000, 30001, 30003}, "bomb button, free bomb, shield button");
    needIds(v, "Explode.csv", {1}, "the player's explosion");
    needIds(v, "DropItem.csv", range(10002, 10005), "gun-change items");
    needIds(v, "Music.csv", {1, 2, 3, 4, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17}, "played by the code");
    needIds(v, "GameLv.csv", range(11, 30), "campaign stages");
    needIds(v, "Store.csv", range(1, 5), "store items");
    needIds(v, "Achievement.csv", range(1, 26), "one state per achievement");
    // The bomb button clears the screen; the shield button shields.
    const struct {
        int skill;
        int bombType;
        const char* what;
    } bombSkills[] = {{30000, 3, "a full-screen bomb (type 3)"}, {30003, 4, "a shield (type 4)"}};
    // The test below follows skill to track to bomb, so it needs both tables. With Bomb.csv
    // unloaded, no track could match and both skills would be blamed for it.
    if (!v.content.isLoaded("Skill.csv") || !v.content.isLoaded("Bomb.csv")) return;
    for (const auto& b : bombSkills) {
        auto skill = v.content.skills.find(b.skill);
        // No second report here: needIds() has already named a missing 30000 or 30003.
        if (skill == v.content.skills.end()) continue;
        bool found = false;
        for (const Zephra::TrackInfo& track : skill->second.tracks) {
            const Zephra::bbCfg* bomb = Zephra::findFirstById(v.content.bombs, track.resourceId);
            // One fitting track is enough, whatever else the skill holds. The track type is part
            // of the test because the resource id is looked up among the bombs for other tracks
            // too, where an equal number would be chance.
            found = found || (track.type == Zephra::TT_Bomb && bomb != nullptr && bomb->type == b.bombType);
        }
        if (!found) fixed(v, "Skill.csv", "skill " + std::to_string(b.skill) + " needs a Bomb track with " + b.what);
    }
}

// Holds the equipment tables to numbers fixed in the code: which ids are bodies, how many guns
// exist, where packages stand in the list, what they cost, and which strengthening rows must
// exist. The three tables are tested separately, so one that failed to load does not hide problems
// in the others.
void checkEquipment(Validation& v)
{
    if (v.content.isLoaded("Equip.csv")) {
        for (int id : {6, 10, 14, 18, 31, 32, 33, 34}) {
            const Zephra::eqCfg* body = v.content.equip(id);
            if (body == nullptr) fixed(v, "Equip.csv", "id " + std::to_string(id) + " is missing (plane and wing-man bodies)");
            else if (body->type != 1) fixed(v, "Equip.csv", "id " + std::to_string(id) + " must be a plane body (type 1)");
        }
        int guns = 0;
        for (const Zephra::eqCfg& e : v.content.equips) guns += e.type == 4 ? 1 : 0;
        if (guns != 4) fixed(v, "Equip.csv", "exactly 4 guns (type 4) are used, found " + std::to_string(guns));
    }
    if (v.content.isLoaded("PlanePackeging.csv")) {
        const std::vector<Zephra::planePackegingCfg>& planes = v.content.planes;
        if (planes.size() != 8) fixed(v, "PlanePackeging.csv", "8 rows needed (wing-men 0-3, planes 4-7), found " + std::to_string(planes.size()));
        // Stops at eight because surplus rows are already covered by the count above; a shorter
        // list is tested as far as it goes.
        for (std::size_t i = 0; i < planes.size() && i < 8; ++i) {
            const bool wing = planes[i].id >= 5 && planes[i].id <= 8;
            // Position and package must fall in the same half. Package 3 at position 2 is
            // reported, since 3 is no wing-man id but the position is below 4. The order within a
            // half is not tested.
            if (wing != (i < 4)) {
                fixed(v, "PlanePackeging.csv", "position " + std::to_string(i) + " holds package " + std::to_string(planes[i].id) +
                                                   ": positions 0-3 are the wing-men 5-8, 4-7 the planes 1-4");
            }
        }
        // These repeat prices the store has in code, so a change there has to be made here and in
        // the table as well.
        const struct {
            int id;
            int price;
        } prices[] = {{5, 4000}, {6, 8000}, {7, 10000}};
        for (const auto& p : prices) {
            const Zephra::planePackegingCfg* plane = Zephra::findFirstById(planes, p.id);
            if (plane == nullptr) fixed(v, "PlanePackeging.csv", "package " + std::to_string(p.id) + " is missing");
            else if (plane->price != p.price) {
                fixed(v, "PlanePackeging.csv", "package " + std::to_string(p.id) + " must cost " + std::to_string(p.price) + " (the store's price)");
            }
        }
        for (int id : {1, 2}) {
            const Zephra::planePackegingCfg* plane = Zephra::findFirstById(planes, id);
            if (plane == nullptr) fixed(v, "PlanePackeging.csv", "package " + std::to_string(id) + " is missing");
            else if (plane->ownedAtStart == 0) fixed(v, "PlanePackeging.csv", "package " + std::to_string(id) + " must be owned from the start");
        }
    }
    if (v.content.isLoaded("Strengthen.csv")) {
        // Six positions times five levels make 30 pairs, and each absent pair gets its own
        // problem. Rows beyond these, or repeated ones, are not reported.
        for (int position = 1; position <= 6; ++position) {
            for (int level = 1; level <= 5; ++level) {
                bool found = false;
                for (const auto& s : v.content.strengthen) found = found || (s.position == position && s.level == level);
                if (!found) {
                    fixed(v, "Strengthen.csv", "row for position " + std::to_string(position) + ", level " + std::to_string(level) + " is missing");
                }
            }
        }
    }
}

// The sign-in screen's texts are written in the code; the rewards must match them.
void checkSignIn(Validation& v)
{
    if (!v.content.isLoaded("SignInRewardCfg.csv")) return;
    const std::vector<Zephra::SignRewardUnit>& days = v.content.signIn;
    if (days.size() != 7) {
        fixed(v, "SignInRewardCfg.csv", "7 rows needed (one a day), found " + std::to_string(days.size()));
        // The comparison below reads days[0] to days[6], so it can't run with fewer rows.
        return;
    }
    // 0 stands for the super weapon: SupperBullet (5) or Bomb (6).
    const std::vector<std::vector<std::pair<int, int>>> expected = {
        {{4, 2}, {0, 2}}, {{4, 2}}, {{7, 3}}, {{1, 8888}}, {{4, 4}}, {{0, 6}}, {{1, 5000}, {4, 5}, {7, 5}}};
    const CsvTable& t = *v.content.table("SignInRewardCfg.csv");
    for (std::size_t day = 0; day < 7; ++day) {
        const auto& got = days[day].rewards;
        bool same = got.size() == expected[day].size();
        // Testing same first keeps the index inside expected[day]: with different list lengths the
        // loop never starts.
        for (std::size_t i = 0; same && i < got.size(); ++i) {
            const auto& want = expected[day][i];
            // The number must match exactly, while a wanted kind of 0 accepts either 5 or 6. On
            // day 6, which wants {0, 6}, both {5, 6} and {6, 6} pass and {4, 6} fails.
            same = got[i].second == want.second &&
                   (want.first == 0 ? (got[i].first == 5 || got[i].first == 6) : got[i].first == want.first);
        }
        if (!same) {
            // Data rows follow the header rows, so the day's index is added to firstRow() to find
            // the line. This relies on signIn keeping the table's row order.
            t.problem(v.problems, kind::kFixedId, t.firstRow() + static_cast<int>(day), 1,
                      "day " + std::to_string(day + 1) + " does not give what the sign-in screen says");
        }
    }
}

// Tests that the messages used by number exist and that their placeholders fit. The ids are listed
// one by one because the sequence has gaps; 2, for instance, is not required.
void checkPrompts(Validation& v)
{
    if (!v.content.promptsRead) return;
    std::vector<int> ids = {1};
    for (int id : range(3, 11)) ids.push_back(id);
    for (int id : {503, 505, 506, 507, 508, 509, 510, 512, 513, 519, 1004}) ids.push_back(id);
    for (int id : ids) {
        const std::string where = "8/" + std::to_string(id);
        if (!v.content.prompts.Verify(8, static_cast<unsigned short>(id))) {
            v.problems.add(kind::kFixedId, "Prompt-ch.xml", where, "-", "message missing");
            // Without a message there is no text to test, so the placeholder rules are skipped.
            continue;
        }
        const std::string text = v.content.prompts.GetPromptMessage(8, static_cast<unsigned short>(id));
        // An empty want means plain text. Ids 4 and 5 need "%s", ids 3, 6 to 10 and 505 need "%d",
        // and the rest, such as 11 or 503, take no placeholder.
        std::string want;
        if (id == 4 || id == 5) want = "%s";
        else if (id == 3 || (id >= 6 && id <= 10) || id == 505) want = "%d";
        std::size_t percents = 0;
        for (char ch : text) percents += ch == '%' ? 1 : 0;
        if (want.empty() && percents != 0) {
            // Counting the signs catches more than a wrong placeholder: "50%" fails as a plain
            // text, and "%d%%" fails where "%d" is wanted, because it holds three signs instead of
            // one.
            v.problems.add(kind::kValue, "Prompt-ch.xml", where, "Text", "a plain text must not contain '%'");
        } else if (!want.empty() && (percents != 1 || text.find(want) == std::string::npos)) {
            v.problems.add(kind::kValue, "Prompt-ch.xml", where, "Text", "needs exactly one " + want);
        }
    }
}

// Pictures and sub-files an element and its children name.
void requireUiArt(Validation& v, const std::string& file, const engine::UiElement& element)
{
    // The element's line goes with each request, so a problem can point to the element that named
    // the picture.
    const std::string where = std::to_string(element.line);
    // A sub-file is asked for as a plain file and is not opened here. Other elements may name
    // several pictures, and attributes they don't have ask for nothing.
    if (element.kind == engine::UiKind::SubFile) {
        v.art.require(ArtUse::AnyFile, element.text("file"), file, where, "file");
    } else {
        for (const char* attribute : {"file", "frame", "normal", "selected", "disabled"}) {
            if (element.has(attribute)) v.art.require(ArtUse::Model, element.text(attribute), file, where, attribute);
        }
    }
    // Goes down the whole tree, so calling this on the root covers the document.
    for (const auto& child : element.children) requireUiArt(v, file, *child);
}

void checkUiFiles(Validation& v)
{
    static const char* const files[] = {
        "AboutLayer.ccbi", "AchievementLayer.ccbi", "BaseLogoLayer.ccbi", "BossChallenge.ccbi",
        "BossChallengeContinus.ccbi", "ChooseEquipLayer.ccbi", "ChooseStageLayer.ccbi", "Congratulations.ccbi",
        "GameFlash.ccbi", "GameStoryLayer.ccbi", "HelpLayer.ccbi", "InfinityModeOff.ccbi", "MainSceneLayer.ccbi",
        "MainScenePauseLayer.ccbi", "NoGold.ccbi", "PassStageFailureLayer.ccbi", "Reward.ccbi",
        "SignRewardLayer.ccbi", "Stage.ccbi", "StoreLayer.ccbi", "StrengthenLayer.ccbi", "SystemSetting.ccbi",
        "Wingman.ccbi", "Zhuanpan.ccbi", "logoLayer.ccbi"};
    for (const char* file : files) {
        if (!v.art.fileExists(file)) {
            v.problems.add(kind::kMissingFile, file, "-", "-", "UI file missing");
            continue;
        }
        // Counts files that exist, even when parsing then fails; run() prints the number in its
        // summary.
        ++v.uiFiles;
        std::string error;
        std::unique_ptr<engine::UiDocument> doc = engine::parseUiDocument(file, &error);
        if (!doc) {
            // Kept apart from a missing file: this one exists but could not be parsed, and the
            // parser's own message becomes the cause.
            v.problems.add(kind::kBadFile, file, "-", "-", error);
            continue;
        }
        for (const std::string& sheet : doc->sheets) {
            if (!v.art.sheet(sheet).exists) {
                v.problems.add(kind::kMissingFile, file, std::to_string(doc->uiLine), "sheets",
                               "sprite sheet '" + sheet + "' does not exist");
            }
        }
        // A document without a root element has no pictures to ask for, though its sheets have
        // been tested.
        if (doc->root) requireUiArt(v, file, *doc->root);
    }
}

void checkCodeArt(Validation& v)
{
    const struct {
        ArtUse use;
        const char* name;
        const char* why;
    } art[] = {{ArtUse::Picture, "hit.jpg", "bullet bursts"},
               {ArtUse::Animation, "jinggao.plist", "boss warning"},
               {ArtUse::Picture, "tishikuang.png", "toasts"},
               {ArtUse::Picture, "UI_kaishiyouxi_gongxihuodejiangli.png", "challenge payout banner"},
               {ArtUse::Picture, "UI_kaishiyouxi_chengjiu.png", "achievement banner"}};
    // No table or UI file names these pictures, so the picture stands as its own source and "code"
    // takes the place of a line.
    for (const auto& a : art) v.art.require(a.use, a.name, a.name, "code", a.why);
    // Stage backgrounds by stage id mod 3.
    std::set<int> themes;
    // The remainder of a negative id is negative in C++, so 3 is added before the second
    // remainder: -1 becomes 2, while 11 stays 2. The set asks for each background once, and for
    // none when no stage was read.
    for (const Zephra::glCfg& stage : v.content.stages) themes.insert(((stage.id % 3) + 3) % 3);
    // Indexed by the remainder, so the order matters: stage 12 uses the first entry, 13 the second
    // and 11 the third.
    const char* backgrounds[] = {"t1/t3_1.jpg", "t1/t1_1.jpg", "t1/t2_1.jpg"};
    for (int theme : themes) {
        v.art.require(ArtUse::Picture, backgrounds[theme], backgrounds[theme], "code", "stage background");
    }
}

} // namespace

// The groups don't depend on each other's results, so their order only affects the order in which
// problems are added. They do need loaded content, and their art requests must be in before run()
// calls resolve().
void checkFixedIds(Validation& v)
{
    checkSkillsAndBombs(v);
    checkEquipment(v);
    checkSignIn(v);
    checkPrompts(v);
    checkUiFiles(v);
    checkCodeArt(v);
}

} // namespace zvalidate
