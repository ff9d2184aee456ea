// `zephra-data save DIR` on a save written through the game's own storage.
#include <gtest/gtest.h>

#include <cstdio>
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
    storage.Deactivate();

    const ztest::ToolRun run = runTool("save " + writablePath());
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("[8] tbHero\n  keyHero0 = 12500\n  keyHero2 = 11\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("[5] tbStrengthen\n  keyStrength0 = \\x03\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("[2] tbSign\n  note = a\\x5cb\n")) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("[13] tbGoldPackage\n")) << "empty tables are listed too";
    EXPECT_LT(run.out.find("[0] tbO"), run.out.find("[13] tbGoldPackage"));
}

TEST_F(ZephraDataSaveTest, RefusesAFolderWithoutASave)
{
    ztest::ToolRun run = runTool("save " + writablePath());
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find("dd.plane.sqlite:0: cannot open the save database")) << run.out;

    std::ofstream(databasePath()) << std::string(2048, 'x');
    run = runTool("save " + writablePath());
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.out.find("not a save database")) << run.out;
    EXPECT_EQ(2, runTool("save").status);
}
