#pragma once
// String helpers shared by the loaders and the configuration reader.
#include <string>
#include <vector>

namespace Zephra {

class StringUtil {
public:
    // Removes blanks, tabs and carriage returns (not line feeds): from the
    // right end if `right`, then from the left end if `left`.
    static void trim(std::string& str, bool left = true, bool right = true);

    // Splits at any of the separators. Runs of separators separate fields
    // without producing empty ones; leading and trailing separators produce
    // none. maxSplits 0 = no limit; otherwise after that many splits the rest
    // of the string is the last field. With keepSeparators each run of
    // separators after a field is added as a field of its own.
    static std::vector<std::string> split(const std::string& str, const std::string& separators = "\t\n ",
                                          unsigned int maxSplits = 0, bool keepSeparators = false);

    // Like split, but text between a pair of double delimiters (default a
    // double quote) is one field even when it holds single delimiters; the
    // quote characters are dropped.
    static std::vector<std::string> tokenise(const std::string& str, const std::string& singleDelims = "\t\n ",
                                             const std::string& doubleDelims = "\"", unsigned int maxSplits = 0);

    static void toLowerCase(std::string& str);
    static void toUpperCase(std::string& str);

    // False for an empty pattern or one longer than the string; otherwise the
    // first (last) characters of the string, lower-cased first when
    // `lowerCase` (the pattern is not), compared with the pattern.
    static bool startsWith(const std::string& str, const std::string& pattern, bool lowerCase = true);
    static bool endsWith(const std::string& str, const std::string& pattern, bool lowerCase = true);

    // "a\b/c.png" -> base "c.png", path "a/b/" (backslashes become "/");
    // no "/" -> path "" and base the whole name.
    static void splitFilename(const std::string& qualifiedName, std::string& outBasename, std::string& outPath);
    // "c.tar.gz" -> base "c.tar", extension "gz"; no "." -> extension "".
    static void splitBaseFilename(const std::string& fullName, std::string& outBasename,
                                  std::string& outExtension);
    static void splitFullFilename(const std::string& qualifiedName, std::string& outBasename,
                                  std::string& outExtension, std::string& outPath);

    // Wildcard match where "*" stands for any run of characters.
    static bool match(const std::string& str, const std::string& pattern, bool caseSensitive = true);
    // Every occurrence of `pattern` replaced by `replacement`.
    static std::string replaceAll(const std::string& source, const std::string& pattern,
                                  const std::string& replacement);
};

} // namespace Zephra
