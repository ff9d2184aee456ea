#pragma once
// Digest: a 64-bit FNV-1a hash for fingerprints of game state and files
// (battle end states, saves). Not for security: it only tells "the same" from
// "different".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Zephra {

class Digest {
public:
    void addBytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            m_hash ^= bytes[i];
            m_hash *= 0x100000001b3ull;
        }
    }
    void addString(const std::string& text) { addBytes(text.c_str(), text.size() + 1); }
    // Little-endian bytes, so the digest is the same on every machine.
    void addInt(std::int64_t value)
    {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
        addBytes(bytes, sizeof bytes);
    }
    std::uint64_t value() const { return m_hash; }
    // 16 lower-case hex digits.
    std::string hex() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

} // namespace Zephra
