#pragma once
// The resource scramble: every byte XORed with one byte, so the same call
// scrambles and unscrambles. The byte is a build setting (CMake cache
// variable ZEPHRA_SCRAMBLE_BYTE, shared with the resource packer) so that no
// key sits in the code; tests set their own with setScrambleByte.
#include <cstddef>
#include <cstdint>

#include "Classes/Support/DataStream.h"

namespace Zephra {

class PackCodec {
public:
    static constexpr std::size_t kCopyChunk = 16384;

    // The build's byte unless replaced.
    static std::uint8_t getScrambleByte();
    static void setScrambleByte(std::uint8_t key);

    static void codeBigData(void* buffer, std::size_t length);
    static void codeBigData(void* buffer, std::size_t length, std::uint8_t key);

    // Reads src in 16384-byte chunks until it reports its end (or reads
    // nothing more) and writes each chunk to dst; returns dst.
    static DataStreamPtr copyDataStream(const DataStreamPtr& dst, const DataStreamPtr& src);
};

} // namespace Zephra
