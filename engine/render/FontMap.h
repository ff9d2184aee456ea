#pragma once
// Maps the font names the game asks for ("Arial", "Helvetica", "宋体", ...) to the
// font files we ship. The map is a small text file, "fonts/font-map.txt" in the
// resources: one "Name = file" per line, "#" starts a comment, and the name "*"
// gives the font for every name not listed. Files are resolved through FileUtils.
//
// A name that is itself a font file found on the search paths is used directly.
// When nothing resolves, the bundled CJK font is looked up in the system font
// folder, so a label always draws something.
#include <map>
#include <string>

namespace engine {

class FontMap {
public:
    static FontMap& getInstance();

    // Full path of the font file for a name; "" when no font can be found at all.
    std::string resolve(const std::string& fontName);
    // Replaces the map with the contents of a map file's text (used at start-up
    // and by tests); lines that are not "Name = file" are logged and skipped.
    void loadFromText(const std::string& text, const std::string& nameForLog);
    void clear();

private:
    bool ensureLoaded();
    std::map<std::string, std::string> m_map;
    bool m_loaded = false;
};

} // namespace engine
