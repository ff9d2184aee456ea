/*
 * Checks how the update file manager loads res/update.xml, registers itself as the file listener
 * and unscrambles listed files as they are read. Each test writes its own files to disk, calls
 * init() and then reads back through FileUtils, so the whole path from list to bytes is exercised.
 * The scramble byte, the file utilities and the manager are process-wide, so the fixture sets them
 * up and undoes them around each test.
 */
#include "Classes/ResourcePacker/UpdateFileManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Config/Exception.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/PackCodec.h"
#include "engine/platform/FileUtils.h"

using namespace Zephra;

namespace {

class UpdateFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The byte is shared by the whole process, so the old value is kept for TearDown to put
        // back.
        m_oldKey = PackCodec::getScrambleByte();
        // Set before a test writes its files: the bytes must be scrambled and read back under the
        // same value.
        PackCodec::setScrambleByte(0x91);
        LogManager::shareLogManager()->setExceptionLogging(false);
        // The test's name is part of the path, so tests do not see each other's update.xml.
        m_dir = std::string(ZEPHRA_BUILD_DIR) + "/updatefiles_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        engine::FileUtils::createDirectories(m_dir + "/res");
        engine::FileUtils::createDirectories(m_dir + "/img");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_dir);
        files->setSearchPaths({""});
    }
    void TearDown() override
    {
        // The manager goes first, because init() registers it as the listener of the FileUtils
        // instance destroyed next.
        UpdateFileManager::purgeUpdateFileManager();
        engine::FileUtils::destroyInstance();
        LogManager::purgeLogManager();
        PackCodec::setScrambleByte(m_oldKey);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test reads them.
        std::ofstream(m_dir + "/" + name, std::ios::binary) << bytes;
    }
    static std::string scrambled(std::string bytes)
    {
        // Works in place on the by-value copy, which leaves the caller's text untouched.
        PackCodec::codeBigData(bytes.data(), bytes.size());
        return bytes;
    }
    static std::string read(const std::string& name)
    {
        // Reads through FileUtils rather than a plain stream, so that the registered listener gets
        // to process the bytes.
        const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(name);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string m_dir;
    std::uint8_t m_oldKey = 0;
};

} // namespace

TEST_F(UpdateFileManagerTest, ListedFilesAreUnscrambledWhenRead)
{
    // Two File elements count; the text inside one and the Other element are ignored.
    write("res/update.xml",
          "<?xml version=\"1.0\"?>\n<Files>\n"
          "  <File FileName=\"a.png\" UnCompressSize=\"1000\" CompressSize=\"400\"/>\n"
          "  <File FileName=\"p.txt\" UnCompressSize=\"5\" CompressSize=\"5\">ignored</File>\n"
          "  <Other FileName=\"x\"/>\n"
          "</Files>\n");
    write("img/p.txt", scrambled("hello"));
    write("raw.txt", scrambled("looks packed"));

    UpdateFileManager* manager = UpdateFileManager::shareUpdateFileManager();
    ASSERT_TRUE(manager->init());
    EXPECT_EQ(manager->getFileCount(), 2u);
    EXPECT_EQ(engine::FileUtils::getInstance()->getFileListener(), manager);

    // Starts at -1 so that both writes show: 1000 for the hit, then 0 for the miss.
    int size = -1;
    EXPECT_TRUE(manager->isFileCompress("a.png", &size));
    EXPECT_EQ(size, 1000);
    EXPECT_FALSE(manager->isFileCompress("b.png", &size));
    EXPECT_EQ(size, 0);

    EXPECT_EQ(read("img/p.txt"), "hello"); // looked up by base name
    EXPECT_EQ(read("raw.txt"), scrambled("looks packed")); // not listed: as stored

    // After this the list no longer answers, and the same img/p.txt comes back scrambled.
    manager->unInit();
    EXPECT_EQ(engine::FileUtils::getInstance()->getFileListener(), nullptr);
    EXPECT_FALSE(manager->isFileCompress("a.png", &size));
    EXPECT_EQ(read("img/p.txt"), scrambled("hello"));
}

TEST_F(UpdateFileManagerTest, SizeMismatchKeepsTheBytesActuallyRead)
{
    // The list promises 64 bytes but the file holds three; the result must not be padded to 64.
    write("res/update.xml", "<Files><File FileName=\"short.bin\" UnCompressSize=\"64\"/></Files>");
    write("short.bin", scrambled("abc"));
    ASSERT_TRUE(UpdateFileManager::shareUpdateFileManager()->init());
    EXPECT_EQ(read("short.bin"), "abc");
}

TEST_F(UpdateFileManagerTest, MissingOrBrokenListRegistersNothing)
{
    UpdateFileManager* manager = UpdateFileManager::shareUpdateFileManager();
    // No list has been written yet, so this is the missing-file case; the cut-off XML below is the
    // broken one.
    EXPECT_FALSE(manager->init());
    write("res/update.xml", "<Files><File FileName=\"a\"");
    EXPECT_FALSE(manager->init());
    EXPECT_EQ(engine::FileUtils::getInstance()->getFileListener(), nullptr);
    int size = 7;
    // Name "a" was readable before the XML broke off, yet it must not remain as an entry.
    EXPECT_FALSE(manager->isFileCompress("a", &size));
    EXPECT_EQ(size, 0);
}

TEST_F(UpdateFileManagerTest, DuplicateInListStopsTheParseWithTheException)
{
    write("res/update.xml",
          "<Files><File FileName=\"d.png\" UnCompressSize=\"1\"/>"
          "<File FileName=\"d.png\" UnCompressSize=\"2\"/><File FileName=\"late.png\"/></Files>");
    UpdateFileManager* manager = UpdateFileManager::shareUpdateFileManager();
    try {
        manager->init();
        FAIL() << "not raised";
    } catch (const InvalidParametersException& e) {
        EXPECT_EQ(e.getDescription(), "资源(d.png)重复添加");
        EXPECT_EQ(e.getSource(), "UpdateFileManager::addUpdateFile");
    }
    // The first d.png was valid but is gone as well, so a failed load leaves no partial list.
    EXPECT_EQ(manager->getFileCount(), 0u);
    EXPECT_EQ(engine::FileUtils::getInstance()->getFileListener(), nullptr);
}

TEST_F(UpdateFileManagerTest, AddAndRemoveEntries)
{
    // A local instance is enough here, since entries can be added by hand without init() or a list
    // file.
    UpdateFileManager manager;
    // The second number is the size reported back, hence the 9 below.
    manager.addUpdateFile("k.png", FileInfo{3, 9});
    unsigned long size = 0;
    EXPECT_TRUE(manager.isFileCompress(std::string("k.png"), &size));
    EXPECT_EQ(size, 9u);
    EXPECT_THROW(manager.addUpdateFile("k.png", FileInfo{}), InvalidParametersException);
    // Succeeds because the rejected duplicate left the first entry in place.
    manager.removeUpdateFile("k.png");
    try {
        manager.removeUpdateFile("k.png");
        FAIL() << "not raised";
    } catch (const InvalidParametersException& e) {
        EXPECT_EQ(e.getDescription(), "资源(k.png)找不到，移除失败");
        EXPECT_EQ(e.getSource(), "UpdateFileManager::removeUpdateFile");
    }
}
