/*
 * Scrambles buffers in place with a one-byte key and, separately, copies one stream to another
 * without scrambling it. The short codeBigData fetches the shared key once and passes it on, so a
 * key change on another thread cannot split a buffer between two keys.
 */
#include "Classes/Support/PackCodec.h"

#include <atomic>
#include <vector>

#ifndef ZEPHRA_SCRAMBLE_BYTE
#error "ZEPHRA_SCRAMBLE_BYTE must come from the build (see Classes/CMakeLists.txt)"
#endif

namespace Zephra {

namespace {
static_assert(ZEPHRA_SCRAMBLE_BYTE >= 0 && ZEPHRA_SCRAMBLE_BYTE <= 255, "the scramble key is one byte");
// Relaxed access is enough: the key is a lone value and no other data is published through it.
std::atomic<std::uint8_t> g_key{static_cast<std::uint8_t>(ZEPHRA_SCRAMBLE_BYTE)};
} // namespace

std::uint8_t PackCodec::getScrambleByte()
{
    return g_key.load(std::memory_order_relaxed);
}

void PackCodec::setScrambleByte(std::uint8_t key)
{
    g_key.store(key, std::memory_order_relaxed);
}

void PackCodec::codeBigData(void* buffer, std::size_t length)
{
    codeBigData(buffer, length, getScrambleByte());
}

void PackCodec::codeBigData(void* buffer, std::size_t length, std::uint8_t key)
{
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    for (std::size_t i = 0; i < length; ++i) {
        // With key 0x0F, 0x41 becomes 0x4E, and a second pass gives 0x41 again.
        bytes[i] ^= key;
    }
}

DataStreamPtr PackCodec::copyDataStream(const DataStreamPtr& dst, const DataStreamPtr& src)
{
    if (!dst || !src) {
        return dst;
    }
    std::vector<unsigned char> chunk(kCopyChunk);
    // Starts at the current position of src; 20000 bytes go over as 16384 and then 3616.
    while (!src->eof()) {
        const std::size_t got = src->read(chunk.data(), chunk.size());
        if (got == 0) {
            break; // a failed read would otherwise spin before eof is ever set
        }
        dst->write(chunk.data(), got);
    }
    return dst;
}

} // namespace Zephra
