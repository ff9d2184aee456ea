// `zephra-data validate`: exit status 0 and the summary on a good folder;
// exit 1, the sorted problem lines on standard output and the count by kind
// on standard error for a broken one; 2 for wrong usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunTool.h"

namespace {

// Standard error is left to the redirections each test writes.
ztest::ToolRun runTool(const std::string& arguments)
{
    return ztest::runZephraData(arguments, ztest::Stderr::Inherit);
}

namespace fs = std::filesystem;


TEST(ValidateCommand, ListsEveryProblemSortedAndCountsThemByKind)
{
    // A folder with three tables and nothing else: many problems, of several kinds.
    const fs::path dir = fs::path(ZEPHRA_BUILD_DIR) / "validate-fixtures" / "command";
    fs::remove_all(dir);
    fs::create_directories(dir / "res");
    std::ofstream(dir / "res/Resource.cfg") << "[General]\npath = .\n";
    const fs::path good = fs::path(ZEPHRA_TEST_DATA) / "validate/good/data";
    for (const char* table : {"Store.csv", "Music.csv"}) fs::copy_file(good / table, dir / table);
    std::ifstream in(good / "Monster.csv", std::ios::binary);
    std::string monsters((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    monsters.replace(monsters.find(",100,99"), 7, ",100,98"); // a death sound Music.csv lacks
    std::ofstream(dir / "Monster.csv", std::ios::binary) << monsters;

    const ztest::ToolRun run = runTool("validate " + dir.string() + " 2>" + (dir / "err.txt").string());
    EXPECT_EQ(run.status, 1);
    // Sorted: files in name order, lines by number.
    EXPECT_NE(run.out.find("Monster.csv:5:14 (row 4): Music 98 does not exist in Music.csv\n"), std::string::npos) << run.out;
    EXPECT_LT(run.out.find("Achievement.csv:"), run.out.find("Monster.csv:"));
    EXPECT_LT(run.out.find("Monster.csv:"), run.out.find("Music.csv:"));
    EXPECT_LT(run.out.find("Music.csv:9:"), run.out.find("Music.csv:10:"));
    std::ifstream err(dir / "err.txt");
    const std::string summary((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(summary.find(" problems: "), std::string::npos) << summary;
    EXPECT_NE(summary.find("dangling id"), std::string::npos) << summary;
    EXPECT_NE(summary.find("missing file"), std::string::npos) << summary;
    fs::remove_all(dir);
}

TEST(ValidateCommand, WrongUsageAndMissingFolder)
{
    EXPECT_EQ(runTool("validate 2>/dev/null").status, 2);
    const ztest::ToolRun missing = runTool("validate /nonexistent/zephra-folder 2>/dev/null");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "/nonexistent/zephra-folder:-:-: not a folder\n");
}

} // namespace
