/*
 * Checks the step that brings a table file into memory before CsvReader parses it.
 * CCsvLoaderBase::LoadFile finds the file through FileUtils, undoes the scrambling of packed files
 * listed by UpdateFileManager, and appends a line end. Both forms of LoadFile are used: one hands
 * out a raw buffer, the other returns an owning pointer. The file, update and log managers are
 * shared objects, so the fixture sets them up before each test and destroys them after it.
 */
#include "Classes/Config/CsvLoaderBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "Classes/Config/CsvReader.h"
#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/PackCodec.h"
#include "engine/platform/FileUtils.h"

using namespace Zephra;

namespace {
class CsvLoaderBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Constructing a CsvReaderException writes a log line unless this is off.
        LogManager::shareLogManager()->setExceptionLogging(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(ZEPHRA_TEST_DATA);
        files->setSearchPaths({"game/config"});
    }
    void TearDown() override
    {
        UpdateFileManager::purgeUpdateFileManager();
        engine::FileUtils::destroyInstance();
        LogManager::purgeLogManager();
    }
};
} // namespace

TEST_F(CsvLoaderBaseTest, LoadsTheFileWithALineEndAppended)
{
    unsigned char* data = nullptr;
    unsigned long size = 0;
    CCsvLoaderBase::LoadFile("Tiny.csv", &data, size);
    ASSERT_NE(data, nullptr);
    // The file ends in "2,two" without a line end, and the parser refuses data that does not end
    // in a line feed, so LoadFile adds "\r\n": 19 bytes become 21.
    const std::string expected = "id,name\n1,one\n2,two\r\n";
    ASSERT_EQ(size, expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), expected);

    // The first data row is counted from 1, so 2 skips the header and starts at "1,one"; the
    // NextRow() below then reaches "2,two".
    Vexa::CsvReader reader(2, 2, 1);
    reader.Parse(data, static_cast<long>(size), "Tiny.csv");
    // The caller owns the raw buffer and frees it with delete[]. The reader is used after this, so
    // it must not depend on the buffer once Parse() has returned.
    delete[] data;
    ASSERT_TRUE(reader.NextRow());
    EXPECT_EQ(reader.GetAt<std::string>(1), "two");
    // The base class has no table of its own, so its LoadConfig() reports false.
    EXPECT_FALSE(CCsvLoaderBase().LoadConfig());
}

TEST_F(CsvLoaderBaseTest, MissingFileIsADataError)
{
    unsigned long size = 0;
    try {
        CCsvLoaderBase::LoadFile("Nope.csv", size);
        FAIL() << "not raised";
    } catch (const Vexa::CsvReaderException& e) {
        EXPECT_STREQ(e.what(), "failed to load file");
        EXPECT_EQ(e.getFileName(), "Nope.csv");
        // Nothing has been parsed when the file cannot be read, so the position stays at 0, 0.
        EXPECT_EQ(e.getRow(), 0);
        EXPECT_EQ(e.getColumn(), 0);
    }
}

TEST_F(CsvLoaderBaseTest, PackedTableComesBackUnscrambled)
{
    // The scramble byte is static and outlives this test, so the old value is kept and put back at
    // the end.
    const std::uint8_t oldKey = PackCodec::getScrambleByte();
    PackCodec::setScrambleByte(0x6B);
    const std::string dir = std::string(ZEPHRA_BUILD_DIR) + "/csvloader_packed";
    engine::FileUtils::createDirectories(dir + "/res");
    std::string plain = "h\n7,seven\n";
    std::string stored = plain;
    // Works in place and leaves the length alone, so the stored file has the same 10 bytes as the
    // plain text: 2 for the header line and 8 for "7,seven\n".
    PackCodec::codeBigData(stored.data(), stored.size());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(dir + "/Packed.csv", std::ios::binary) << stored;
    // Both sizes are 10, matching the stored and the plain length.
    std::ofstream(dir + "/res/update.xml")
        << "<Files><File FileName=\"Packed.csv\" UnCompressSize=\"10\" CompressSize=\"10\"/></Files>";
    engine::FileUtils::getInstance()->setResourceRoot(dir);
    engine::FileUtils::getInstance()->setSearchPaths({""});
    // The list is read here, so update.xml and the search paths must be in place first.
    ASSERT_TRUE(UpdateFileManager::shareUpdateFileManager()->init());

    unsigned long size = 0;
    auto data = CCsvLoaderBase::LoadFile("Packed.csv", size);
    // The line end is added even though the text already has one. That leaves an extra blank line,
    // which the parser drops.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), plain + "\r\n");
    PackCodec::setScrambleByte(oldKey);
}
