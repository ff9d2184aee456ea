// `zephra-data save DIR` on a save written through the game's own storage.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Classes/Progress/LocalStorage.h"
#include "game/progress/ProgressFixture.h"
#include "support/RunTool.h"

namespace {

ztest::ToolRun runTool(const std::string& arguments) { return ztest::runZephraData(arguments); }


class ZephraDataSaveTest : public ztest::ProgressFixture {};

} // namespace

TEST_F(ZephraDataSaveTest, PrintsEveryTableKeyAndUnscrambledValue)
{
    Zephra::CLocalStorage& storage = Zephra::TPLSingleton<Zephra::CLocalStorage>::getSingleton();
    ASSERT_TRUE(storage.Activate());
    storage.SetItem<int>(8, "keyHero2", 11);
    storage.SetItem<unsigned char>(5, "keyStrength0", 3);
    storage.SetItem(2, "note", "a\\b");
    // Closes the storage before the tool opens the same file, so that the values set above are in
    // it.
    storage.Deactivate();

    const ztest::ToolRun run = runTool("save " + writablePath());
    EXPECT_EQ(0, run.status) << run.out;
    // keyHero0 was not set by this test: activating a new save already stores the starting gold.
    EXPECT_NE(std::string::npos, run.out.find("[8] tbHero\n  keyHero0 = 12500\n  keyHero2 = 11\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("[5] tbStrengthen\n  keyStrength0 = \\x03\n")) << run.out;
    // A backslash in a value is printed as \x5c, so it cannot be confused with the start of an
    // escaped byte such as \x03.
    EXPECT_NE(std::string::npos, run.out.find("[2] tbSign\n  note = a\\x5cb\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("[13] tbGoldPackage\n")) << "empty tables are listed too";
    EXPECT_LT(run.out.find("[0] tbO"), run.out.find("[13] tbGoldPackage"));
}

TEST_F(ZephraDataSaveTest, RefusesAFolderWithoutASave)
{
    ztest::ToolRun run = runTool("save " + writablePath());
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find("dd.plane.sqlite:0: cannot open the save database")) << run.out;

    // The file exists now but has no SQLite header, which gives a different message from a missing
    // file. Calling the tool without a folder is a usage error with its own status, 2.
    std::ofstream(databasePath()) << std::string(2048, 'x');
    run = runTool("save " + writablePath());
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find("not a save database")) << run.out;
    EXPECT_EQ(2, runTool("save").status);
}

// A game killed inside a write group leaves a hot journal. The tool shows the
// save as the game's next start will see it (the group rolled back) and
// leaves the player's files as they were.
TEST_F(ZephraDataSaveTest, ShowsASaveLeftByACrashWithoutTouchingIt)
{
    Zephra::CLocalStorage& storage = Zephra::TPLSingleton<Zephra::CLocalStorage>::getSingleton();
    ASSERT_TRUE(storage.Activate());
    storage.SetItem<int>(8, "keyHero2", 11);
    storage.Deactivate();

    // A separate process is needed, because the unfinished group has to be left by a process that
    // ends without closing its connection.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // Spill an unfinished group into the file, then die without a rollback.
        sqlite3* db = nullptr;
        if (sqlite3_open(databasePath().c_str(), &db) != SQLITE_OK) _exit(3);
        // With a cache of one page SQLite has to write changed pages to the file before the
        // commit, and it keeps their old content in the journal. With a normal cache the changes
        // could stay in memory and leave nothing to roll back.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; REPLACE INTO tbHero VALUES ('keyHero2','x');", nullptr,
                     nullptr, nullptr);
        // About 600 kB of values, far more than the cache holds.
        for (int i = 0; i < 3000; ++i) {
            const std::string sql =
                "REPLACE INTO tbSetting VALUES ('unfinished" + std::to_string(i) + "','" + std::string(200, 'v') + "');";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        // _exit skips destructors and exit handlers, so nothing commits, rolls back or closes the
        // database, and the journal stays. It also keeps the child from running the rest of the
        // tests.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string journal = databasePath() + "-journal";
    ASSERT_GT(std::filesystem::file_size(journal), 0u) << "no hot journal to test with";
    // Both sizes are taken before the tool runs. Opening the save in the ordinary way for reading
    // and writing could make SQLite roll the group back and remove the journal.
    const auto saveSize = std::filesystem::file_size(databasePath());
    const auto journalSize = std::filesystem::file_size(journal);

    const ztest::ToolRun run = runTool("save " + writablePath());
    EXPECT_EQ(0, run.status) << run.out;
    // 11 is the committed value; the child had replaced it with x inside the unfinished group.
    EXPECT_NE(std::string::npos, run.out.find("[8] tbHero\n  keyHero0 = 12500\n  keyHero2 = 11\n")) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("unfinished0 =")) << "uncommitted rows are not shown";
    EXPECT_NE(std::string::npos, run.out.find("holds an unfinished write")) << run.out;
    EXPECT_EQ(saveSize, std::filesystem::file_size(databasePath()));
    EXPECT_EQ(journalSize, std::filesystem::file_size(journal)) << "the game rolls the group back, not the tool";
}

// A table of the game that cannot be read is named with SQLite's own reason.
TEST_F(ZephraDataSaveTest, AnUnreadableTableIsNamedWithItsReason)
{
    // tbHero exists but has no key column, so reading it fails, while tbSign has the expected
    // columns.
    ASSERT_TRUE(ztest::execSql(databasePath(), "CREATE TABLE tbHero (a TEXT); CREATE TABLE tbSign (key TEXT, value TEXT);"));
    const ztest::ToolRun run = runTool("save " + writablePath());
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find("dd.plane.sqlite:0: table tbHero: no such column: key")) << run.out;
    // "not an error" is SQLite's text for success. Finding it would mean that the reason was
    // fetched after a later call had replaced it.
    EXPECT_EQ(std::string::npos, run.out.find("not an error")) << run.out;
}
