/*
 * Formats and parses values with string streams, C formatting and the StringUtil helpers. The int
 * and long forms share two templates and so follow the same rules. Number and boolean parsing
 * looks only at the start of the text and ignores the rest without notice.
 */
#include "Classes/Support/StringConverter.h"

#include <cstdio>
#include <sstream>

#include "Classes/Support/StringUtil.h"

namespace Zephra {

namespace {
template <typename T>
std::string integerToString(T value, unsigned short width, char fill, std::ios::fmtflags flags)
{
    std::ostringstream stream;
    // The width is a minimum: with width 3 and fill '0', 5 gives "005" and 1234 stays "1234".
    stream.width(width);
    stream.fill(fill);
    if (flags) {
        // Adds to the default dec flag without clearing it, so a base flag passed in leaves the
        // number decimal.
        stream.setf(flags);
    }
    stream << value;
    return stream.str();
}

template <typename T>
T parseInteger(const std::string& text, T defaultValue)
{
    std::istringstream stream(text);
    T value = defaultValue;
    // A failed read overwrites value with 0, or with the type's limit on overflow, so the default
    // has to be returned explicitly. For an int, "99999999999" gives the default.
    if (!(stream >> value)) {
        return defaultValue;
    }
    return value;
}
} // namespace

std::string StringConverter::toString(int value, unsigned short width, char fill, std::ios::fmtflags flags)
{
    return integerToString(value, width, fill, flags);
}

std::string StringConverter::toString(long value, unsigned short width, char fill, std::ios::fmtflags flags)
{
    return integerToString(value, width, fill, flags);
}

std::string StringConverter::toString(float value, unsigned short, unsigned short, char, std::ios::fmtflags)
{
    thread_local char buffer[128];
    // The longest float needs 47 characters: a sign, 39 digits, the point and six decimals.
    std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    return buffer;
}

std::string StringConverter::toString(bool value, bool asYesNo)
{
    if (asYesNo) {
        return value ? "yes" : "no";
    }
    return value ? "true" : "false";
}

std::string StringConverter::toString(const std::vector<std::string>& values)
{
    std::string joined;
    // Not always undone by parseStringVector: {"a b", "c"} becomes "a b c", which splits into
    // three.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += ' ';
        }
        joined += values[i];
    }
    return joined;
}

int StringConverter::parseInt(const std::string& text, int defaultValue)
{
    return parseInteger(text, defaultValue);
}

long StringConverter::parseLong(const std::string& text, long defaultValue)
{
    return parseInteger(text, defaultValue);
}

float StringConverter::parseReal(const std::string& text, float /*defaultValue*/)
{
    float real = 0.0f;
    // Empty text makes sscanf return EOF rather than 0, hence the test for exactly 1.
    if (std::sscanf(text.c_str(), "%f", &real) == 1) {
        return real;
    }
    int integer = 0;
    if (std::sscanf(text.c_str(), "%d", &integer) == 1) {
        return static_cast<float>(integer);
    }
    return 0.0f;
}

bool StringConverter::parseBool(const std::string& text, bool defaultValue)
{
    std::string lowered = text;
    StringUtil::toLowerCase(lowered);
    for (const char* yes : {"true", "yes", "1"}) {
        // Only the prefix counts, so "10" is true and, below, "nothing" is false.
        if (StringUtil::startsWith(lowered, yes, false)) {
            return true;
        }
    }
    for (const char* no : {"false", "no", "0"}) {
        if (StringUtil::startsWith(lowered, no, false)) {
            return false;
        }
    }
    return defaultValue;
}

std::vector<std::string> StringConverter::parseStringVector(const std::string& text)
{
    // Runs of separators give no empty entries, but empty text gives one empty string; text of
    // separators alone gives an empty vector.
    return StringUtil::split(text, "\t\n ");
}

} // namespace Zephra
