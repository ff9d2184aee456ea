/*
 * Works out how long a sound lasts by walking its container structure. The Ogg Vorbis reader is
 * tried first and the WAVE reader second; each checks its own signature and gives no value when
 * the bytes do not fit. Sizes found in the data are compared with the bytes that remain before
 * they are followed, so damaged or cut-off input ends the walk.
 */
#include "engine/audio/SoundDuration.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint32_t readLe32(const unsigned char* p)
{
    // Each byte is widened to unsigned 32 bits before shifting, so a high top byte does not land
    // in a sign bit. The bytes 44 AC 00 00 (hex) give 44100.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t readLe64(const unsigned char* p)
{
    return std::uint64_t(readLe32(p)) | std::uint64_t(readLe32(p + 4)) << 32;
}

constexpr std::size_t kOggHeaderSize = 27;

// Size of the Ogg page at offset, header included, or 0 when it is not a
// whole page.
std::size_t oggPageSize(const unsigned char* data, std::size_t size, std::size_t offset)
{
    // The offset must not exceed size, or the unsigned subtraction would wrap.
    if (size - offset < kOggHeaderSize || std::memcmp(data + offset, "OggS", 4) != 0 ||
        data[offset + 4] != 0) {
        return 0;
    }
    const std::size_t segments = data[offset + 26];
    if (size - offset - kOggHeaderSize < segments) {
        return 0;
    }
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        body += data[offset + kOggHeaderSize + i];
    }
    // A page with one segment of 30 bytes takes 27 + 1 + 30 = 58 bytes.
    const std::size_t total = kOggHeaderSize + segments + body;
    return total <= size - offset ? total : 0;
}

std::optional<double> oggVorbisDuration(const unsigned char* data, std::size_t size)
{
    const std::size_t first = oggPageSize(data, size, 0);
    if (first == 0) {
        return std::nullopt;
    }
    // The identification packet opens the first page: type 1, "vorbis",
    // version (4), channels (1), sample rate (4).
    const std::size_t packet = kOggHeaderSize + data[26];
    // The 16 bytes cover the fields up to and including the sample rate, which starts 12 bytes
    // into the packet.
    if (first - packet < 16 || data[packet] != 1 || std::memcmp(data + packet + 1, "vorbis", 6) != 0) {
        return std::nullopt;
    }
    const std::uint32_t rate = readLe32(data + packet + 12);
    if (rate == 0) {
        return std::nullopt;
    }
    // Walk the pages forward (a backward scan could be fooled by "OggS"
    // inside audio data) and keep the last finished granule position.
    std::optional<std::uint64_t> granule;
    std::size_t offset = 0;
    while (offset < size) {
        const std::size_t page = oggPageSize(data, size, offset);
        if (page == 0) {
            break;
        }
        const std::uint64_t g = readLe64(data + offset + 6);
        // All bits set means that no packet ends on this page, so it carries no position.
        if (g != ~std::uint64_t(0)) {
            granule = g;
        }
        offset += page;
    }
    if (!granule) {
        return std::nullopt;
    }
    // The granule position counts samples: 88200 at a rate of 44100 gives 2 seconds.
    return double(*granule) / double(rate);
}

std::optional<double> waveDuration(const unsigned char* data, std::size_t size)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    std::size_t offset = 12;
    while (size - offset >= 8) {
        const std::uint32_t chunkSize = readLe32(data + offset + 4);
        const unsigned char* body = data + offset + 8;
        const std::size_t available = size - offset - 8;
        if (std::memcmp(data + offset, "fmt ", 4) == 0 && chunkSize >= 16 && available >= 16) {
            byteRate = readLe32(body + 8);
        } else if (std::memcmp(data + offset, "data", 4) == 0) {
            // The byte rate comes from the format chunk, so a data chunk that precedes it cannot
            // be timed.
            if (byteRate == 0) {
                return std::nullopt;
            }
            // A truncated file plays what it holds.
            const std::size_t bytes = chunkSize < available ? chunkSize : available;
            return double(bytes) / double(byteRate);
        }
        if (chunkSize > available) {
            return std::nullopt;
        }
        // Chunks are padded to an even length: a 5-byte body moves the offset by 8 + 5 + 1 = 14.
        offset += 8 + chunkSize + (chunkSize & 1u);
        // The padding byte may be absent at the end of the file, and an offset past size would
        // make the loop's subtraction wrap.
        if (offset > size) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<double> soundDurationSeconds(const unsigned char* data, std::size_t size)
{
    if (data == nullptr) {
        return std::nullopt;
    }
    if (auto ogg = oggVorbisDuration(data, size)) {
        return ogg;
    }
    return waveDuration(data, size);
}

} // namespace engine
