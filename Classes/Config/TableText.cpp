/*
 * Turns the text of one table cell into numbers. Each parser first cuts the text with
 * splitSkipEmpty, then reads the pieces as integers or as reals cut to integers, and the range
 * parsers finish by ordering the two ends. Nothing here keeps state, so the functions can be
 * called in any order.
 */
#include "Classes/Config/TableText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Zephra {

std::vector<std::string> splitSkipEmpty(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    // The last piece has no separator after it, so end becomes the text size and start moves one
    // past it, which ends the loop. "a++b" gives "a" and "b", because the piece between the two
    // separators has no length.
    while (start <= text.size()) {
        std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.emplace_back(text, start, end - start);
        start = end + 1;
    }
    return pieces;
}

int leadingInt(const std::string& text)
{
    // Text after the digits is ignored, so "12abc" gives 12.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

double leadingReal(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

int truncateToInt(double value)
{
    // Out-of-range reals (and NaN) would be undefined behaviour in a plain cast.
    if (!(value > -2147483648.0)) return value != value ? 0 : INT_MIN;
    // The limit is one above INT_MAX, so 2147483647.5 still passes and is cut to INT_MAX by the
    // cast.
    if (!(value < 2147483648.0)) return INT_MAX;
    return static_cast<int>(value);
}

namespace {
IntRange orderedRange(const std::vector<int>& values)
{
    IntRange range;
    if (values.empty()) return range;
    const int a = values[0];
    // "20" gives 20..20 and "40~20" gives 20..40; values after the second are ignored.
    const int b = values.size() > 1 ? values[1] : a;
    range.min = std::min(a, b);
    range.max = std::max(a, b);
    return range;
}
} // namespace

IntRange parseIntRange(const std::string& text)
{
    std::vector<int> values;
    for (const std::string& piece : splitSkipEmpty(text, '~')) values.push_back(leadingInt(piece));
    return orderedRange(values);
}

IntRange parseRealRange(const std::string& text)
{
    std::vector<int> values;
    for (const std::string& piece : splitSkipEmpty(text, '~')) {
        // Each end is cut before the two are compared, so "3.9~1.2" gives 1..3.
        values.push_back(truncateToInt(leadingReal(piece)));
    }
    return orderedRange(values);
}

engine::Vec2 parseIntPoint(const std::string& text, char separator, bool cutAtBang)
{
    std::string body = text;
    // Without a '!' find returns npos, and substr then keeps the whole text.
    if (cutAtBang) body = body.substr(0, body.find('!'));
    const std::vector<std::string> pieces = splitSkipEmpty(body, separator);
    engine::Vec2 point;
    if (!pieces.empty()) point.x = static_cast<float>(leadingInt(pieces[0]));
    if (pieces.size() > 1) point.y = static_cast<float>(leadingInt(pieces[1]));
    return point;
}

std::vector<int> splitRealsToInts(const std::string& text, char separator)
{
    std::vector<int> values;
    for (const std::string& piece : splitSkipEmpty(text, separator)) {
        values.push_back(truncateToInt(leadingReal(piece)));
    }
    return values;
}

std::vector<int> splitInts(const std::string& text, char separator)
{
    std::vector<int> values;
    for (const std::string& piece : splitSkipEmpty(text, separator)) values.push_back(leadingInt(piece));
    return values;
}

} // namespace Zephra
