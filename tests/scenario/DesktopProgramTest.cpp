// The desktop program as a new user runs it: headless start on an empty data
// folder, a script with the app going away and back, data errors, no display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/PictureCheck.h"

namespace fs = std::filesystem;

namespace {

// What one run of the program left behind. The status stays -1 when the pipe could not be opened
// or the command did not exit normally, so neither can pass for one of the statuses the tests
// expect.
struct ProgramRun {
    int status = -1;
    std::string output;   // standard output and error
};

// Starts the built program through the shell and judges it from outside: by its exit status, its
// output and the files it leaves. Each test works in a scratch folder named after it, so no test
// sees the save of another.
class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_scratch = fs::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "desktop" / info->name();
        // Cleared at the start as well as at the end: a run that was killed leaves its folder, and
        // an old save in it would no longer be a new user's start.
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
    }
    void TearDown() override
    {
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ignored;
        fs::remove_all(m_scratch, ignored);
    }

    static std::string screens() { return std::string(ZEPHRA_TEST_DATA) + "/game/screens"; }
    static std::string program() { return std::string(ZEPHRA_BUILD_DIR) + "/app/desktop/zephra"; }

    // The environment text goes in front of the program as it is, so it may be a wrapper such as
    // "env -u DISPLAY" or a whole "cd folder &&". The redirection at the end belongs to the
    // program, the last command of the line. Nothing is quoted here: a caller whose path holds a
    // space puts the quotes in itself.
    ProgramRun run(const std::string& arguments, const std::string& environment = "")
    {
        const std::string command = environment + " " + program() + " " + arguments + " 2>&1";
        ProgramRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
        // The output has been read to its end by now. Waiting for the program first could hang, as
        // it would block on a full pipe. Lines longer than the buffer came in pieces and were
        // joined again.
        const int raw = pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return result;
    }

    static bool pixelAt(const fs::path& png, int x, int y, int rgb[3]) { return ztest::pixelAt(png.string(), x, y, rgb); }

    fs::path m_scratch;
};

// Each channel may be off by 8 either way: 0x40 is 64, so 56 to 72 pass.
void expectColour(const int rgb[3], int r, int g, int b)
{
    EXPECT_NEAR(rgb[0], r, 8);
    EXPECT_NEAR(rgb[1], g, 8);
    EXPECT_NEAR(rgb[2], b, 8);
}

} // namespace

TEST_F(DesktopProgramTest, HeadlessOnAnEmptyDataFolderShowsTheSignInCalendar)
{
    const fs::path data = m_scratch / "data";
    const fs::path picture = m_scratch / "first.png";
    const ProgramRun r = run("--headless --frames 200 --data-dir " + data.string() + " --resources " + screens() +
                      " --screenshot " + picture.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(data / "dd.plane.sqlite"));
    // The log file holds the console's start-up lines, the engine's among
    // them, in order, as "[Level] HH:MM:SS: message".
    std::ifstream logFile(data / "Client.log");
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(logFile, line);) {
        // The search starts behind "] ", and the colons inside the time have no space after them,
        // so the first ": " is the one that ends the time. In "[Info] 12:34:56: ready" the "] " is
        // at 5 and the ": " at 15, ten further on; the message starts at 17. An empty line fails
        // the check too.
        const auto colon = line.find(": ", line.find("] ") + 2);
        ASSERT_TRUE(line[0] == '[' && colon == line.find("] ") + 10) << line;
        fileLines.push_back(line.substr(colon + 2));
    }
    std::istringstream console(r.output);
    // The position in the file's lines only moves forward, which is what checks the order: a
    // message that stands in the file only before the last match is not found again and fails.
    std::size_t next = 0;
    bool started = false;
    for (std::string line; std::getline(console, line) && !started;) {
        // Console lines have a single letter for the level, as in "[I] message", so the message
        // starts at 4. Lines of another form are passed over.
        if (line.size() < 4 || line[0] != '[' || line[2] != ']') continue;
        const std::string message = line.substr(4);
        while (next < fileLines.size() && fileLines[next] != message) ++next;
        ASSERT_LT(next, fileLines.size()) << "not in Client.log, or out of order: " << message;
        // The comparison ends with this message; what the console shows later is not looked for in
        // the file.
        started = message == "AppDelegate::applicationDidFinishLaunching finish";
    }
    EXPECT_TRUE(started) << r.output;
    int rgb[3] = {};
    ASSERT_TRUE(pixelAt(picture, 20, 780, rgb));
    expectColour(rgb, 0x40, 0x20, 0x30);   // the calendar's background
    ASSERT_TRUE(pixelAt(picture, 60, 180, rgb));
    expectColour(rgb, 0xaa, 0x55, 0x55);   // the first day
}

