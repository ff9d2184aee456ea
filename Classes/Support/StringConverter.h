#pragma once
// Conversions between numbers, booleans and text used by the loaders and the
// display configuration. The parse functions never fail: they fall back to a
// default (parseReal to 0.0, see below).
#include <ios>
#include <string>
#include <vector>

namespace Zephra {

class StringConverter {
public:
    // Decimal text with the given field width, fill and stream flags (added
    // to the defaults).
    static std::string toString(int value, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    static std::string toString(long value, unsigned short width = 0, char fill = ' ',
                                std::ios::fmtflags flags = std::ios::fmtflags(0));
    // "%f" (six decimals); the other arguments are accepted and not used.
    // Built in a per-thread buffer, so the logging worker may call it too.
    static std::string toString(float value, unsigned short precision = 6, unsigned short width = 0,
                                char fill = ' ', std::ios::fmtflags flags = std::ios::fmtflags(0));
    // "yes"/"no" with asYesNo, else "true"/"false".
    static std::string toString(bool value, bool asYesNo = false);
    // Joined with single blanks.
    static std::string toString(const std::vector<std::string>& values);

    // The number a string stream reads from the start of the text ("12abc"
    // gives 12, "35.9" gives 35); the default when nothing can be read.
    static int parseInt(const std::string& text, int defaultValue = 0);
    static long parseLong(const std::string& text, long defaultValue = 0);
    // "%f", else "%d" as float, else 0.0: the default takes no part (kept so
    // for the values existing files rely on).
    static float parseReal(const std::string& text, float defaultValue = 0.0f);
    // Lower-cased text starting with "true", "yes" or "1" is true; "false",
    // "no" or "0" false; anything else the default.
    static bool parseBool(const std::string& text, bool defaultValue = false);
    // StringUtil::split at tab, line feed and blank.
    static std::vector<std::string> parseStringVector(const std::string& text);
};

} // namespace Zephra
