// `zephra-data ui`: the node tree of the reader's fixture screen (checked by
// hand against screen.ccbi and stage.ccbi), and one error line for a bad file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

const std::string kTool = std::string(ZEPHRA_BUILD_DIR) + "/tools/zephra-data/zephra-data";
const std::string kDir = std::string(ZEPHRA_TEST_DATA) + "/ui/";

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool inside the fixture folder, stderr folded into the output.
ToolRun runTool(const std::string& arguments)
{
    ToolRun run;
    const std::string command = "cd '" + kDir + "' && '" + kTool + "' " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(ZephraDataUi, PrintsKindsMembersSelectorsAndSubFileDocuments)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    std::ifstream golden(kDir + "screen.json");
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    const ToolRun run = runTool("ui screen.ccbi");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

TEST(ZephraDataUi, ABadFileIsOneErrorLineAndStatusOne)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    const ToolRun loop = runTool("ui loop_a.ccbi");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.out, "loop_b.ccbi:4: sub-file \"loop_a.ccbi\" includes itself\n");
    const ToolRun missing = runTool("ui nothing.ccbi");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "nothing.ccbi:0: cannot read the file\n");
    EXPECT_EQ(runTool("ui").status, 2);
}