TEST_F(DesktopProgramTest, AScriptSendsTheGameAwayAndBackAndTakesPictures)
{
    const fs::path data = m_scratch / "data";
    const fs::path script = m_scratch / "run.txt";
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the program reads it. The long wait stands behind "quit" and is not meant to
    // be reached.
    std::ofstream(script) << "wait 150\n"
                             "tap 400 740       # close the calendar\n"
                             "wait 5\n"
                             "background\n"
                             "wait 5\n"
                             "foreground\n"
                             "wait 10\n"
                             "screenshot " << (m_scratch / "title.png").string() << "\n"
                             "quit\n"
                             "wait 1000\n";
    const ProgramRun r = run("--headless --script " + script.string() + " --data-dir " + data.string() + " --resources " +
                      screens());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(data / "CustomData.cfg"));
    int rgb[3] = {};
    ASSERT_TRUE(pixelAt(m_scratch / "title.png", 20, 400, rgb));
    expectColour(rgb, 0x10, 0x20, 0x40);   // the title menu
}

namespace {

// The script example of docs/desktop-game.md, as a reader copies it.
std::string documentedScript()
{
    std::ifstream doc(std::string(ZEPHRA_TEST_DATA) + "/../../docs/desktop-game.md");
    std::string line;
    std::string script;
    bool inScripts = false;
    bool inBlock = false;
    while (std::getline(doc, line)) {
        // Each second-level heading switches the section on or off. A "### " heading does not
        // match the prefix, so subsections stay inside.
        if (line.rfind("## ", 0) == 0) inScripts = line == "## Scripts";
        if (!inScripts) continue;
        // Only the start of the line is compared, so the opening fence may name a language. The
        // next fence closes the block and returns the text between them.
        if (line.rfind("```", 0) == 0) {
            if (inBlock) return script;
            inBlock = true;
            continue;
        }
        if (inBlock) script += line + "\n";
    }
    // No such section, no block in it or a block that is never closed: the caller finds no "tap "
    // in the empty text and fails with its message.
    return {};
}

} // namespace

// The documented example claims the day's reward: the next start finds the
// day signed, in the game's own resources. With a display (an Xvfb of its own)
// it plays the same way in a window, saving the window's picture.
TEST_F(DesktopProgramTest, TheDocumentedScriptClaimsTheRewardHeadlessAndInAWindow)
{
    const std::string script = documentedScript();
    ASSERT_NE(script.find("tap "), std::string::npos) << "no example in docs/desktop-game.md";
    std::ofstream(m_scratch / "example.txt") << script;
    // How one way of playing is started: the prefix goes before the program, the flags after it.
    struct Mode {
        const char* name;
        std::string prefix;
        std::string flags;
    };
    std::vector<Mode> modes = {{"headless", "", "--headless"}};
    // Without xvfb-run only the headless way is played, and the test can still pass.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        // The GL driver of the X server keeps a few allocations to the end.
        modes.push_back({"window", "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24'", ""});
    }
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const fs::path folder = m_scratch / mode.name;
        fs::create_directories(folder);
        const fs::path data = folder / "data";
        // Run from the mode's own folder, because the example names its screenshot by a relative
        // path: title.png lands there, and the two ways do not overwrite each other's picture.
        const ProgramRun first = run(mode.flags + " --script " + (m_scratch / "example.txt").string() +
                                         " --data-dir " + data.string(),
                                     "cd " + folder.string() + " && " + mode.prefix);
        ASSERT_EQ(first.status, 0) << first.output;
        int rgb[3] = {};
        EXPECT_TRUE(pixelAt(folder / "title.png", 20, 400, rgb)) << "the example's screenshot";
        // Headless for both ways: what counts is the data folder the first run left, and its
        // sign-in count must have reached one.
        const ProgramRun second = run("--headless --frames 150 --data-dir " + data.string());
        EXPECT_NE(second.output.find("Already sign days : {1}"), std::string::npos) << second.output;
    }
}

