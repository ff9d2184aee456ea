/*
 * Drives the configuration manager through its life cycle: init() reads the prompt texts and
 * display settings and registers the table loaders, each loadNext() then runs one loader, and
 * uninit() empties everything again. Getters may be called at any stage, but before their table is
 * loaded they answer with null, zero or an exception, depending on the getter. The failure tests
 * use a scratch folder holding a chosen subset of the fixture files. The load order matters
 * because the names are compared by position.
 */
#include "Classes/Config/ConfigureMgr.h"

#include <gtest/gtest.h>

#include "Classes/Config/CsvReader.h"
#include "Classes/Config/Exception.h"
#include "game/config/TableFixture.h"

using namespace Zephra;

namespace {
// The test framework builds a new fixture object for each test, so every test starts with a
// manager on which init() has not been called.
class ConfigureMgrTest : public ztest::TableFixture {
protected:
    CConfigureMgr m_mgr;
};

// Listed in load order and compared by index. A loader that is added, moved or renamed needs the
// same change here, and the counts of 30 below must follow.
const char* const kTableNames[] = {
    "strength", "sign", "achivment", "skeleton", "scene effect", "monster team", "monster", "tanker",
    "equipment", "packet", "wb", "stage", "bomb", "explode", "bullet", "vice bullet", "born effect", "boss ai",
    "drop", "drop item", "monster trigger", "effect", "skill", "bullet effect", "animation", "ai move weight",
    "guide", "music", "store", "boss challenge",
};
} // namespace

TEST_F(ConfigureMgrTest, LoadsOneTablePerStepInOrder)
{
    std::vector<std::string> announced;
    // The listener is set before the first loadNext() so that no announcement is missed.
    m_mgr.setProgressListener([&](const std::string& text) { announced.push_back(text); });
    ASSERT_TRUE(m_mgr.init());
    EXPECT_EQ(m_mgr.getDisplay().ChallengeCost, 1500);
    EXPECT_EQ(m_mgr.getDisplay().DropItemDistance, 250);
    EXPECT_EQ(m_mgr.GetPromptMessage(8, 513), "This stage is locked");
    // This is an assertion because the loop below indexes the list up to 29.
    ASSERT_EQ(m_mgr.getLoaders().size(), 30u);
    EXPECT_FALSE(m_mgr.finished());
    EXPECT_EQ(m_mgr.getGameLvCfg(1), nullptr); // registered, not loaded yet

    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(m_mgr.getLoaders()[i].name, kTableNames[i]);
        EXPECT_TRUE(m_mgr.loadNext());
        // finished() turns true right after the thirtieth load, at i == 29, without a further
        // call.
        EXPECT_EQ(m_mgr.finished(), i == 29);
    }
    ASSERT_EQ(announced.size(), 30u);
    // The announced text is the loader's name followed by " config".
    EXPECT_EQ(announced.front(), "strength config");
    EXPECT_EQ(announced.back(), "boss challenge config");
    EXPECT_TRUE(m_mgr.loadNext()); // nothing left: nothing loaded, nothing announced
    EXPECT_EQ(announced.size(), 30u);

    // Every getter reaches its table.
    EXPECT_EQ(m_mgr.getGameLvCfg(1)->mapFile, "stage1.tmx");
    EXPECT_EQ(m_mgr.getwbglCfg(1)->mapFile, "wb1.tmx");
    EXPECT_EQ(m_mgr.getStrengthenCfg(1, 1)->price, 100);
    EXPECT_EQ(m_mgr.GetSignRewardCfg(1)->day, 1);
    EXPECT_EQ(m_mgr.GetAchievementCfgs().size(), 2u);
    EXPECT_EQ(m_mgr.getPlaneCnt(), 2);
    // Indexes count from 0 and ids are separate: plane 2 sits at index 1 and plane 1 at index 0.
    EXPECT_EQ(m_mgr.getPlaneIndexInList(2), 1);
    EXPECT_EQ(m_mgr.getPlaneCfgByIndex(0)->id, 1);
    EXPECT_EQ(m_mgr.getTankerInfo(10)->guns.size(), 3u);
    EXPECT_EQ(m_mgr.getSkillInfo(15000)->tracks.size(), 2u);
    EXPECT_EQ(m_mgr.getNoviceGuideNumInGroup(3), 2);
    EXPECT_EQ(m_mgr.getMusicConfig().size(), 3u);
    EXPECT_EQ(m_mgr.GetStoreCfgs().size(), 2u);
    EXPECT_EQ(m_mgr.getChallengeBossMaxProgress(), 3);
    EXPECT_EQ(m_mgr.GetChallengeCfg(0)->stageId, 3);
    EXPECT_NE(m_mgr.GetTask(1, {0, 0}), nullptr);

    m_mgr.uninit();
    // uninit() drops the registered loaders as well as the data, so init() has to run again before
    // anything can be loaded.
    EXPECT_TRUE(m_mgr.getLoaders().empty());
    EXPECT_EQ(m_mgr.getChallengeBossMaxProgress(), 0);
    EXPECT_EQ(m_mgr.GetTask(1, {0, 0}), nullptr);
    EXPECT_EQ(m_mgr.GetPromptMessage(8, 513), "");
}

