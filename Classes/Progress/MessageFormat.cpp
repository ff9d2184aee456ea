#include "Classes/Progress/MessageFormat.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace Zephra {

namespace {

// Where the one conversion is: [begin, end) of its directive inside the format.
struct Conversion {
    std::size_t begin = 0;
    std::size_t end = 0;
    char kind = 0;
};

// Width and precision of at most three digits keep every line short.
bool skipDigits(const std::string& format, std::size_t& j)
{
    const std::size_t start = j;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    return j - start <= 3;
}

// Finds the only conversion; false when there is none, more than one, or
// one this formatter does not take (length modifiers, '*', other kinds).
bool findSingleConversion(const std::string& format, Conversion& out)
{
    int found = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j]) != nullptr) ++j;
        if (!skipDigits(format, j)) return false;
        if (j < format.size() && format[j] == '.' && !skipDigits(format, ++j)) return false;
        if (j >= format.size() || std::strchr("dis", format[j]) == nullptr) return false;
        if (++found > 1) return false;
        out = Conversion{i, j + 1, format[j]};
        i = j;
    }
    return found == 1;
}

// "%%" becomes "%" in the literal parts.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

template <typename Value>
std::string formatOne(const std::string& directive, Value value)
{
    const int n = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (n < 0) return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::snprintf(buffer.data(), buffer.size(), directive.c_str(), value);
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// fill turns the conversion directive alone ("%-5d", "%.3s") into the value text.
template <typename Fill>
std::string format(const std::string& text, bool wantName, const std::string& plainValue, Fill fill)
{
    Conversion c;
    if (!findSingleConversion(text, c) || (c.kind == 's') != wantName) return text + plainValue;
    return unescape(text.substr(0, c.begin)) + fill(text.substr(c.begin, c.end - c.begin)) +
           unescape(text.substr(c.end));
}

} // namespace

std::string FormatWithNumber(const std::string& text, long value)
{
    return format(text, false, std::to_string(value), [value](std::string directive) {
        directive.insert(directive.size() - 1, "l"); // %d → %ld
        return formatOne(directive, value);
    });
}

std::string FormatWithName(const std::string& text, const std::string& name)
{
    return format(text, true, name, [&name](const std::string& directive) { return formatOne(directive, name.c_str()); });
}

} // namespace Zephra