TEST_F(DesktopProgramTest, ADataErrorIsReportedWithStatusTwo)
{
    // The prompt texts are missing: nothing can load.
    const ProgramRun missing = run("--headless --frames 10 --data-dir " + (m_scratch / "data").string() + " --resources " +
                            (m_scratch / "nothing").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("the game data cannot be used"), std::string::npos) << missing.output;
    // The file that could not be read is named, and so is the search-path file behind it.
    EXPECT_NE(missing.output.find("Prompt-ch.xml:0: cannot read the file"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("res/Resource.cfg is missing"), std::string::npos) << missing.output;

    // A broken table raises while the tables load, frames into the run.
    const fs::path resources = m_scratch / "resources";
    fs::create_directories(resources / "res");
    // The listed folders supply the rest of the test data, so the bad file put into the resource
    // folder is what stops the run. Each run in this test has a data folder of its own and starts
    // without a save.
    std::ofstream(resources / "res" / "Resource.cfg")
        << "[General]\npath=" << screens() << "\npath=" << screens() << "/../progress/tables\npath=" << screens()
        << "/../config/tables\n";
    std::ofstream(resources / "BossChallenge.csv") << "";
    const ProgramRun broken = run("--headless --frames 100 --data-dir " + (m_scratch / "data2").string() + " --resources " +
                           resources.string());
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.output.find("CsvReaderException("), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("BossChallenge.csv"), std::string::npos);

    // Broken action scripts raise at launch: the game's own exception, in full.
    std::ofstream(resources / "ActionsConfig.xml") << "<Actions><Task";
    // BossChallenge.csv is still broken here, but the action scripts are read at launch, before
    // the tables, so their error is the one reported.
    const ProgramRun scripts = run("--headless --frames 100 --data-dir " + (m_scratch / "data3").string() +
                                   " --resources " + resources.string());
    EXPECT_EQ(scripts.status, 2);
    EXPECT_NE(scripts.output.find("GAME EXCEPTION("), std::string::npos) << scripts.output;
    // With the parser's line and cause.
    EXPECT_NE(scripts.output.find("Failed to load ActionsConfig.xml. ActionsConfig.xml:1: "), std::string::npos)
        << scripts.output;
}

