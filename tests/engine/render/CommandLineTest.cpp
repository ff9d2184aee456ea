// `zephra --headless` screenshots, run as the user runs them. Skipped when the
// game has not been built in this build folder.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string kZephra = std::string(ZEPHRA_BUILD_DIR) + "/app/desktop/zephra";

// std::system gives a wait status, not an exit code. A program ended by a signal comes out as -1,
// which matches none of the expected codes.
int run(const std::string& args)
{
    const int status = std::system((kZephra + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A missing file or one shorter than 8 bytes fails the read and gives false. The letters PNG are
// bytes 1 to 3 of the signature.
bool isPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in && std::string(sig + 1, 3) == "PNG";
}

TEST(CommandLine, HeadlessRunsSaveTheLastFrameAndEveryKthFrame)
{
    if (access(kZephra.c_str(), X_OK) != 0) GTEST_SKIP() << "zephra is not built";
    // The process id keeps runs in the same build folder apart.
    const std::string dir = std::string(ZEPHRA_BUILD_DIR) + "/cli-shots-" + std::to_string(getpid());
    // Of five frames, every second one means 2 and 4; frame 5 is saved only as the last picture.
    EXPECT_EQ(run("--headless --frames 5 --screenshot " + dir + "-last.png --screenshot-every 2 " + dir), 0);
    EXPECT_TRUE(isPng(dir + "-last.png"));
    EXPECT_TRUE(isPng(dir + "/frame-000002.png"));
    EXPECT_TRUE(isPng(dir + "/frame-000004.png"));
    EXPECT_FALSE(isPng(dir + "/frame-000005.png"));
    std::remove((dir + "-last.png").c_str());
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);

    // An interval of zero and a missing folder are both usage errors, with exit status 2.
    EXPECT_EQ(run("--headless --screenshot-every 0 " + dir), 2);
    EXPECT_EQ(run("--headless --screenshot-every 2"), 2);
}

} // namespace
