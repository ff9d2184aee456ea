#pragma once
// A sectioned key/value file ("res/Resource.cfg", "res/Display.cfg", the user
// settings file):
//
//   # comment            @ comment too
//   [General]
//   EnemyHurtColor = 255,0,0
//   DropItemDistance: 300
//   path = res/a
//   path = res/b         keys may repeat; their values keep file order
//
// Lines are trimmed (blanks, tabs, carriage returns); empty lines and lines
// starting with "#" or "@" are skipped; "[name]" opens a section (a name seen
// before continues that section); any other line is split at its first
// separator character (lines without one are skipped): the key is the text
// before it, the value starts at the next non-separator character. Settings
// before any header belong to the unnamed section "".
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/Support/DataStream.h"

namespace Zephra {

class ConfigFile {
public:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> settings; // file order
    };

    // Drops what was loaded before, resolves the name through the engine's
    // search paths, reads and parses it. False, with a log line, when the
    // file is missing or cannot be read (the configuration is then empty).
    bool load(const std::string& file, const std::string& separators = "\t:=", bool trimWhitespace = true);
    // Parses the stream from its start (dropping what was loaded before).
    void load(const DataStreamPtr& stream, const std::string& separators = "\t:=", bool trimWhitespace = true);
    // Parses bytes held in memory (dropping what was loaded before).
    void loadFromMemory(const void* data, std::size_t size, const std::string& separators = "\t:=",
                        bool trimWhitespace = true);

    // The first value of the key in the section, or "".
    std::string getSetting(const std::string& key, const std::string& section = "") const;
    // Every value of the key in the section, in file order.
    std::vector<std::string> getMultiSetting(const std::string& key, const std::string& section = "") const;
    // Sections in order of first appearance.
    const std::vector<Section>& getSections() const { return m_sections; }

    void clear();

private:
    const Section* findSection(const std::string& name) const;
    Section& sectionNamed(const std::string& name);

    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace Zephra
