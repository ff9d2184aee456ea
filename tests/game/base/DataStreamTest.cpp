/*
 * Checks reading, seeking, writing and closing on memory, file and unscrambling streams, mostly by
 * comparing returned counts with the position afterwards. The line tests run the same calls over a
 * memory stream and a temporary file, so both must treat delimiters, limits and the end of data
 * alike. The codec tests scramble a buffer, read it back through the wrapping stream and compare
 * it with the plain bytes. They share one process-wide scramble byte, which has to stay the same
 * between scrambling and reading.
 */
#include "Classes/Support/DataStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

#include "Classes/Support/EncodeDataStream.h"
#include "Classes/Support/FileHandleDataStream.h"
#include "Classes/Support/MemoryDataStream.h"
#include "Classes/Support/PackCodec.h"

using namespace Zephra;

namespace {

// A temporary file holding `bytes`, read through the base class line helpers.
std::shared_ptr<FileHandleDataStream> fileStream(const std::string& bytes)
{
    std::FILE* f = std::tmpfile();
    // The same handle is written and then read, and C stdio requires a flush or a reposition
    // between the two. Nothing here rewinds it, yet the tests expect the first read to start at
    // byte 0.
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    return std::make_shared<FileHandleDataStream>("tmp", f, DataStream::READ);
}

// Takes a reference because the stream works directly on the string's buffer: the string must
// outlive the stream and not be resized meanwhile. The flags mean the buffer is not freed on close
// and is read-only.
std::shared_ptr<MemoryDataStream> memoryStream(std::string& bytes)
{
    return std::make_shared<MemoryDataStream>(bytes.data(), bytes.size(), false, true);
}

// Sets the global scramble byte for one scope and puts the old one back, even when a failed
// assertion leaves the test early.
class KeyGuard {
public:
    explicit KeyGuard(std::uint8_t key) : m_old(PackCodec::getScrambleByte()) { PackCodec::setScrambleByte(key); }
    ~KeyGuard() { PackCodec::setScrambleByte(m_old); }

private:
    std::uint8_t m_old;
};

} // namespace

TEST(DataStreamTest, ReadLineStopsAtDelimiterAndDropsCarriageReturn)
{
    std::string bytes = "ab\r\ncd";
    std::vector<DataStreamPtr> streams = {memoryStream(bytes), fileStream(bytes)};
    for (const DataStreamPtr& s : streams) {
        char buffer[16];
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(s->readLine(buffer, 10, "\n"), 2u);
        EXPECT_STREQ(buffer, "ab");
        // Four bytes are consumed for a result of two: the carriage return and the delimiter are
        // passed over but not counted.
        EXPECT_EQ(s->tell(), 4u);
        EXPECT_EQ(s->readLine(nullptr, 10, "\n"), 2u); // counts only
        EXPECT_EQ(s->readLine(buffer, 10, "\n"), 0u);
    }
    // The limit stops a line; the rest stays in the stream.
    for (const DataStreamPtr& s : {DataStreamPtr(memoryStream(bytes)), DataStreamPtr(fileStream(bytes))}) {
        // The limit leaves out the terminating zero, so a limit of 3 needs all four bytes.
        char buffer[4];
        EXPECT_EQ(s->readLine(buffer, 1, "\n"), 1u);
        EXPECT_STREQ(buffer, "a");
        EXPECT_EQ(s->readLine(buffer, 3, "\n"), 1u);
        EXPECT_STREQ(buffer, "b");
    }
}

TEST(DataStreamTest, LinesAcrossChunks)
{
    std::string bytes = std::string(300, 'x') + "\r\n  short \t\n" + std::string(130, 'y') + ";tail";
    std::vector<DataStreamPtr> streams = {memoryStream(bytes), fileStream(bytes)};
    for (const DataStreamPtr& s : streams) {
        EXPECT_EQ(s->getLine(false), std::string(300, 'x'));
        EXPECT_EQ(s->getLine(true), "short");
        // Unlike readLine, skipLine counts the delimiter: 130 letters plus the semicolon.
        EXPECT_EQ(s->skipLine(";"), 131u);
        EXPECT_EQ(s->getLine(false), "tail");
        // A file may report its end only after a read has failed, so either sign is accepted.
        EXPECT_TRUE(s->eof() || s->read(bytes.data(), 1) == 0);
        // The position is at the end here, so getAsString has to start again from the first byte.
        EXPECT_EQ(s->getAsString(), bytes);
    }
}