TEST_F(ConfigureMgrTest, BeforeInitTablesAreEmpty)
{
    // With no loaders registered nothing is left to do, so finished() is true even though no table
    // was loaded.
    EXPECT_TRUE(m_mgr.finished());
    EXPECT_TRUE(m_mgr.loadNext());
    EXPECT_EQ(m_mgr.getGameLvCfg(1), nullptr);
    EXPECT_EQ(m_mgr.getPlaneCnt(), 0);
    EXPECT_EQ(m_mgr.GetTask(1, {0, 0}), nullptr);
    // Getters differ in how they report a missing item: getGameLvCfg gives null, while these two
    // throw, each with its own exception type. Callers have to handle the form their getter uses.
    EXPECT_THROW(m_mgr.getMonsterTeamCfg(1), ItemIdentityException);
    EXPECT_THROW(m_mgr.getDropInfo(1), std::logic_error);
}

TEST_F(ConfigureMgrTest, InitFailsWithoutPromptTexts)
{
    useScratchFolder();
    // The action files are present, so the missing Prompt-ch.xml is what makes init() fail.
    copyFixture({"ActionsConfig.xml", "ActionStep.csv", "ActionTask.csv"});
    EXPECT_FALSE(m_mgr.init());
    EXPECT_TRUE(logged("CConfigureMgr::init(): Load prompt cfg failed!"));
    EXPECT_TRUE(m_mgr.getLoaders().empty());
    // The display record still has its defaults (no "res/Display.cfg" here).
    EXPECT_EQ(m_mgr.getDisplay().ChallengeCost, 1000);
}

TEST_F(ConfigureMgrTest, EveryMissingTableIsADataErrorNamingIt)
{
    useScratchFolder();
    // These files are enough for init() to succeed; the tables themselves are missing until their
    // loaders run.
    copyFixture({"Prompt-ch.xml", "ActionsConfig.xml", "ActionStep.csv", "ActionTask.csv"});
    ASSERT_TRUE(m_mgr.init());
    std::size_t raised = 0;
    // The loop ends because loadNext() moves past a loader even when it throws. If it stayed on
    // the failed one, finished() would never become true.
    while (!m_mgr.finished()) {
        EXPECT_RAISES(m_mgr.loadNext(), Vexa::CsvReaderException, {
            EXPECT_STREQ(e.what(), "failed to load file");
            ++raised;
        });
    }
    EXPECT_EQ(raised, 30u);
    EXPECT_TRUE(logged("load BossChallenge.csv failed!"));
    EXPECT_TRUE(logged("load Strengthen.csv failed!"));
}
