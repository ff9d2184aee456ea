/*
 * Checks how the player's settings and the novice guide progress are loaded, changed and saved.
 * shareUserCustomData gives the one shared object, reading the settings file when it is created,
 * and purgeUserCustomData saves and drops it. A purge followed by another share is therefore a
 * full round trip through the file. Some tests write or read the file's text directly to pin its
 * format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Classes/Progress/UserCustomData.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;

namespace {

class UserCustomDataTest : public ztest::ProgressFixture {
protected:
    std::string path() { return UserCustomData::getFilePath(); }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the settings are loaded.
    void writeSettings(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string readSettings()
    {
        std::ifstream in(path(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

void expectDefaults(UserCustomData& data)
{
    const CustomSetting& s = data.getCustomSetting();
    EXPECT_TRUE(s.musicFlag);
    EXPECT_TRUE(s.effectFlag);
    EXPECT_FLOAT_EQ(1.f, s.musicVolume);
    EXPECT_FLOAT_EQ(1.f, s.effectVolume);
    EXPECT_EQ(OM_Default, s.operationMode);
    EXPECT_FLOAT_EQ(1.f, s.operatorVolume);
    EXPECT_TRUE(data.GetNoviceGuideFlag());
}

} // namespace

TEST_F(UserCustomDataTest, FirstStartHasTheDefaultsAndSavingWritesThem)
{
    UserCustomData* data = shareUserCustomData();
    expectDefaults(*data);
    EXPECT_TRUE(logged(path()));
    purgeUserCustomData();
    EXPECT_EQ("[NoviceGuide]\nShowGuide=true\n[Music]\nMusicFlag=true\nMusicVolume=1\nEffectFlag=true\n"
              "EffectVolume=1\n[OperateMode]\nMode=0\nOperatorVolume=1\n",
              readSettings());
    // Saving goes through a file with this suffix, which must be gone after a successful save.
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
}

TEST_F(UserCustomDataTest, SettingsReadBackWhatWasSaved)
{
    UserCustomData* data = shareUserCustomData();
    CustomSetting& s = data->getCustomSetting();
    s.musicFlag = false;
    s.effectVolume = 0.333333f;
    data->setOperationMode(static_cast<OperationMode>(2));
    data->setOperatorVolume(1.75f);
    data->SetNoviceGuideFlag(false);
    data->GetNoviceGuide().groupIds = {1, 2};
    purgeUserCustomData();

    // The purge dropped the old object, so data and s must not be used from here on. These values
    // come from the file.
    UserCustomData* again = shareUserCustomData();
    EXPECT_FALSE(again->getCustomSetting().musicFlag);
    EXPECT_TRUE(again->getCustomSetting().effectFlag);
    EXPECT_FLOAT_EQ(0.333333f, again->getCustomSetting().effectVolume);
    EXPECT_EQ(2, again->getCustomSetting().operationMode);
    EXPECT_FLOAT_EQ(1.75f, again->getOperatorVolume());
    EXPECT_FALSE(again->GetNoviceGuideFlag());
    EXPECT_EQ((std::vector<int>{1, 2}), again->GetNoviceGuide().groupIds);
}

TEST_F(UserCustomDataTest, MissingKeysKeepTheirDefaultsAndBadValuesReadAsZero)
{
    // A key that is absent, such as MusicFlag, keeps its default. A key that is present with an
    // unusable value does not: "maybe" reads as false and "x" as 0. Spaces around the equals sign
    // and a colon in its place are accepted.
    writeSettings("[Music]\nMusicVolume = 0.5\nEffectFlag = maybe\n[OperateMode]\nOperatorVolume: x\n");
    UserCustomData* data = shareUserCustomData();
    const CustomSetting& s = data->getCustomSetting();
    EXPECT_TRUE(s.musicFlag);
    EXPECT_FLOAT_EQ(0.5f, s.musicVolume);
    EXPECT_FALSE(s.effectFlag);
    EXPECT_FLOAT_EQ(1.f, s.effectVolume);
    EXPECT_FLOAT_EQ(0.f, s.operatorVolume);
    EXPECT_TRUE(data->GetNoviceGuideFlag());
    EXPECT_TRUE(data->GetNoviceGuide().groupIds.empty());
}

TEST_F(UserCustomDataTest, AnUnreadableFileStartsFromTheDefaultsWithAWarning)
{
    std::filesystem::create_directory(path());   // a folder where the file should be
    // Drops earlier lines, so the warning found below comes from this load.
    clearLog();
    UserCustomData* data = shareUserCustomData();
    EXPECT_TRUE(logged(path() + " cannot be read (not a file): the settings start from their defaults"));
    const CustomSetting& s = data->getCustomSetting();
    EXPECT_TRUE(s.musicFlag);
    EXPECT_FLOAT_EQ(1.f, s.musicVolume);
    EXPECT_TRUE(data->GetNoviceGuideFlag());
    purgeUserCustomData();
    EXPECT_TRUE(std::filesystem::is_directory(path())) << "nothing was put in its place";
}

TEST_F(UserCustomDataTest, AFailedSaveIsReportedAndLeavesTheOldFile)
{
    writeSettings("[Music]\nMusicVolume=0.5\n");
    std::filesystem::create_directory(path() + ".tmp"); // cannot be opened as a file
    UserCustomData* data = shareUserCustomData();
    data->getCustomSetting().musicVolume = 0.25f;
    EXPECT_FALSE(data->SaveUserCustomData());
    EXPECT_TRUE(logged("Could not write the settings file"));
    // The new text goes to the temporary file first, so a failure there leaves the old settings
    // whole.
    EXPECT_EQ("[Music]\nMusicVolume=0.5\n", readSettings());
    std::filesystem::remove(path() + ".tmp");
    // The failed save kept the change in memory, so the same object can save it once the obstacle
    // is gone.
    EXPECT_TRUE(data->SaveUserCustomData());
    EXPECT_NE(std::string::npos, readSettings().find("MusicVolume=0.25\n"));
}

// Guide table of the fixture: group 1 = guides 11 (flagged) and 12, group 2 = guide 21.
TEST_F(UserCustomDataTest, GuidesInOrderCompleteTheirGroups)
{
    loadTables();
    UserCustomData* data = shareUserCustomData();
    EXPECT_FALSE(data->CanTriggerGuideId(99));
    ASSERT_TRUE(data->CanTriggerGuideId(11));
    // Asking whether a guide can be triggered does not record it; AddGuideId does.
    data->AddGuideId(11);
    EXPECT_TRUE(data->CheckGuideIdTriggered(1, 11));
    EXPECT_FALSE(data->CanTriggerGuideId(11)) << "already triggered";
    EXPECT_EQ(std::vector<int>{11}, data->GetFlaggedGuideIds());
    data->CheckAllNoviceGuides();
    data->AddGuideId(11);
    EXPECT_EQ(std::vector<int>{11}, data->GetFlaggedGuideIds()) << "flagged once";

    ASSERT_TRUE(data->CanTriggerGuideId(12));
    data->AddGuideId(12);
    // Guide 12 is the last of group 1, so adding it completes the group, and that opens guide 21
    // of group 2.
    EXPECT_TRUE(data->CheckGroupIdTriggerd(1));
    EXPECT_FALSE(data->CheckGuideIdTriggered(1, 12)) << "a completed group drops its triggered list";
    EXPECT_FALSE(data->CanTriggerGuideId(12));
    EXPECT_TRUE(data->CanTriggerGuideId(21));
    // Asking for an unknown guide or one already done answered false but left the guide switched
    // on, unlike a guide asked for out of order.
    EXPECT_TRUE(data->GetNoviceGuideFlag());
    purgeUserCustomData();
    const std::string saved = readSettings();
    EXPECT_NE(std::string::npos, saved.find("GroupIds=1\n"));
    // Flagged guides are saved apart from the groups, so guide 11 remains although its group has
    // dropped its triggered list.
    EXPECT_NE(std::string::npos, saved.find("GuideIds=11\n"));
}

TEST_F(UserCustomDataTest, AGuideOutOfOrderSwitchesTheGuideOff)
{
    loadTables();
    UserCustomData* data = shareUserCustomData();
    EXPECT_FALSE(data->CanTriggerGuideId(12)) << "guide 11 comes first";
    // The question itself has this effect: asking for a guide out of turn turns the whole guide
    // off. The flag is set again below so that the second case starts from the same state.
    EXPECT_FALSE(data->GetNoviceGuideFlag());

    data->SetNoviceGuideFlag(true);
    EXPECT_FALSE(data->CanTriggerGuideId(21)) << "group 1 is not completed";
    EXPECT_FALSE(data->GetNoviceGuideFlag());
    purgeUserCustomData();
    EXPECT_NE(std::string::npos, readSettings().find("ShowGuide=false\n"));
    EXPECT_EQ(std::string::npos, readSettings().find("GroupIds="));
}
