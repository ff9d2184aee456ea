// The desktop program's battle result line, autoplay and run records: a
// recorded autoplay battle replays to the same line, headless and in a
// window; a record that does not fit the data folder or the program is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int status = -1;
    std::string out;   // standard output
    std::string all;   // and standard error
};

class AutoplayProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_scratch = fs::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "autoplay" / info->name();
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_scratch, ignored);
    }

    // `prefix` goes before the program (e.g. an X server for a window run).
    ProgramRun run(const std::string& arguments, const std::string& prefix = "")
    {
        const fs::path err = m_scratch / "stderr.txt";
        const std::string command = prefix + " " + std::string(ZEPHRA_BUILD_DIR) + "/app/desktop/zephra " +
                                    arguments + " 2>" + err.string();
        ProgramRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.out += buffer.data();
        const int raw = pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(err);
        std::ostringstream text;
        text << in.rdbuf();
        result.all = result.out + text.str();
        return result;
    }

    std::string data(const std::string& name) const { return (m_scratch / name).string(); }

    fs::path m_scratch;
};

// The one battle line of a run's standard output, its fields checked.
std::smatch battleLine(const std::string& out, int stage, const char* outcome)
{
    static const std::regex line(
        "battle: stage (\\d+) (won|lost) score (\\d+) gold (\\d+) time (\\d+\\.\\d) frames (\\d+) hits (\\d+) "
        "bombs (\\d+) deaths (\\d+) digest ([0-9a-f]{16})\n");
    std::smatch m;
    EXPECT_TRUE(std::regex_search(out, m, line)) << out;
    if (m.empty()) return m;
    EXPECT_EQ(std::stoi(m[1]), stage);
    EXPECT_EQ(m[2].str(), outcome);
    // The time is the frames at 0.025 s.
    EXPECT_NEAR(std::stod(m[5]), std::stoul(m[6]) * 0.025, 0.051);
    return m;
}

} // namespace

TEST_F(AutoplayProgramTest, AWonAutoplayBattleReplaysToTheSameLineAndAChangedSaveIsRefused)
{
    const std::string record = data("stage11.rec");
    const ProgramRun played =
        run("--autoplay --no-draw --stage 11 --seed 7 --data-dir " + data("a") + " --record " + record);
    ASSERT_EQ(played.status, 0) << played.all;
    const std::smatch won = battleLine(played.out, 11, "won");
    ASSERT_FALSE(won.empty());
    EXPECT_GT(std::stoi(won[3]), 0);   // score
    EXPECT_EQ(std::stoi(won[9]), 0);   // no death
    const std::string line = won[0];

    // A new player's empty folder, as the record began from.
    const ProgramRun replayed = run("--no-draw --replay " + record + " --data-dir " + data("b"));
    ASSERT_EQ(replayed.status, 0) << replayed.all;
    EXPECT_EQ(replayed.out, line);

    // The folder the battle was played in holds a changed save now.
    const ProgramRun refused = run("--no-draw --replay " + record + " --data-dir " + data("a"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.all.find("is not the one in the data folder"), std::string::npos) << refused.all;
    EXPECT_EQ(std::count(refused.all.begin(), refused.all.end(), '\n'), 1) << refused.all;
}

TEST_F(AutoplayProgramTest, ALostBattleEndsTheRunWithItsLine)
{
    // The starting plane does not survive the last stage.
    const ProgramRun r = run("--autoplay --no-draw --stage 30 --seed 3 --data-dir " + data("a"));
    ASSERT_EQ(r.status, 0) << r.all;
    const std::smatch lost = battleLine(r.out, 30, "lost");
    ASSERT_FALSE(lost.empty());
    EXPECT_GE(std::stoi(lost[7]), 1);   // hits
    EXPECT_GE(std::stoi(lost[9]), 1);   // deaths
}

TEST_F(AutoplayProgramTest, RecordsOfAnotherVersionOrNotARecordAreRefused)
{
    const std::string record = data("r.rec");
    // Recorded from the title screen: a few frames, no battle, no line.
    const ProgramRun played = run("--autoplay --no-draw --frames 30 --data-dir " + data("a") + " --record " + record);
    ASSERT_EQ(played.status, 0) << played.all;
    EXPECT_EQ(played.out, "");
    std::ifstream in(record);
    std::ostringstream text;
    text << in.rdbuf();
    std::string changed = text.str();
    const auto at = changed.find("version ");
    ASSERT_NE(at, std::string::npos) << changed;
    changed.replace(at, changed.find('\n', at) - at, "version 0.0-other");
    std::ofstream(data("other.rec")) << changed;
    const struct {
        std::string file;
        const char* says;
    } cases[] = {
        {data("other.rec"), "recorded with version 0.0-other"},
        {data("missing.rec"), "cannot be read"},
        {record + " --stage 11", "brings its own"},
    };
    std::ofstream(data("not.rec")) << "wait 10\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(data("b"));
        const ProgramRun r = run("--no-draw --replay " + c.file + " --data-dir " + data("b"));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.all.find(c.says), std::string::npos) << r.all;
        EXPECT_EQ(std::count(r.all.begin(), r.all.end(), '\n'), 1) << r.all;
    }
    const ProgramRun notRecord = run("--no-draw --replay " + data("not.rec") + " --data-dir " + data("b"));
    EXPECT_EQ(notRecord.status, 2);
    EXPECT_NE(notRecord.all.find("not a zephra replay"), std::string::npos) << notRecord.all;
}

TEST_F(AutoplayProgramTest, ARecordWithALoadoutReplaysInAWindowToTheSameLine)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run for a window";
    // The GL driver of the X server keeps a few allocations to the end.
    const std::string window = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x1024x24'";
    // The shortest battle: the first boss-challenge arena, with the best plane
    // (the player's own plane would not win it in the recorded frames).
    const std::string record = data("arena1.rec");
    const ProgramRun played = run("--autoplay --no-draw --stage 1 --seed 1001 --loadout 4,7,5 --data-dir " +
                                  data("a") + " --record " + record);
    ASSERT_EQ(played.status, 0) << played.all;
    const std::smatch won = battleLine(played.out, 1, "won");
    ASSERT_FALSE(won.empty());

    const ProgramRun watched = run("--replay " + record + " --data-dir " + data("b"), window);
    ASSERT_EQ(watched.status, 0) << watched.all;
    EXPECT_EQ(watched.out, won[0].str());

    // What a player does in the window is not recorded: no record is promised there.
    const ProgramRun refused = run("--frames 5 --data-dir " + data("c") + " --record " + data("window.rec"), window);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.all.find("--record in a window"), std::string::npos) << refused.all;
    EXPECT_FALSE(fs::exists(data("window.rec")));
}