TEST(DataStreamTest, MemoryStreamStaysInsideItsData)
{
    std::string bytes = "0123456789";
    MemoryDataStream s(bytes.data(), bytes.size(), false, false);
    char out[16] = {};
    s.seek(8);
    EXPECT_EQ(s.read(out, 10), 2u);
    EXPECT_EQ(s.read(out, 10), 0u);
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.tell(), 10u);

    s.seek(1000);
    EXPECT_EQ(s.tell(), 10u);
    s.skip(-1000);
    EXPECT_EQ(s.tell(), 0u);
    s.skip(4);
    s.skip(1000);
    EXPECT_EQ(s.tell(), 10u);
    s.skip(-3);
    EXPECT_EQ(s.read(out, 1), 1u);
    EXPECT_EQ(out[0], '7');
    // Offsets near the ends of long must clamp, not overflow.
    s.seek(1);
    // Starting at 1 matters: 1 + LONG_MAX overflows, while 0 + LONG_MAX would not.
    s.skip(LONG_MAX);
    EXPECT_EQ(s.tell(), 10u);
    // LONG_MIN has no positive counterpart, so code that negates the offset would overflow.
    s.skip(LONG_MIN);
    EXPECT_EQ(s.tell(), 0u);

    s.seek(7);
    // Only 10 - 7 = 3 bytes fit, and they land in the caller's string itself.
    EXPECT_EQ(s.write("abcdef", 6), 3u); // never past the end
    EXPECT_EQ(bytes, "0123456abc");

    MemoryDataStream readOnly(bytes.data(), bytes.size(), false, true);
    EXPECT_FALSE(readOnly.isWriteable());
    EXPECT_EQ(readOnly.write("zz", 2), 0u);
    EXPECT_EQ(bytes, "0123456abc");

    MemoryDataStream skipper(bytes.data(), bytes.size());
    EXPECT_EQ(skipper.skipLine("5"), 6u);
    EXPECT_EQ(skipper.tell(), 6u);
}

TEST(DataStreamTest, AllocatedStreamFreesOnClose)
{
    MemoryDataStream owned("buf", 8, true, false);
    EXPECT_EQ(owned.size(), 8u);
    EXPECT_EQ(owned.getName(), "buf");
    ASSERT_NE(owned.getPtr(), nullptr);
    EXPECT_EQ(owned.getPtr()[7], 0);
    owned.close();
    EXPECT_EQ(owned.getPtr(), nullptr);
    char c;
    EXPECT_EQ(owned.read(&c, 1), 0u);
    // A second close must be harmless, with no second free of the buffer.
    owned.close();

    unsigned char* kept = nullptr;
    {
        // With freeing turned off, the buffer outlives its stream and the caller has to release it
        // with delete[].
        MemoryDataStream handOver(4, false);
        kept = handOver.getPtr();
    }
    kept[0] = 1; // still ours
    delete[] kept;
}

TEST(DataStreamTest, GetAsStringWithUnknownSizeReadsEverything)
{
    std::FILE* f = std::tmpfile();
    FileHandleDataStream s(f, DataStream::READ | DataStream::WRITE);
    EXPECT_EQ(s.size(), 0u);
    std::string payload(10000, 'q');
    // A newline in the middle shows that the whole content is returned, not just the first line.
    payload[5000] = '\n';
    EXPECT_EQ(s.write(payload.data(), payload.size()), payload.size());
    std::fflush(f);
    EXPECT_EQ(s.getAsString(), payload);

    FileHandleDataStream readOnly(std::tmpfile(), DataStream::READ);
    EXPECT_EQ(readOnly.write("x", 1), 0u);
}

TEST(PackCodecTest, ScrambleIsItsOwnInverse)
{
    KeyGuard key(0xA7);
    std::vector<unsigned char> data(256);
    std::iota(data.begin(), data.end(), 0);
    const std::vector<unsigned char> original = data;
    PackCodec::codeBigData(data.data(), data.size());
    EXPECT_NE(data, original);
    // Each byte is XORed with the key: 0 becomes 0xA7, and 0xA7 becomes 0.
    EXPECT_EQ(data[0], 0xA7);
    EXPECT_EQ(data[0xA7], 0);
    PackCodec::codeBigData(data.data(), data.size());
    EXPECT_EQ(data, original);
}

TEST(PackCodecTest, EncodeStreamUnscramblesReadsAndScramblesWrites)
{
    KeyGuard key(0x3C);
    // Larger than two copy chunks, so the loop runs three times.
    std::vector<unsigned char> plain(40000);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<unsigned char>(i * 7);
    }
    std::vector<unsigned char> stored = plain;
    PackCodec::codeBigData(stored.data(), stored.size());

    auto encoded = std::make_shared<EncodeDataStream>(
        std::make_shared<MemoryDataStream>("s", stored.data(), stored.size(), false, true));
    EXPECT_EQ(encoded->getName(), "s");
    EXPECT_EQ(encoded->size(), stored.size());
    // The ten spare bytes hold a marker, so a copy running past the 40000 source bytes would show.
    std::vector<unsigned char> out(plain.size() + 10, 0xEE);
    auto target = std::make_shared<MemoryDataStream>(out.data(), out.size());
    EXPECT_EQ(PackCodec::copyDataStream(target, encoded), target);
    EXPECT_EQ(target->tell(), plain.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin()));
    EXPECT_EQ(out[plain.size()], 0xEE);

    std::vector<unsigned char> sink(4, 0);
    EncodeDataStream writer(std::make_shared<MemoryDataStream>(sink.data(), sink.size()));
    EXPECT_EQ(writer.write("\x01\x02", 2), 2u);
    // Writes are scrambled on the way down, so the sink holds 0x3D and 0x3E.
    EXPECT_EQ(sink[0], 0x01 ^ 0x3C);
    EXPECT_EQ(sink[1], 0x02 ^ 0x3C);
    writer.close();
    EXPECT_TRUE(writer.eof());
    EXPECT_EQ(writer.read(sink.data(), 1), 0u);
}
