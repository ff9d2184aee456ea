// The "zephra-data load" command, run as a program on the fixture folder and
// on a folder with a broken table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/config/TableFixture.h"
#include "support/RunTool.h"

namespace {

class CmdLoadTest : public ztest::TableFixture {
protected:
    // Used just for the check that the program exists; the run itself goes through runZephraData.
    static std::string tool() { return ztest::zephraDataPath(); }

    // Runs the command; returns its exit status, its output in `out`.
    int runLoad(const std::string& folder, std::string& out)
    {
        // The single quotes keep a folder path that contains blanks together as one argument.
        const ztest::ToolRun run = ztest::runZephraData("load '" + folder + "'");
        // Output is appended, so each run in the test gets its own empty string.
        out += run.out;
        return run.status;
    }

};

} // namespace

TEST_F(CmdLoadTest, PrintsEveryTableAndStopsAtTheFirstDataError)
{
    if (!std::filesystem::exists(tool())) GTEST_SKIP() << "zephra-data is not built";
    std::string out;
    ASSERT_EQ(runLoad(fixtureFolder(), out), 0) << out;
    // The leading line feed pins the name to the start of a line, so a longer name ending in the
    // same word cannot match.
    EXPECT_NE(out.find("\nstrength 3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\ntanker 2\n"), std::string::npos);
    EXPECT_NE(out.find("\nguide 4\n"), std::string::npos);
    EXPECT_NE(out.find("\nboss challenge 3\n"), std::string::npos);
    EXPECT_NE(out.find("prompt 4\n"), std::string::npos);

    useScratchFolder();
    copyFixture({"Prompt-ch.xml", "ActionsConfig.xml", "ActionStep.csv", "ActionTask.csv", "Strengthen.csv",
                 "SignInRewardCfg.csv"});
    // This row has seven fields and field 3 is empty. CsvReader raises "Config value is null!" for
    // a required read of an empty field, and also for a field past the end of the row.
    writeTable("Achievement.csv", 4, 51, {"1,First blood,1,,100,Kill one,icon"});
    std::string broken;
    EXPECT_EQ(runLoad(m_scratch.string(), broken), 1);
    EXPECT_NE(broken.find("CsvReaderException(Config value is null!)"), std::string::npos) << broken;
    // The sign table comes before achivment in the load order, so its count is printed and the
    // failing table's is not. The searched name must match the loader's spelling exactly, or the
    // second check would pass whatever was printed.
    EXPECT_NE(broken.find("sign 3\n"), std::string::npos);
    EXPECT_EQ(broken.find("achivment "), std::string::npos);

    std::string missingPrompt;
    std::filesystem::remove(m_scratch / "Prompt-ch.xml");
    // A missing prompt file ends in the same exit status as a data error.
    EXPECT_EQ(runLoad(m_scratch.string(), missingPrompt), 1);
}
