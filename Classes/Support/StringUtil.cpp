/*
 * Trims, splits, compares and rewrites strings byte by byte and keeps no state between calls. trim
 * and the case functions change their argument in place, while the comparing functions lower-case
 * copies and leave the caller's text alone. The file name functions build on each other:
 * splitFullFilename cuts off the path first and looks for the extension only in what remains, so a
 * dot in a directory name is not taken for one.
 */
#include "Classes/Support/StringUtil.h"

#include <algorithm>
#include <cctype>

namespace Zephra {

namespace {
// The line feed is not in the set, so trim stops at it and keeps it.
const char* const kBlanks = " \t\r";
}

void StringUtil::trim(std::string& str, bool left, bool right)
{
    if (right) {
        // For text of blanks only the search gives npos, and npos + 1 wraps to 0, so everything is
        // erased.
        str.erase(str.find_last_not_of(kBlanks) + 1);
    }
    if (left) {
        // Here npos serves as the count and erases the whole string.
        str.erase(0, str.find_first_not_of(kBlanks));
    }
}

// Cuts at any single character of separators and treats a run of them as one cut. With maxSplits
// 1, "a,b,c" gives "a" and "b,c"; 0 means no limit. Leading separators use up one split of the
// limit.
std::vector<std::string> StringUtil::split(const std::string& str, const std::string& separators,
                                           unsigned int maxSplits, bool keepSeparators)
{
    std::vector<std::string> fields;
    fields.reserve(maxSplits != 0 ? maxSplits + 1 : 10);
    std::size_t start = 0;
    std::size_t pos = 0;
    unsigned int splits = 0;
    do {
        pos = str.find_first_of(separators, start);
        // Also true when both are npos after trailing separators; the loop then ends without
        // adding a field.
        if (pos == start) {
            // A separator right at the start of a field: no empty field.
            start = pos + 1;
        } else if (pos == std::string::npos || (maxSplits != 0 && splits == maxSplits)) {
            fields.push_back(str.substr(start));
            break;
        } else {
            fields.push_back(str.substr(start, pos - start));
            // The whole run becomes one field: "a,,b" gives "a", ",," and "b". A run at the very
            // start is not kept.
            if (keepSeparators) {
                const std::size_t runEnd = str.find_first_not_of(separators, pos);
                fields.push_back(runEnd == std::string::npos ? str.substr(pos) : str.substr(pos, runEnd - pos));
            }
            start = pos + 1;
        }
        start = str.find_first_not_of(separators, start);
        ++splits;
    } while (pos != std::string::npos);
    return fields;
}

// Walks the text once, with openQuote holding the character that must close the current quote.
// Delimiters inside quotes are plain text and the quotes themselves are dropped, so a "b c" d, cut
// at blanks, gives a, b c and d. An unclosed quote runs to the end of the text and still yields
// its token.
std::vector<std::string> StringUtil::tokenise(const std::string& str, const std::string& singleDelims,
                                              const std::string& doubleDelims, unsigned int maxSplits)
{
    std::vector<std::string> tokens;
    std::string current;
    bool inToken = false;
    char openQuote = 0;
    unsigned int splits = 0;
    for (std::size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // Once the limit is reached, the rest is taken raw, quotes and extra delimiters included:
        // "a  b c" with limit 1 gives "a" and " b c".
        if (maxSplits != 0 && splits == maxSplits && openQuote == 0 && !inToken) {
            tokens.push_back(str.substr(i));
            return tokens;
        }
        if (openQuote != 0) {
            if (c == openQuote) {
                openQuote = 0;
            } else {
                current += c;
            }
        } else if (doubleDelims.find(c) != std::string::npos) {
            openQuote = c;
            // Set by the quote itself, so an empty pair of quotes still yields an empty token.
            inToken = true;
        } else if (singleDelims.find(c) != std::string::npos) {
            if (inToken) {
                tokens.push_back(current);
                current.clear();
                inToken = false;
                ++splits;
            }
        } else {
            current += c;
            inToken = true;
        }
    }
    if (inToken) {
        tokens.push_back(current);
    }
    return tokens;
}

void StringUtil::toLowerCase(std::string& str)
{
    std::transform(str.begin(), str.end(), str.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void StringUtil::toUpperCase(std::string& str)
{
    std::transform(str.begin(), str.end(), str.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

// Lower-cases only the text, so with lowerCase the pattern must already be in lower case. An empty
// pattern never matches.
bool StringUtil::startsWith(const std::string& str, const std::string& pattern, bool lowerCase)
{
    if (pattern.empty() || pattern.size() > str.size()) {
        return false;
    }
    std::string start = str.substr(0, pattern.size());
    if (lowerCase) {
        toLowerCase(start);
    }
    return start == pattern;
}

bool StringUtil::endsWith(const std::string& str, const std::string& pattern, bool lowerCase)
{
    if (pattern.empty() || pattern.size() > str.size()) {
        return false;
    }
    std::string end = str.substr(str.size() - pattern.size());
    if (lowerCase) {
        toLowerCase(end);
    }
    return end == pattern;
}

void StringUtil::splitFilename(const std::string& qualifiedName, std::string& outBasename, std::string& outPath)
{
    std::string path = qualifiedName;
    // The path comes out with forward slashes and keeps its last one, so path plus base name joins
    // directly: a\b\c.png gives "a/b/" and "c.png".
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        outPath.clear();
        outBasename = qualifiedName;
    } else {
        outBasename = path.substr(slash + 1);
        outPath = path.substr(0, slash + 1);
    }
}

void StringUtil::splitBaseFilename(const std::string& fullName, std::string& outBasename, std::string& outExtension)
{
    // The last dot decides: "a.tar.gz" gives "a.tar" and "gz", and ".cfg" gives an empty base name
    // and "cfg".
    const std::size_t dot = fullName.find_last_of('.');
    if (dot == std::string::npos) {
        outExtension.clear();
        outBasename = fullName;
    } else {
        outExtension = fullName.substr(dot + 1);
        outBasename = fullName.substr(0, dot);
    }
}

void StringUtil::splitFullFilename(const std::string& qualifiedName, std::string& outBasename,
                                   std::string& outExtension, std::string& outPath)
{
    std::string fullName;
    splitFilename(qualifiedName, fullName, outPath);
    splitBaseFilename(fullName, outBasename, outExtension);
}

bool StringUtil::match(const std::string& str, const std::string& pattern, bool caseSensitive)
{
    std::string s = str;
    std::string p = pattern;
    if (!caseSensitive) {
        toLowerCase(s);
        toLowerCase(p);
    }
    // Greedy match with back-tracking to the last star.
    std::size_t si = 0;
    std::size_t pi = 0;
    // star is the place of the latest '*' in the pattern and mark the end of the text it has
    // swallowed so far. '*' is the only wildcard; '?' stands for itself.
    std::size_t star = std::string::npos;
    std::size_t mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (pi < p.size() && p[pi] == s[si]) {
            ++pi;
            ++si;
        } else if (star != std::string::npos) {
            // Lets the star swallow one more character and tries again behind it. For "aab"
            // against "*ab" the first try fails at index 1, mark becomes 1, and "ab" then matches.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern may only be stars, which match nothing.
    while (pi < p.size() && p[pi] == '*') {
        ++pi;
    }
    return pi == p.size();
}

std::string StringUtil::replaceAll(const std::string& source, const std::string& pattern,
                                   const std::string& replacement)
{
    // An empty pattern would be found at start again and again, and the loop would never end.
    if (pattern.empty()) {
        return source;
    }
    std::string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = source.find(pattern, start);
        if (pos == std::string::npos) {
            result.append(source, start, std::string::npos);
            return result;
        }
        result.append(source, start, pos - start);
        result += replacement;
        // Goes on behind the match in the source, so inserted text is not searched again: "aaa"
        // with "aa" replaced by "b" gives "ba".
        start = pos + pattern.size();
    }
}

} // namespace Zephra
