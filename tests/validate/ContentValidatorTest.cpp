// The validator on a complete, consistent resource folder (reports nothing)
// and on copies of it with one fault each (reported once, where it is).
// The folder's tables, maps and sheets are in tests/data/validate/good
// (make_good_fixture.py writes them); its pictures and sounds are written
// here, so no binary is committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "tools/validator/ContentValidator.h"

namespace {

namespace fs = std::filesystem;

// The shared source of every fixture. Tests change their own copy and leave this one as it is.
const fs::path kGood = fs::path(ZEPHRA_TEST_DATA) / "validate" / "good";

std::string readText(const fs::path& path)
{
    // Binary mode keeps the \r\n line ends, which some of the faults search for. A file that
    // cannot be opened reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // anything reads the file again.
    std::ofstream(path, std::ios::binary) << text;
}

// One path a line, relative to the fixture's root; blank lines are skipped. An unreadable list
// gives no names, and then no pictures or sounds are made.
std::vector<std::string> listedFiles(const fs::path& list)
{
    std::vector<std::string> names;
    std::istringstream in(readText(list));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

// A copy of the good folder, with its pictures and sounds, under the build folder.
class FixtureFolder {
public:
    explicit FixtureFolder(const std::string& name) : m_dir(fs::path(ZEPHRA_BUILD_DIR) / "validate-fixtures" / name)
    {
        // Removes the remains of a run that never reached the destructor; they could add problems
        // of their own to the report.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The contents of the good folder land directly in m_dir, because the target already
        // exists when the copy starts.
        fs::copy(kGood, m_dir, fs::copy_options::recursive);
        // 16 x 16 pictures: every sheet frame (4 x 4 cells in a row) fits.
        const std::vector<uint8_t> pixels(16 * 16 * 4, 200);
        // The folders are created first because a listed picture may lie in one that the copied
        // tables don't have. EXPECT is used since a constructor cannot hold an ASSERT, which
        // returns a value-less result.
        for (const std::string& picture : listedFiles(kGood / "pictures.txt")) {
            fs::create_directories((m_dir / picture).parent_path());
            EXPECT_TRUE(engine::writePng((m_dir / picture).string(), pixels.data(), 16, 16)) << picture;
        }
        // Four bytes, the marker an Ogg file begins with, and not playable sound. The length
        // matters: the UpdateListSize fault expects the report to say that the file has 4 bytes.
        for (const std::string& sound : listedFiles(kGood / "sounds.txt")) writeText(m_dir / sound, "OggS");
    }
    ~FixtureFolder() { fs::remove_all(m_dir); }
    // Each object owns its folder and deletes it when it goes; a copy would delete the folder
    // while the other object still used it.
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    fs::path data(const std::string& file) const { return m_dir / "data" / file; }

    // Replaces the first occurrence; the fixture must contain it.
    void replace(const std::string& file, const std::string& from, const std::string& to)
    {
        // Names starting with res/ are taken from the fixture's root and others from its data
        // folder: res/update.xml stays as it is, while Store.csv becomes data/Store.csv.
        const fs::path path = file.rfind("res/", 0) == 0 ? m_dir / file : data(file);
        std::string text = readText(path);
        const std::size_t at = text.find(from);
        // Catches a fixture that has changed under a fault: without it the edit would do nothing
        // and the test would blame the validator. The ASSERT leaves this method only, so the
        // caller has to check for a fatal failure itself.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        writeText(path, text);
    }

    std::vector<std::string> validate(std::string* summary = nullptr)
    {
        // A new validator for each call, so problems from an earlier run cannot leak into this
        // one. The problems and the summary are read after run() has filled them.
        zvalidate::ContentValidator validator(m_dir.string());
        const bool ok = validator.run();
        std::vector<std::string> lines = validator.problems().sortedLines();
        // The result of run() and the list must agree: true exactly when no problem was recorded.
        EXPECT_EQ(ok, lines.empty());
        if (summary != nullptr) *summary = validator.summary();
        return lines;
    }

private:
    fs::path m_dir;
};

// Gives each test a folder of its own. A parameterized test has slashes in both names, so
// Faults/OneFault with IsReportedWhereItIs/ZeroSpeed becomes
// Faults_OneFault_IsReportedWhereItIs_ZeroSpeed, a single folder name instead of nested ones.
std::string testName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

class ContentValidatorTest : public ::testing::Test {
protected:
    // The console switch belongs to the whole process, so TearDown turns it on again for the tests
    // that follow.
    void SetUp() override { engine::setConsoleLogEnabled(false); }
    void TearDown() override { engine::setConsoleLogEnabled(true); }
};

// Turns the lists into one text, so a failed comparison shows the differing lines and an empty
// list compares as an empty string.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(ContentValidatorTest, GoodFolderReportsNothing)
{
    FixtureFolder folder(testName());
    std::string summary;
    const std::vector<std::string> lines = folder.validate(&summary);
    EXPECT_TRUE(lines.empty()) << joined(lines);
    // The counts prove that the empty report comes from content that was looked at, not from a
    // validator that found nothing to check. Adding a table, sound or other counted file to the
    // good folder changes this line.
    EXPECT_EQ(summary, "32 tables, 1 maps, 7 sheets, 10 shapes, 14 sounds, 25 UI files");
}

struct Fault {
    // Becomes the last part of the test's name, so it must be unique and use only characters that
    // GoogleTest accepts there.
    const char* name;
    // Makes the fault in a fresh copy, mostly with one replace. It runs before the validator and
    // may call replace more than once.
    std::function<void(FixtureFolder&)> apply;
    std::vector<std::string> expected; // every line reported, sorted
};

// Inherits the silenced console from ContentValidatorTest and adds the Fault as its parameter.
class OneFault : public ContentValidatorTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(OneFault, IsReportedWhereItIs)
{
    FixtureFolder folder(testName());
    GetParam().apply(folder);
    // A failed ASSERT inside replace does not end this test. Stopping here leaves the missing text
    // as the one failure, without a second one from validating an unchanged folder.
    if (HasFatalFailure()) return;
    const std::vector<std::string> lines = folder.validate();
    EXPECT_EQ(joined(lines), joined(GetParam().expected));
}

// Line numbers count the file's lines: tables have 4 header lines (so data
// starts on line 5) except PlanePackeging (3), SignInRewardCfg and BossChallenge (1).
const Fault kFaults[] = {
    {"DanglingSkill",
     [](FixtureFolder& t) { t.replace("Monster.csv", "101,fighter,30,5,40000", "101,fighter,30,5,40404"); },
     {"Monster.csv:5:4 (row 4): Skill 40404 does not exist in Skill.csv"}},
    {"DanglingTeamMember", [](FixtureFolder& t) { t.replace("MonsterTeam.csv", "101+101", "101+777"); },
     {"MonsterTeam.csv:5:2 (row 4): member 777 does not exist in Monster.csv"}},
    {"DanglingMapTeam", [](FixtureFolder& t) { t.replace("stage.tmx", R"("TeamId" value="2")", R"("TeamId" value="9")"); },
     {"stage.tmx:Monster#2:TeamId: team 9 does not exist in MonsterTeam.csv"}},
    {"DanglingAction", [](FixtureFolder& t) { t.replace("ActionStep.csv", "2,aside,2,1", "2,aside,5,1"); },
     {"ActionStep.csv:6:2 (row 5): action 5 does not exist in ActionsConfig.xml"}},
    {"MissingFrame", [](FixtureFolder& t) { t.replace("Bullet.csv", "b2.png+b3.png", "b2.png+b9.png"); },
     {"Bullet.csv:6:2 (row 5): bullet frame 'b9.png' is in no sprite sheet"}},
    {"AnimationWithoutFirstFrame", [](FixtureFolder& t) { t.replace("smoke.plist", "smoke_1.png", "smoke_0.png"); },
     {"SceneEffect.csv:5:2 (row 4): smoke.plist has no frame smoke_1.png"}},
    {"MissingShape", [](FixtureFolder& t) { t.replace("DropItem.csv", "gold.png,drop", "gold.png,drops"); },
     {"DropItem.csv:5:3 (row 4): shape 'drops' is in no shape file"}},
    {"MissingSound", [](FixtureFolder& t) { fs::remove(t.data("fx12.ogg")); },
     {"Music.csv:13:2 (row 12): sound 'fx12.ogg' does not exist"}},
    {"MissingPicture", [](FixtureFolder& t) { t.replace("Monster.csv", "fighter.png", "fightr.png"); },
     {"Monster.csv:5:7 (row 4): 'fightr.png' is neither a picture nor a sprite frame"}},
    {"ShortRow", [](FixtureFolder& t) { t.replace("Effect.csv", "0+0,0\r\n", "0+0\r\n"); },
     {"Effect.csv:5:8 (row 4): row has 8 of 9 columns (pad with trailing commas)"}},
    {"TrueBoolean", [](FixtureFolder& t) { t.replace("ActionTask.csv", "1,down,1+2,1,0", "1,down,1+2,1,true"); },
     {"ActionTask.csv:5:4 (row 4): 'true' is not a flag: write 1 or 0"}},
    {"ZeroSpeed", [](FixtureFolder& t) { t.replace("SceneEffect.csv", "smoke.plist,0,0,0,1", "smoke.plist,0,0,0,0"); },
     {"SceneEffect.csv:5:6 (row 4): '0' must be greater than 0"}},
    {"ZeroScale", [](FixtureFolder& t) { t.replace("Monster.csv", "1,0,1.2,0", "1,0,0,0"); },
     {"Monster.csv:6:11 (row 5): '0' must be greater than 0"}},
    {"TextInNumber", [](FixtureFolder& t) { t.replace("Store.csv", "2,item 2,text,200", "2,item 2,text,200g"); },
     {"Store.csv:6:3 (row 5): '200g' is not a whole number (the game reads 200)"}},
    {"SecondShowHp", [](FixtureFolder& t) { t.replace("stage.tmx", R"("TeamId" value="3")", R"("ShowHp" value="1"/><property name="TeamId" value="4")"); },
     {"stage.tmx:Monster#6:ShowHp: second ShowHp point: only the final boss shows it",
      "stage.tmx:Monster#6:TeamId: second boss point (a stage has one kind-3 team)"}},
    {"ShowHpOnWave",
     [](FixtureFolder& t) { t.replace("stage.tmx", R"("ActionId" value="-1")", R"("ActionId" value="-1"/><property name="ShowHp" value="1")"); },
     {"stage.tmx:Monster#2:ShowHp: only the final boss point (a kind-3 team) may show the boss bar"}},
    {"FalseFlag", [](FixtureFolder& t) { t.replace("stage.tmx", R"("MonsterTrigger" value="1")", R"("MonsterTrigger" value="false")"); },
     {"stage.tmx:Monster#4:MonsterTrigger: 'false' still counts as set: leave the property out to mean no"}},
    {"MissingMapGroup", [](FixtureFolder& t) { t.replace("stage.tmx", R"(name="SceneEffect")", R"(name="Effects")"); },
     {"stage.tmx:SceneEffect:-: missing object group \"SceneEffect\""}},
    {"BossBeyondSlowDown", [](FixtureFolder& t) { t.replace("stage.tmx", R"(name="SlowDown" value="3")", R"(name="SlowDown" value="1")"); },
     {"stage.tmx:Monster#6:y: beyond the stop of the SlowDown at y 4400 (stops at 4430 with speed 60): the boss never comes"}},
    {"TalkArea", [](FixtureFolder& t) { t.replace("stage.tmx", R"(name="NoviceGuide" x)", R"(name="Talk" x)"); },
     {"stage.tmx:Areas#8:name: Talk areas pause the game with a debug label: do not ship them"}},
    {"TooFewHeaderLines",
     [](FixtureFolder& t) { t.replace("Store.csv", "col0,col1,col2,col3\r\n1,", "1,"); },
     {"Store.csv:4:0 (row 3): header line looks like data: the table has exactly 4 header lines"}},
    {"FileTooSmall", [](FixtureFolder& t) { writeText(t.data("BossChallenge.csv"), "h\r\n1,11,102,100\r\n"); },
     {"BossChallenge.csv:-:-: the file has 17 bytes; the table needs at least 58 (lengthen the header lines)"}},
    {"MissingFixedSkill", [](FixtureFolder& t) { t.replace("Skill.csv", "1,1007,,,,,\r\n2,,1,BulletEffect,0,0,1\r\n", ""); },
     {"Skill.csv:-:-: id 1007 is missing (main guns)"}},
    {"WrongStorePrice", [](FixtureFolder& t) { t.replace("PlanePackeging.csv", "wing 6,,,0,8000", "wing 6,,,0,7000"); },
     {"PlanePackeging.csv:-:-: package 6 must cost 8000 (the store's price)"}},
    {"SignInDayChanged", [](FixtureFolder& t) { t.replace("SignInRewardCfg.csv", "4,1+8888", "4,1+9999"); },
     {"SignInRewardCfg.csv:5:1 (row 4): day 4 does not give what the sign-in screen says"}},
    {"PromptWithoutFormat", [](FixtureFolder& t) { t.replace("Prompt-ch.xml", "获得奖励%d", "获得奖励"); },
     {"Prompt-ch.xml:8/505:Text: needs exactly one %d"}},
    {"UnknownTrackType", [](FixtureFolder& t) { t.replace("Skill.csv", "1,SkillEffect", "1,Skilleffect"); },
     {"Skill.csv:148:3 (row 147): 'Skilleffect' is not a track type"}},
    {"TaskStartsWithMove", [](FixtureFolder& t) { t.replace("ActionTask.csv", "1,down,1+2", "1,down,2+1"); },
     {"ActionTask.csv:5:2 (row 4): the task's first action (2) must be a Bezier: it places the path on the unit"}},
    {"SheetWithWrongTexture", [](FixtureFolder& t) { t.replace("bullets.plist", "zidan.png", "boss.png"); },
     {"Bullet.csv:5:2 (row 4): bullet frame 'b1.png' comes from bullets.plist, whose texture is not zidan.png",
      "Bullet.csv:6:2 (row 5): bullet frame 'b2.png' comes from bullets.plist, whose texture is not zidan.png",
      "Bullet.csv:6:2 (row 5): bullet frame 'b3.png' comes from bullets.plist, whose texture is not zidan.png",
      "PreResource.cfg:resource:Bullet: bullets.plist has texture 'boss.png', not 'zidan.png'"}},
    {"MissingUiFile", [](FixtureFolder& t) { fs::remove(t.data("Wingman.ccbi")); },
     {"Wingman.ccbi:-:-: UI file missing"}},
    {"ByteOrderMark", [](FixtureFolder& t) { t.replace("Store.csv", "Store.csv - ", "\xEF\xBB\xBFStore.csv - "); },
     {"Store.csv:1:- (row 0): starts with a byte-order mark: save as UTF-8 without one"}},
    {"QuoteInsideField", [](FixtureFolder& t) { t.replace("Store.csv", "3,item 3", "3,item \"3\""); },
     {"Store.csv:7:1 (row 6): unexpected character"}},
    {"MissingUiPicture", [](FixtureFolder& t) { t.replace("Wingman.ccbi", "button.png", "buton.png"); },
     {"Wingman.ccbi:4:file: 'buton.png' is neither a picture nor a sprite frame"}},
    {"UpdateListSize",
     [](FixtureFolder& t) {
         // The real file has 4 bytes, so UnCompressSize="4" is right and CompressSize="1" is the
         // one value reported. The new entry goes in before the closing tag to keep the XML
         // well-formed.
         t.replace("res/update.xml", "</UpdateFiles>",
                   R"(<File FileName="fx3.ogg" UnCompressSize="4" CompressSize="1"/></UpdateFiles>)");
     },
     {"res/update.xml:fx3.ogg:CompressSize: '1', the file has 4 bytes"}},
    {"SearchPathTooLong",
     [](FixtureFolder& t) { t.replace("res/Resource.cfg", "path = data", "path = data\npath = " + std::string(256, 'x')); },
     {"res/Resource.cfg:General:path: folder '" + std::string(256, 'x') + "' cannot be looked at: File name too long"}},
    {"SearchPathLineWithoutEquals",
     [](FixtureFolder& t) { t.replace("res/Resource.cfg", "path = data", "path = data\nsounds"); },
     {"res/Resource.cfg:3:-: no '=': the game skips this line (write path = FOLDER)"}},
    {"ActionNumbersThatAreNot",
     [](FixtureFolder& t) {
         t.replace("ActionsConfig.xml", R"(Duration="4.0" LoopTimes="0")", R"(Duration="five" LoopTimes="abc")");
         t.replace("ActionsConfig.xml", R"(<desPoint X="380")", R"(<desPoint X="1e999")");
     },
     {"ActionsConfig.xml:3:Duration: 'five' is not a finite number (the game reads 0)",
      "ActionsConfig.xml:3:LoopTimes: 'abc' is not a whole number (the game reads 0)",
      "ActionsConfig.xml:7:X: '1e999' is not a finite number (the game reads 0)"}},
    {"BrokenActions", [](FixtureFolder& t) { t.replace("ActionsConfig.xml", "<desPoint", "<desPoint <"); },
     {"ActionsConfig.xml:7:-: not well-formed (invalid token)"}},
    {"BrokenPrompts", [](FixtureFolder& t) { t.replace("Prompt-ch.xml", "获得奖励%d", "获得奖励%d<"); },
     {"Prompt-ch.xml:15:-: not well-formed (invalid token)"}},
    {"NewlineInACell", [](FixtureFolder& t) { t.replace("Store.csv", "2,item 2,text,200", "2,item 2,text,\"20\n0\""); },
     {"Store.csv:6:3 (row 5): '20\\n0' is not a whole number (the game reads 20)"}},
};

// Each entry of kFaults becomes a test of its own, named after the fault instead of its index, so
// a single one can be picked with a filter and reordering the table renames nothing.
INSTANTIATE_TEST_SUITE_P(Faults, OneFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& param) { return std::string(param.param.name); });

} // namespace
