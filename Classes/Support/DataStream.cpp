/*
 * Implements the line and whole-content helpers of the stream base on top of the virtual read,
 * skip and seek. The line helpers read a chunk ahead, look for a delimiter and step back over what
 * they read too far, so the next call starts right after it. A read of 0 bytes ends each loop.
 */
#include "Classes/Support/DataStream.h"

#include <cstring>

#include "Classes/Support/StringUtil.h"

namespace Zephra {

namespace {
constexpr std::size_t kChunk = 127;

std::size_t findDelimiter(const char* data, std::size_t count, const std::string& delimiters)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (delimiters.find(data[i]) != std::string::npos) {
            return i;
        }
    }
    // A result equal to count means no delimiter was found.
    return count;
}
} // namespace

std::size_t DataStream::write(const void*, std::size_t)
{
    return 0;
}

std::size_t DataStream::readLine(char* buffer, std::size_t maxCount, const std::string& delimiters)
{
    const bool trimCR = delimiters.find('\n') != std::string::npos;
    char chunk[kChunk + 1];
    std::size_t total = 0;
    char last = 0;
    std::size_t want = maxCount < kChunk ? maxCount : kChunk;
    std::size_t got = 0;
    while (want > 0 && (got = read(chunk, want)) != 0) {
        const std::size_t pos = findDelimiter(chunk, got, delimiters);
        if (buffer != nullptr) {
            std::memcpy(buffer + total, chunk, pos);
        }
        total += pos;
        // Remembered across chunks, because a carriage return can end one chunk and its line feed
        // start the next, where pos is 0.
        if (pos > 0) {
            last = chunk[pos - 1];
        }
        if (pos < got) {
            // The count is zero or negative. For "ab\ncd" read whole, pos is 2 and got is 5, so
            // the stream moves back 2 bytes, to "c".
            skip(static_cast<long>(pos + 1) - static_cast<long>(got));
            if (trimCR && total > 0 && last == '\r') {
                --total;
            }
            break;
        }
        // Once maxCount characters are stored, want becomes 0 and the loop ends without consuming
        // a delimiter; the next call goes on within the same line.
        want = maxCount - total < kChunk ? maxCount - total : kChunk;
    }
    if (buffer != nullptr) {
        buffer[total] = '\0';
    }
    return total;
}

std::string DataStream::getLine(bool trimAfter)
{
    std::string line;
    char chunk[kChunk];
    std::size_t got = 0;
    while ((got = read(chunk, kChunk)) != 0) {
        const void* lf = std::memchr(chunk, '\n', got);
        if (lf != nullptr) {
            const std::size_t pos = static_cast<std::size_t>(static_cast<const char*>(lf) - chunk);
            skip(static_cast<long>(pos + 1) - static_cast<long>(got));
            line.append(chunk, pos);
            break;
        }
        line.append(chunk, got);
    }
    // Done on the joined line, so chunk borders do not matter; a last line without a line feed
    // loses its carriage return too.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (trimAfter) {
        StringUtil::trim(line);
    }
    // An empty result may be an empty line or the end of the stream.
    return line;
}

std::string DataStream::getAsString()
{
    seek(0);
    // The size only sets the chunk length; reading goes on until nothing comes, so an unknown size
    // works too.
    const std::size_t chunkSize = m_size > 0 ? m_size : 4096;
    std::string all;
    std::unique_ptr<char[]> chunk(new char[chunkSize]);
    std::size_t got = 0;
    while ((got = read(chunk.get(), chunkSize)) != 0) {
        all.append(chunk.get(), got);
    }
    return all;
}

std::size_t DataStream::skipLine(const std::string& delimiters)
{
    char chunk[kChunk];
    std::size_t total = 0;
    std::size_t got = 0;
    while ((got = read(chunk, kChunk)) != 0) {
        const std::size_t pos = findDelimiter(chunk, got, delimiters);
        if (pos < got) {
            skip(static_cast<long>(pos + 1) - static_cast<long>(got));
            // Counts the delimiter: "ab\ncd" gives 3.
            total += pos + 1;
            break;
        }
        total += got;
    }
    return total;
}

} // namespace Zephra
