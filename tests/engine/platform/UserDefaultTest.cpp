/*
 * Runs the key-value settings store against real files in a temporary folder: values persist
 * between instances, damaged files count as empty, unusable keys are refused and a hook follows
 * the writes. A restart is played by building a second store on the same path, so only the file
 * can carry values across. The fixture collects log lines in a vector, which lets a test demand
 * silence or an exact number of complaints.
 */
#include "engine/platform/UserDefault.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TempDir.h"

using engine::UserDefault;
using zephra_test::TempDir;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setConsoleLogEnabled(false);
        // The lambda keeps the fixture's address, so the sink must not outlive this test.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        // Detached first, while the vector it fills still exists.
        engine::setLogSink(nullptr);
        engine::setConsoleLogEnabled(true);
        // Singletons survive from test to test unless destroyed, and one test points them into a
        // folder that is deleted with the fixture.
        UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    TempDir dir;
    // Built from dir, so dir has to stay declared above it.
    std::string file = dir / "defaults.txt";
    std::vector<std::string> logged;
};

} // namespace

TEST_F(UserDefaultTest, ValuesSurviveARestartWithoutFlush)
{
    {
        UserDefault store(file);
        EXPECT_TRUE(store.getBoolForKey("FIRSTUSE", true));
        EXPECT_FALSE(store.getBoolForKey("haveIndirectLevelUp", false));
        EXPECT_EQ(store.getIntegerForKey("volume", 70), 70);
        store.setBoolForKey("FIRSTUSE", false);
        store.setBoolForKey("chuji", true);
        store.setIntegerForKey("volume", -12);
        // Overwrites the -12 with the largest 32-bit int; only this last value may come back.
        store.setIntegerForKey("volume", 2147483647);
    }
    UserDefault restarted(file);
    // The defaults passed for these three keys differ from the stored values, so a lost key cannot
    // pass for a kept one.
    EXPECT_FALSE(restarted.getBoolForKey("FIRSTUSE", true));
    EXPECT_TRUE(restarted.getBoolForKey("chuji", false));
    EXPECT_EQ(restarted.getIntegerForKey("volume", 0), 2147483647);
    // Absent keys keep answering with the caller's default.
    EXPECT_TRUE(restarted.getBoolForKey("ISXINSHOUFIRST", true));
    // Kinds read across: bools as 0/1, ints as non-zero.
    EXPECT_EQ(restarted.getIntegerForKey("chuji", 5), 1);
    EXPECT_TRUE(restarted.getBoolForKey("volume", false));
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    // A file that does not exist yet is a normal first start and logs nothing.
    EXPECT_TRUE(logged.empty());
}

TEST_F(UserDefaultTest, SingletonLivesInTheWritablePath)
{
    // Must come before the first getInstance(), because the store takes its file path from the
    // writable path.
    engine::FileUtils::getInstance()->setWritablePath(dir / "writable");
    UserDefault::getInstance()->setBoolForKey("planeLevelUpOne", false);
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), dir / "writable/UserDefault.txt");
    // Drops the values held in memory, so the next getInstance() has to read them from disk.
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("planeLevelUpOne", true));
}

TEST_F(UserDefaultTest, CorruptFilesAreLoggedAndTreatedAsEmpty)
{
    const char* const contents[] = {
        "",
        "garbage\n",
        "zephra-user-defaults 2\nbool FIRSTUSE false\n",
        "zephra-user-defaults 1\nbool FIRSTUSE maybe\n",
        "zephra-user-defaults 1\nint volume 99999999999\n",
        "zephra-user-defaults 1\nint volume 12abc\n",
        "zephra-user-defaults 1\nint volume\n",
        "zephra-user-defaults 1\nfloat volume 1.5\n",
        "zephra-user-defaults 1\nbool FIRSTUSE false\nbool FIRSTUSE true\n",
        "zephra-user-defaults 1\nbool FIRSTUSE false extra\n",
        "\x7f\x45\x4c\x46\x02\x01\x01\x00\xff\xfe",
    };
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        dir.write("defaults.txt", content);
        logged.clear();
        UserDefault store(file);
        // Some of the files say FIRSTUSE false before or beside their defect. Getting the default
        // true shows that one bad line voids the whole file, not just itself.
        EXPECT_TRUE(store.getBoolForKey("FIRSTUSE", true));
        EXPECT_EQ(store.getIntegerForKey("volume", 7), 7);
        // One line for each bad file, however many lookups follow, and it names the path.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(file), std::string::npos);

        // The next set replaces the bad file with a good one.
        store.setBoolForKey("FIRSTUSE", false);
        logged.clear();
        UserDefault restarted(file);
        EXPECT_FALSE(restarted.getBoolForKey("FIRSTUSE", true));
        EXPECT_TRUE(logged.empty());
    }
}

TEST_F(UserDefaultTest, KeysThatCannotBeStoredAreRefused)
{
    UserDefault store(file);
    store.setBoolForKey("ok", true);
    // Space, newline and tab would break the "kind key value" lines of the file. Each refused set
    // logs once and the lookup after it logs nothing, hence four lines for four keys.
    for (const std::string key : {"", "two words", "line\nbreak", "tab\tkey"}) {
        store.setBoolForKey(key, true);
        EXPECT_FALSE(store.getBoolForKey(key, false)) << key;
    }
    EXPECT_EQ(logged.size(), 4u);
    logged.clear();
    UserDefault restarted(file);
    EXPECT_TRUE(restarted.getBoolForKey("ok", false));
    EXPECT_TRUE(logged.empty()) << "file was damaged by a refused key";
}

TEST_F(UserDefaultTest, TheAfterWriteHookSeesEveryWriteThatChangedTheFile)
{
    int writes = 0;
    // The hook is static and holds a reference to a local counter, so it is cleared before the
    // test returns.
    UserDefault::setAfterWriteHook([&writes] { ++writes; });
    {
        UserDefault store(file);
        store.setBoolForKey("FIRSTUSE", false);
        EXPECT_EQ(1, writes);
        store.setBoolForKey("FIRSTUSE", false);
        EXPECT_EQ(1, writes) << "an unchanged value writes nothing";
        store.setIntegerForKey("volume", 3);
        store.flush();
        // Two sets that changed a value plus the flush, which counts as a write even with nothing
        // new to store.
        EXPECT_EQ(3, writes);
    }
    // A file that cannot be written is not reported as written.
    UserDefault unwritable((dir / "missing-folder") + "/defaults.txt");
    // The parent folder does not exist, so the write fails and the count stays at 3.
    unwritable.setBoolForKey("FIRSTUSE", false);
    EXPECT_EQ(3, writes);
    UserDefault::setAfterWriteHook(nullptr);
}
