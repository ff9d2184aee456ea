// The desktop program's battle options: --stage straight into a battle,
// --no-draw for fast runs, and what each refuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A status of -1 means no exit code was obtained: the pipe could not be opened, or the program
// ended by a signal. No test expects -1, so either case fails the status checks.
struct ProgramResult {
    int status = -1;
    std::string output;
};

class StageOptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name is part of the path, so two tests running at the same time don't
        // clear each other's data.
        m_scratch = fs::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "stage-option" / info->name();
        // Clears what an interrupted run left behind. An old database here would break the check
        // that a refused start creates none.
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(m_scratch, ignored);
    }
    ProgramResult run(const std::string& arguments)
    {
        // Standard error is folded into the pipe because the refusal messages are looked for in
        // the same text as normal output.
        const std::string command = std::string(ZEPHRA_BUILD_DIR) + "/app/desktop/zephra " + arguments +
                                    " --data-dir " + (m_scratch / "data").string() + " 2>&1";
        ProgramResult r;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return r;
        std::array<char, 4096> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) r.output += buffer.data();
        // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
        // and WEXITSTATUS turns it back into 2.
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    std::string clientLog() const
    {
        // A log that does not exist reads as empty text. A search that expects no match would then
        // pass, so pair it with one that expects a match.
        std::ifstream in(m_scratch / "data" / "Client.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path m_scratch;
};

} // namespace

TEST_F(StageOptionTest, AStageWithoutARecordIsRefusedAtOnce)
{
    const ProgramResult r = run("--headless --stage 99 --frames 5");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("zephra: --stage 99: no stage 99 in GameLv.csv"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(m_scratch / "data" / "dd.plane.sqlite"));   // nothing started
    EXPECT_EQ(run("--headless --stage 0").status, 2);
    EXPECT_EQ(run("--headless --stage twelve").status, 2);
}

TEST_F(StageOptionTest, NoDrawRefusesPicturesAndRunsABattleFast)
{
    ProgramResult r = run("--no-draw --screenshot x.png");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--no-draw draws nothing"), std::string::npos) << r.output;
    EXPECT_EQ(run("--no-draw --screenshot-every 5 pics").status, 2);

    // The run has to succeed before its log means anything, hence the ASSERT on the status. The
    // frame limit ends the program without a window to close.
    r = run("--no-draw --stage 12 --frames 400 --seed 3");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string log = clientLog();
    // The battle was set up: its collision shapes were read.
    EXPECT_NE(log.find("ptmRatio = 32.000000"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Error]"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(m_scratch / "x.png"));
}

TEST_F(StageOptionTest, HelpListsTheBattleOptions)
{
    const ProgramResult r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("--stage ID"), std::string::npos);
    EXPECT_NE(r.output.find("--no-draw"), std::string::npos);
}
