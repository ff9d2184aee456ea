/*
 * Checks how DisplayParse::Parse fills a Display record from a ConfigFile. Text goes through
 * ConfigFile first, so separators and trimming are settled before the values are converted. A
 * missing key takes its default, a colour with too few fields becomes white, and a number that
 * cannot be read becomes 0 instead of the default. Missing colours are also reported as warnings
 * in the shared log, which the first test counts through a listener.
 */
#include "Classes/Config/DisplayParse.h"

#include <gtest/gtest.h>

#include "Classes/Support/LogManager.h"

using namespace Zephra;

namespace {
Display parseDisplay(const std::string& text)
{
    ConfigFile file;
    // Same separators and trimming as in the ConfigFile tests, so the samples may use tab, colon
    // or equals sign.
    file.loadFromMemory(text.data(), text.size(), "\t:=", true);
    Display display;
    DisplayParse::Parse(file, display);
    return display;
}

// The last argument labels a failure, since several colours are checked through the same lines.
void expectColor(const DisplayColor& c, float r, float g, float b, const char* what)
{
    EXPECT_FLOAT_EQ(c.r, r) << what;
    EXPECT_FLOAT_EQ(c.g, g) << what;
    EXPECT_FLOAT_EQ(c.b, b) << what;
}

struct Warnings : LogListener {
    std::vector<std::string> lines;
    void messageLogged(const std::string& m, LogMessageLevel level, bool, const std::string&) override
    {
        // Messages of other levels are ignored so that they cannot upset the count.
        if (level == LML_WARNING) {
            lines.push_back(m);
        }
    }
};
} // namespace

TEST(DisplayParseTest, EmptyFileGivesDefaultsAndWhiteColours)
{
    Warnings warnings;
    Log* log = LogManager::shareLogManager()->createLog("display", true, false, true);
    log->addListener(&warnings);

    Display d;
    // Old values are put in first to show that Parse() overwrites them with defaults and does not
    // leave them when the keys are missing.
    d.BulletPicture = "stale";
    d.EnemyHurtColor = DisplayColor{1, 2, 3};
    DisplayParse::Parse(ConfigFile(), d);
    EXPECT_FLOAT_EQ(d.EnemyColorFadeTime, 1.0f);
    EXPECT_FLOAT_EQ(d.PlayerColorFadeTime, 1.0f);
    EXPECT_FLOAT_EQ(d.EnemyHpCritical, 0.2f);
    EXPECT_FLOAT_EQ(d.EnemyHpCriticalSparkTime, 1.0f);
    EXPECT_FALSE(d.ShowCollision);
    EXPECT_EQ(d.Stand, 1);
    EXPECT_EQ(d.Welter, 2);
    EXPECT_EQ(d.LeftSlide, 3);
    EXPECT_EQ(d.RightSlide, 4);
    EXPECT_EQ(d.DropItemAccelerate, 1500);
    EXPECT_EQ(d.DropItemDistance, 300);
    EXPECT_FALSE(d.DebugData);
    EXPECT_EQ(d.BulletPicture, "zidan.png");
    EXPECT_EQ(d.DropItemPicture, "Drop_wupin.png");
    EXPECT_FLOAT_EQ(d.ScanBombTime, 1.0f);
    EXPECT_FLOAT_EQ(d.SupperBulletDuration, 5.0f);
    EXPECT_EQ(d.LogDetail, 0);
    EXPECT_EQ(d.LineBombCollisionWidth, 120);
    EXPECT_EQ(d.ChallengeCost, 1000);
    EXPECT_FLOAT_EQ(d.IterationInterval, 0.017f);
    expectColor(d.EnemyHurtColor, 255, 255, 255, "enemy");
    expectColor(d.PlayerHurtColor, 255, 255, 255, "player");
    expectColor(d.EnemyHpCriticalColor, 255, 255, 255, "critical");
    // One warning for each of the three missing colours; the other missing keys take their
    // defaults without one.
    EXPECT_EQ(warnings.lines.size(), 3u);
    // Runs while the listener still exists, so the log never holds a pointer to a destroyed
    // object.
    LogManager::purgeLogManager();
}

TEST(DisplayParseTest, GivenValuesOverrideDefaults)
{
    const Display d = parseDisplay(
        "[General]\n"
        "EnemyHurtColor = 255,0,0\n"
        "PlayerHurtColor: 10,20,30,40\n"
        "EnemyHpCriticalColor = 1,,2,3\n"
        "EnemyColorFadeTime = 0.25\n"
        "EnemyHpCritical = 35.9\n"
        "ShowCollision = true\n"
        "DebugData = Yes\n"
        "Welter = 12\n"
        "DropItemDistance\t450\n"
        "BulletPicture = shots.png\n"
        "SupperBulletDuration = 8\n"
        "LogDetail = 3\n"
        "ChallengeCost = 5\n"
        "DropItemAccelerate = fast\n"
        "[Logic]\n"
        "IterationInterval = 0\n");
    expectColor(d.EnemyHurtColor, 255, 0, 0, "enemy");
    expectColor(d.PlayerHurtColor, 10, 20, 30, "four fields use the first three");
    // "1,,2,3" splits into 1, 2 and 3. If the empty piece were kept, the colour would start with
    // 1, 0, 2.
    expectColor(d.EnemyHpCriticalColor, 1, 2, 3, "empty fields are dropped by the split");
    EXPECT_FLOAT_EQ(d.EnemyColorFadeTime, 0.25f);
    // The file gives a percentage: 35.9 is cut to the whole number 35 and divided by 100, which
    // gives 0.35.
    EXPECT_FLOAT_EQ(d.EnemyHpCritical, 0.35f);
    // Flags accept more than one spelling, here "true" and "Yes".
    EXPECT_TRUE(d.ShowCollision);
    EXPECT_TRUE(d.DebugData);
    EXPECT_EQ(d.Welter, 12);
    EXPECT_EQ(d.DropItemDistance, 450);
    EXPECT_EQ(d.BulletPicture, "shots.png");
    EXPECT_FLOAT_EQ(d.SupperBulletDuration, 8.0f);
    EXPECT_EQ(d.LogDetail, 3);
    EXPECT_EQ(d.ChallengeCost, 1000); // only read from [Logic]
    EXPECT_EQ(d.DropItemAccelerate, 0); // unconvertible: the converter's 0
    // A given 0 is kept; the default 0.017 is for a missing key.
    EXPECT_FLOAT_EQ(d.IterationInterval, 0.0f);
}

TEST(DisplayParseTest, ShortColourAndUnclearFlagFallBack)
{
    const Display d = parseDisplay("[General]\nEnemyHurtColor = 9,9\nDebugData = maybe\nEnemyHpCritical = x\n");
    expectColor(d.EnemyHurtColor, 255, 255, 255, "two fields");
    // "maybe" is not a known flag word, so the default false applies.
    EXPECT_FALSE(d.DebugData);
    // "x" converts to 0, and 0 / 100 is 0. The default 0.2 is not used because the key is present.
    EXPECT_FLOAT_EQ(d.EnemyHpCritical, 0.0f);
}
