/*
 * Converts between bytes and base64 text by way of a 24-bit group that holds three bytes or four
 * sextets. Decoding is a single pass that emits each full group and then settles the unfinished
 * one; encoding fills a short last group with "=".
 */
#include "engine/formats/Base64.h"

#include <cstdint>

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

std::optional<std::vector<unsigned char>> base64Decode(const std::string& text)
{
    std::vector<unsigned char> out;
    // This rounds down, so an unpadded tail can still make the vector grow.
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;   // sextets in the current group
    int padding = 0; // "=" seen so far
    for (char c : text) {
        if (isSpace(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = sextet(c);
        // Once "=" has been seen, only whitespace or more "=" may follow.
        if (value < 0 || padding > 0) {
            return std::nullopt;
        }
        group = group << 6 | std::uint32_t(value);
        if (++count == 4) {
            // Each cast keeps the low 8 bits: "TWFu" yields 77, 97 and 110.
            out.push_back(static_cast<unsigned char>(group >> 16));
            out.push_back(static_cast<unsigned char>(group >> 8));
            out.push_back(static_cast<unsigned char>(group));
            group = 0;
            count = 0;
        }
    }
    // A group of one sextet holds no whole byte; padding must only fill the
    // group it ends.
    if (count == 1 || (padding > 0 && count + padding != 4)) {
        return std::nullopt;
    }
    if (count == 2) {
        // Two sextets carry 12 bits, of which the top 8 are the byte: "QQ" is 16 * 64 + 16 = 1040,
        // and 1040 >> 4 is 65. The low 4 bits are dropped unchecked.
        out.push_back(static_cast<unsigned char>(group >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<unsigned char>(group >> 10));
        out.push_back(static_cast<unsigned char>(group >> 2));
    }
    return out;
}

std::string base64Encode(const unsigned char* data, std::size_t size)
{
    std::string out;
    // Rounded up to whole groups: 4 bytes reserve 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const std::size_t left = size - i;
        std::uint32_t group = std::uint32_t(data[i]) << 16;
        if (left > 1) group |= std::uint32_t(data[i + 1]) << 8;
        if (left > 2) group |= data[i + 2];
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        // One leftover byte gives two characters and "==", two give three and "=".
        out += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

} // namespace engine