TEST_F(DesktopProgramTest, WithoutADisplayItSaysHowToRunHeadless)
{
    // SDL_VIDEODRIVER goes too, since it could choose a driver that needs no display. The frame
    // limit ends the run if a window opens after all.
    const ProgramRun r = run("--frames 5 --data-dir " + (m_scratch / "data").string(),
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

// --frame-times times the frames from FROM to the last one run and prints one
// line with their median; a run that ends before FROM says so.
TEST_F(DesktopProgramTest, FrameTimesReportTheFramesFromTheirFirstOn)
{
    const std::string data = " --data-dir " + (m_scratch / "data").string();
    // Both ends count: 41 to 90 is 90 - 41 + 1 = 50 frames.
    const ProgramRun r = run("--headless --frames 90 --frame-times 41" + data);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(" over 50 frames (41..90, drawn)"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frame time: median "), std::string::npos) << r.output;

    const ProgramRun fast = run("--no-draw --frames 20 --frame-times 1" + data);
    ASSERT_EQ(fast.status, 0) << fast.output;
    EXPECT_NE(fast.output.find(" over 20 frames (1..20, not drawn)"), std::string::npos) << fast.output;

    const ProgramRun late = run("--headless --frames 10 --frame-times 50" + data);
    EXPECT_NE(late.output.find("no frames timed (the run ended before frame 50)"), std::string::npos)
        << late.output;
    // A value that is not a number is refused with status 2, as a data error is.
    EXPECT_EQ(run("--frame-times soon" + data).status, 2);
}

TEST_F(DesktopProgramTest, HelpListsTheOptions)
{
    const ProgramRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* option : {"--headless", "--frames", "--script", "--screenshot", "--seed", "--data-dir",
                               "--resources"}) {
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
    }
}

// A save the game cannot use stops the start-up after a few seconds of tries
// with one message that names the file and SQLite's reason, status 2, and
// leaves the file as it was.
TEST_F(DesktopProgramTest, EachKindOfBrokenSaveGivesItsMessageAndLeavesTheFile)
{
    const fs::path good = m_scratch / "good";
    ASSERT_EQ(run("--headless --frames 120 --data-dir " + good.string()).status, 0);
    const fs::path save = good / "dd.plane.sqlite";
    ASSERT_TRUE(fs::exists(save));
    auto bytesOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string saved = bytesOf(save);
    // The third case below overwrites bytes 40960 to 42959, so the save must be longer than that;
    // replacing from a position past its end would throw.
    ASSERT_GT(saved.size(), 45000u);

    // One way to spoil a save. The name is also the case's folder, breakIt leaves the bad file at
    // the path it gets, and the reason is SQLite's own text as the message must quote it.
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> breakIt;
        const char* reason;
    };
    // Half of a real save still begins like a database and counts as malformed, while a file of
    // nothing but 'z' lacks the header and is no database at all. The damage in the middle keeps
    // the length. A folder in the file's place cannot be opened.
    const std::vector<Case> cases = {
        {"truncated", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << saved.substr(0, saved.size() / 2); },
         "database disk image is malformed"},
        {"overwritten", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(20000, 'z'); },
         "file is not a database"},
        {"damaged in the middle",
         [&](const fs::path& f) {
             std::string bytes = saved;
             bytes.replace(40960, 2000, std::string(2000, '\xff'));
             std::ofstream(f, std::ios::binary) << bytes;
         },
         "database disk image is malformed"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "unable to open database file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = m_scratch / c.name;
        fs::create_directories(data);
        const fs::path file = data / "dd.plane.sqlite";
        c.breakIt(file);
        const std::string before = fs::is_directory(file) ? "" : bytesOf(file);
        // Quoted because some case names, and so their folders, contain spaces. The frame limit
        // has to outlast the tries, or the run would end before the message.
        const ProgramRun r = run("--headless --frames 600 --data-dir \"" + data.string() + "\"");
        EXPECT_EQ(r.status, 2) << r.output;
        const auto at = r.output.find("the save \"" + file.string() + "\" cannot be used: " + c.reason);
        // Shows the last 3000 characters at most. The size is compared first, as subtracting from
        // a shorter output would wrap around to a huge position and substr would throw.
        ASSERT_NE(at, std::string::npos) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
        // One line: the reason, what to do, where it was raised.
        const std::string line = r.output.substr(at, r.output.find('\n', at) - at);
        EXPECT_NE(line.find("move the file aside"), std::string::npos) << line;
        EXPECT_NE(line.find(" in CLocalStorage::Activate"), std::string::npos) << line;
        if (!fs::is_directory(file)) {
            // Compared inside EXPECT_TRUE so that a failure prints the short message, not two
            // binary files.
            EXPECT_TRUE(bytesOf(file) == before) << "the file was changed";
        }
    }
}
