/*
 * Parses sectioned key/value text and answers lookups on it. The file and memory overloads both
 * end in the stream overload, which does the parsing. Sections sit in a vector in order of
 * appearance, while m_index maps each name to its position there, so the two must change together.
 */
#include "Classes/Config/ConfigFile.h"

#include "Classes/Support/MemoryDataStream.h"
#include "Classes/Support/StringUtil.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace Zephra {

bool ConfigFile::load(const std::string& file, const std::string& separators, bool trimWhitespace)
{
    gameLog(LML_INFO, "CConfigureMgr::load %s started!", file.c_str());
    // Clearing before the path is resolved makes both early returns leave an empty configuration
    // instead of the previous file's settings.
    clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) {
        gameLog(LML_INFO, "read file faild, not find file: Filename: %s", file.c_str());
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!files->readFileData(fullPath, &bytes)) {
        return false;
    }
    loadFromMemory(bytes.data(), bytes.size(), separators, trimWhitespace);
    return true;
}

void ConfigFile::loadFromMemory(const void* data, std::size_t size, const std::string& separators,
                                bool trimWhitespace)
{
    // Read-only wrap of the caller's bytes; nothing is freed on close.
    load(std::make_shared<MemoryDataStream>(const_cast<void*>(data), size, false, true), separators,
         trimWhitespace);
}

void ConfigFile::load(const DataStreamPtr& stream, const std::string& separators, bool trimWhitespace)
{
    clear();
    if (!stream) {
        return;
    }
    stream->seek(0);
    // Starts as the empty name, which collects settings that come before a header.
    std::string current;
    while (!stream->eof()) {
        const std::string line = stream->getLine(true);
        if (line.empty() || line[0] == '#' || line[0] == '@') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            current = line.substr(1, line.size() - 2);
            // Registers the section at once, so a header with no settings below it still shows up
            // in getSections().
            sectionNamed(current);
            continue;
        }
        const std::size_t separator = line.find_first_of(separators);
        if (separator == std::string::npos) {
            continue;
        }
        std::string key = line.substr(0, separator);
        // Skips a whole run of separators, but only this first one: "a:=5" gives "5", while
        // "a=b=c" gives "b=c". A blank is not a default separator, so ": 300" gives " 300" until
        // it is trimmed.
        const std::size_t valueStart = line.find_first_not_of(separators, separator);
        // A key with nothing after its separator is stored with an empty value rather than
        // dropped.
        std::string value = valueStart == std::string::npos ? std::string() : line.substr(valueStart);
        if (trimWhitespace) {
            StringUtil::trim(key);
            StringUtil::trim(value);
        }
        sectionNamed(current).settings.emplace_back(std::move(key), std::move(value));
    }
}

const ConfigFile::Section* ConfigFile::findSection(const std::string& name) const
{
    auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

// The returned reference holds only until the next new section, because push_back may move the
// vector. The index stores positions, not pointers, for the same reason.
ConfigFile::Section& ConfigFile::sectionNamed(const std::string& name)
{
    auto it = m_index.find(name);
    if (it != m_index.end()) {
        return m_sections[it->second];
    }
    // The size before the push is the position the new section is about to take.
    m_index.emplace(name, m_sections.size());
    m_sections.push_back(Section{name, {}});
    return m_sections.back();
}

// A missing section, a missing key and an empty value all give the same answer. A linear scan in
// file order makes the first duplicate win.
std::string ConfigFile::getSetting(const std::string& key, const std::string& section) const
{
    if (const Section* found = findSection(section)) {
        for (const auto& setting : found->settings) {
            if (setting.first == key) {
                return setting.second;
            }
        }
    }
    return std::string();
}

std::vector<std::string> ConfigFile::getMultiSetting(const std::string& key, const std::string& section) const
{
    std::vector<std::string> values;
    if (const Section* found = findSection(section)) {
        for (const auto& setting : found->settings) {
            if (setting.first == key) {
                values.push_back(setting.second);
            }
        }
    }
    return values;
}

void ConfigFile::clear()
{
    m_sections.clear();
    m_index.clear();
}

} // namespace Zephra
