/*
 * Resolves a font name by trying, in turn, the name as a file, its map entry or the "*" entry, and
 * a fixed system font. The map file is read on the first lookup that needs it, and the shared
 * instance keeps the result until clear() or loadFromText().
 */
#include "engine/render/FontMap.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
const char* kMapFile = "fonts/font-map.txt";
const char* kSystemFallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Stripping the carriage return lets map files with Windows line ends work.
std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool isFontFileName(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = name.substr(dot);
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".TTF";
}
} // namespace

FontMap& FontMap::getInstance()
{
    static FontMap instance;
    return instance;
}

void FontMap::clear()
{
    m_map.clear();
    m_loaded = false;
}

// Marks the map as loaded, so a later resolve() does not read the map file over this text.
void FontMap::loadFromText(const std::string& text, const std::string& nameForLog)
{
    m_map.clear();
    m_loaded = true;
    std::size_t start = 0;
    int lineNo = 0;
    // Text without a final newline keeps its last line: for the 9 characters of "A = a.ttf", start
    // becomes 10 and the loop ends.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        start = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string name = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        const std::string file = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        if (name.empty() || file.empty()) {
            logAt(LogLevel::Warning, "%s:%d: expected \"Name = file\"", nameForLog.c_str(), lineNo);
            continue;
        }
        // A name listed twice keeps its last file.
        m_map[name] = file;
    }
}

bool FontMap::ensureLoaded()
{
    if (!m_loaded) {
        FileUtils* fu = FileUtils::getInstance();
        if (fu->isFileExist(kMapFile)) {
            loadFromText(fu->getStringFromFile(kMapFile), kMapFile);
        }
        // Set even when the file is absent, so it is not searched for on every lookup.
        m_loaded = true;
    }
    return !m_map.empty();
}

std::string FontMap::resolve(const std::string& fontName)
{
    FileUtils* fu = FileUtils::getInstance();
    if (isFontFileName(fontName)) {
        const std::string direct = fu->fullPathForFilename(fontName);
        if (!direct.empty()) return direct;
    }
    if (ensureLoaded()) {
        auto it = m_map.find(fontName);
        // "*" stands in only for a name that is not listed; a listed name whose file is not found
        // goes on to the system font.
        if (it == m_map.end()) it = m_map.find("*");
        if (it != m_map.end()) {
            const std::string path = fu->fullPathForFilename(it->second);
            if (!path.empty()) return path;
        }
    }
    if (fu->isFileExist(kSystemFallback)) {
        return kSystemFallback;
    }
    logAt(LogLevel::Error, "font %s: no font file found", fontName.c_str());
    return {};
}

} // namespace engine
