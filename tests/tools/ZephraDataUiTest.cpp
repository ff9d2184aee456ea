// `zephra-data ui`: the node tree of the reader's fixture screen (checked by
// hand against screen.ccbi and stage.ccbi), and one error line for a bad file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "support/RunTool.h"

namespace {

const std::string kTool = ztest::zephraDataPath();
const std::string kDir = std::string(ZEPHRA_TEST_DATA) + "/ui/";


// Runs the tool inside the fixture folder, stderr folded into the output.
ztest::ToolRun runTool(const std::string& arguments)
{
    return ztest::runZephraData(arguments, ztest::Stderr::Fold, kDir);
}

} // namespace

TEST(ZephraDataUi, PrintsKindsMembersSelectorsAndSubFileDocuments)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    std::ifstream golden(kDir + "screen.json");
    const std::string expected((std::istreambuf_iterator<char>(golden)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    const ztest::ToolRun run = runTool("ui screen.ccbi");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected);
}

TEST(ZephraDataUi, ABadFileIsOneErrorLineAndStatusOne)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    const ztest::ToolRun loop = runTool("ui loop_a.ccbi");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.out, "loop_b.ccbi:4: sub-file \"loop_a.ccbi\" includes itself\n");
    const ztest::ToolRun missing = runTool("ui nothing.ccbi");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "nothing.ccbi:0: cannot read the file\n");
    EXPECT_EQ(runTool("ui").status, 2);
}

TEST(ZephraDataUi, PicturesAreFoundOnTheSearchFoldersOfTheResourceRoot)
{
    ASSERT_TRUE(std::ifstream(kTool).good()) << "build the zephra-data target first: " << kTool;
    // The picture is in res/images of the root above the file, not beside it.
    const ztest::ToolRun run = runTool("ui game_root/ui/pictured.ccbi");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("\"member\": \"m_bg\""), std::string::npos) << run.out;
}
