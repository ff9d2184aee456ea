// The configuration files and the layout of the resource folder.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "Classes/Config/ConfigFile.h"
#include "Classes/Config/DisplayParse.h"
#include "Classes/Config/Exception.h"
#include "Classes/Config/ResourceCfg.h"
#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "engine/formats/SaxParser.h"
#include "engine/platform/FileUtils.h"
#include "tools/validator/Checks.h"
#include "tools/validator/CsvTable.h"

namespace zvalidate {

namespace {

namespace fs = std::filesystem;

// These paths are handed to FileUtils and also serve as the file column of each problem reported
// on them.
constexpr const char* kResourceCfg = "res/Resource.cfg";
constexpr const char* kDisplayCfg = "res/Display.cfg";
constexpr const char* kUpdateXml = "res/update.xml";
constexpr const char* kPreResource = "PreResource.cfg";

// Fills v.searchPaths with the folders that exist and hands them to FileUtils. It has to run
// before the other checks here, which find files through those folders. When the configuration
// file is missing it returns with v.searchPaths empty, so filesByBaseName() later yields nothing
// and each distinct entry of the update list is reported as not found.
void readSearchPaths(Validation& v)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kResourceCfg)) {
        v.problems.add(kind::kMissingFile, kResourceCfg, "-", "-", "missing: nothing outside the root is found");
        return;
    }
    // Lines the game skips without a word: neither a section, a comment nor "key = value".
    std::istringstream text(files->getStringFromFile(kResourceCfg));
    // The game's own reader gives back only the paths, so the raw text is walked separately to get
    // line numbers, which count from 1 and include blank and comment lines.
    int lineNumber = 0;
    for (std::string line; std::getline(text, line);) {
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '[' || line[first] == '#' || line[first] == ';') continue;
        // The search starts at the first visible character, so an indenting tab does not count as
        // a separator. "path res" is reported, while "path = res", "path: res" and "path", tab,
        // "res" pass.
        if (line.find_first_of("=:\t", first) == std::string::npos) {
            v.problems.add(kind::kConfig, kResourceCfg, std::to_string(lineNumber), "-",
                           "no '=': the game skips this line (write path = FOLDER)");
        }
    }
    const std::vector<std::string> paths = Zephra::readResourceSearchPaths(kResourceCfg);
    if (paths.empty()) v.problems.add(kind::kConfig, kResourceCfg, "General", "path", "no search folder listed");
    for (const std::string& path : paths) {
        std::error_code error;
        const bool folder = fs::is_directory(fs::path(v.root) / path, error);
        // A missing folder may also set the error code. It is let through here so that it gets the
        // plainer "does not exist" message below; other errors, such as denied access, show the
        // system's text.
        if (error && error != std::errc::no_such_file_or_directory) {
            v.problems.add(kind::kConfig, kResourceCfg, "General", "path",
                           "folder '" + path + "' cannot be looked at: " + error.message());
            continue;
        }
        if (!folder) {
            v.problems.add(kind::kConfig, kResourceCfg, "General", "path", "folder '" + path + "' does not exist");
            continue;
        }
        // Only folders that were seen to exist are kept, in the listed order, because that order
        // decides which of two equal names is found first.
        v.searchPaths.push_back(path);
    }
    // The root goes into a copy. In v.searchPaths it would make filesByBaseName() walk the whole
    // resource folder and meet the files of each search folder a second time.
    std::vector<std::string> all = v.searchPaths;
    all.push_back(""); // the loading screen adds the root after them
    files->setSearchPaths(all);
}

// Relative names of every file below each search folder; a name found in two
// folders is shadowed in the later one.
std::map<std::string, std::set<std::string>> filesByBaseName(Validation& v)
{
    // Two different keys are in use. byBase goes by bare file name and holds paths from the root;
    // firstFolder goes by the path inside a search folder. With A/ui/x.png and B/ui/x.png,
    // byBase["x.png"] holds both paths and B/ui/x.png is reported as shadowed; with A/ui/x.png and
    // B/map/x.png, byBase again holds both but nothing is reported.
    std::map<std::string, std::set<std::string>> byBase;
    std::map<std::string, std::string> firstFolder;
    for (const std::string& folder : v.searchPaths) {
        const fs::path dir = fs::path(v.root) / folder;
        std::error_code error;
        // The walk uses the error-code forms of construction and increment, so a folder that
        // cannot be opened ends the loop instead of throwing.
        for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (!it->is_regular_file()) continue;
            std::error_code ignored;
            const std::string relative = fs::relative(it->path(), dir, ignored).generic_string();
            byBase[it->path().filename().string()].insert(fs::relative(it->path(), v.root, ignored).generic_string());
            // emplace() leaves an existing entry alone, so the folder that is searched first stays
            // on record and later ones are compared with it. A folder listed twice meets its own
            // name and is not reported.
            auto inserted = firstFolder.emplace(relative, folder);
            if (!inserted.second && inserted.first->second != folder) {
                v.problems.add(kind::kConfig, (fs::path(folder) / relative).generic_string(), "-", "-",
                               "also in " + inserted.first->second + ", which is searched first");
            }
        }
    }
    return byBase;
}

// The sizes stay text as written, so that an absent or malformed number can be shown in the report
// and never equals the real size.
struct ListedFile {
    std::string name;
    std::string unpacked;
    std::string packed;
};

class UpdateListReader : public engine::SaxDelegate {
public:
    void startElement(const std::string& name, const engine::SaxAttributes& attributes) override
    {
        // An attribute that is absent leaves its field empty, and the entry is kept all the same,
        // so checkUpdateList() reports the gap instead of losing it.
        if (name != "File") return;
        ListedFile file;
        for (const auto& a : attributes) {
            if (a.first == "FileName") file.name = a.second;
            if (a.first == "UnCompressSize") file.unpacked = a.second;
            if (a.first == "CompressSize") file.packed = a.second;
        }
        files.push_back(file);
    }
    void endElement(const std::string&) override {}
    void text(const std::string&) override {}
    std::vector<ListedFile> files;
};

// Reads the list twice: first with the game's own manager, to learn whether the game accepts it,
// then with UpdateListReader, to compare each entry with the files found by filesByBaseName(). A
// refusal by the manager is reported but does not stop the second pass; a parse error does.
void checkUpdateList(Validation& v, const std::map<std::string, std::set<std::string>>& byBase)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kUpdateXml)) {
        v.problems.add(kind::kMissingFile, kUpdateXml, "-", "-", "missing (ship it, with no entries when nothing is packed)");
        return;
    }
    try {
        Zephra::UpdateFileManager::shareUpdateFileManager()->init(kUpdateXml);
    } catch (const Zephra::Exception& e) {
        v.problems.add(kind::kConfig, kUpdateXml, "-", "-", e.getDescription());
    }
    UpdateListReader reader;
    engine::SaxParser parser(&reader);
    if (!parser.parse(kUpdateXml)) {
        v.problems.addParseError(kind::kBadFile, kUpdateXml, parser.getErrorLine(), parser.getError());
        return;
    }
    std::set<std::string> seen;
    for (const ListedFile& f : reader.files) {
        // Entries are matched by bare file name, so "a/x.png" and "b/x.png" count as the same
        // entry and the second is reported as listed twice.
        const std::string base = fs::path(f.name).filename().string();
        if (!seen.insert(base).second) {
            v.problems.add(kind::kConfig, kUpdateXml, f.name, "FileName", "listed twice");
            continue;
        }
        auto found = byBase.find(base);
        if (found == byBase.end()) {
            v.problems.add(kind::kConfig, kUpdateXml, f.name, "FileName", "no such file in the search folders");
            continue;
        }
        if (found->second.size() > 1) {
            v.problems.add(kind::kConfig, kUpdateXml, f.name, "FileName",
                           "base name shared by " + std::to_string(found->second.size()) +
                               " files: every one of them would be unscrambled");
        }
        std::error_code error;
        const auto size = fs::file_size(fs::path(v.root) / *found->second.begin(), error);
        // The comparison is between texts, so "0120" does not match a file of 120 bytes. Both
        // sizes must equal the size on disk, which means an entry passes only if its file is
        // stored uncompressed.
        const std::string actual = std::to_string(size);
        if (f.unpacked != actual) {
            v.problems.add(kind::kConfig, kUpdateXml, f.name, "UnCompressSize", "'" + f.unpacked + "', the file has " + actual + " bytes");
        }
        if (f.packed != actual) {
            v.problems.add(kind::kConfig, kUpdateXml, f.name, "CompressSize", "'" + f.packed + "', the file has " + actual + " bytes");
        }
    }
}

// Accepts text whose first three comma-separated parts are numbers from 0 to 255, limits included.
// "255, 128,0" passes because spaces around a part are dropped; "256,0,0" and "255,128" fail. A
// fourth part is not looked at.
bool isColour(const std::string& text)
{
    std::vector<std::string> parts;
    Vexa::CsvReader::SplitToStringArray(text, ',', parts);
    if (parts.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string part = parts[i];
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        while (!part.empty() && part.back() == ' ') part.pop_back();
        if (!isRealNumber(part)) return false;
        const double value = std::strtod(part.c_str(), nullptr);
        if (value < 0 || value > 255) return false;
    }
    return true;
}

// Fills v.content.display, which checkPreResource() compares sheet textures with, so it has to
// come first. If the file is missing or does not load, the art index keeps its default picture
// names and no picture is requested.
void checkDisplay(Validation& v)
{
    Zephra::ConfigFile cfg;
    if (!engine::FileUtils::getInstance()->isFileExist(kDisplayCfg) || !cfg.load(kDisplayCfg)) {
        v.problems.add(kind::kMissingFile, kDisplayCfg, "-", "-", "missing");
        return;
    }
    Zephra::DisplayParse::Parse(cfg, v.content.display);
    // Colours are checked on the raw text of the setting, because a parsed value could no longer
    // show what was written.
    for (const char* key : {"EnemyHurtColor", "PlayerHurtColor", "EnemyHpCriticalColor"}) {
        const std::string value = cfg.getSetting(key, "General");
        if (value.empty()) v.problems.add(kind::kConfig, kDisplayCfg, "General", key, "must be given (r,g,b)");
        else if (!isColour(value)) v.problems.add(kind::kConfig, kDisplayCfg, "General", key, "'" + value + "' is not r,g,b in 0-255");
    }
    const Zephra::Display& d = v.content.display;
    const std::pair<const char*, float> positives[] = {
        {"EnemyColorFadeTime", d.EnemyColorFadeTime}, {"PlayerColorFadeTime", d.PlayerColorFadeTime},
        {"EnemyHpCriticalSparkTime", d.EnemyHpCriticalSparkTime}, {"ScanBombTime", d.ScanBombTime},
        {"SupperBulletDuration", d.SupperBulletDuration}, {"IterationInterval", d.IterationInterval}};
    for (const auto& p : positives) {
        // Written as a negated comparison so that a NaN, for which every comparison is false, is
        // reported along with zero and negative values.
        if (!(p.second > 0)) {
            const char* section = std::string(p.first) == "IterationInterval" ? "Logic" : "General";
            v.problems.add(kind::kConfig, kDisplayCfg, section, p.first, "must be greater than 0");
        }
    }
    // The art index needs these names to answer BulletFrame and DropFrame requests. The two
    // require() calls only queue the pictures; the answers come with resolve().
    v.art.setBulletPicture(d.BulletPicture);
    v.art.setDropPicture(d.DropItemPicture);
    v.art.require(ArtUse::Picture, d.BulletPicture, kDisplayCfg, "General", "BulletPicture");
    v.art.require(ArtUse::Picture, d.DropItemPicture, kDisplayCfg, "General", "DropItemPicture");
}

std::string baseOf(const std::string& path) { return fs::path(path).filename().string(); }

void checkPreResource(Validation& v)
{
    Zephra::ConfigFile cfg;
    if (!engine::FileUtils::getInstance()->isFileExist(kPreResource) || !cfg.load(kPreResource)) {
        v.problems.add(kind::kMissingFile, kPreResource, "-", "-", "missing");
        return;
    }
    // One key may be listed several times, one file each, hence the multi-value getter.
    const std::vector<std::string> shapes = cfg.getMultiSetting("Collision", "resource");
    if (shapes.empty()) v.problems.add(kind::kConfig, kPreResource, "resource", "Collision", "no shape file listed");
    for (const std::string& file : shapes) {
        // Tested here so that a missing file is reported on the configuration row that names it,
        // and is not passed on to the art index.
        if (!v.art.fileExists(file)) {
            v.problems.add(kind::kMissingFile, kPreResource, "resource", "Collision", "shape file '" + file + "' does not exist");
            continue;
        }
        v.art.addShapeFile(file);
    }
    // A group with a texture accepts only sheets drawn from that picture; the others accept a
    // sheet with any texture.
    const struct {
        const char* key;
        std::string texture; // "" = any
    } sheets[] = {{"Bullet", v.content.display.BulletPicture}, {"Bomb", ""}, {"Explode", ""},
                  {"Drop", v.content.display.DropItemPicture}, {"Invincibility", ""}};
    for (const auto& group : sheets) {
        const std::vector<std::string> files = cfg.getMultiSetting(group.key, "resource");
        // Bomb and Explode may be left out. Bullet and Drop must list a sheet when their picture
        // is set, and Invincibility must list one although its texture is free.
        if (files.empty() && (!group.texture.empty() || std::string(group.key) == "Invincibility")) {
            v.problems.add(kind::kConfig, kPreResource, "resource", group.key, "no sprite sheet listed");
        }
        for (const std::string& file : files) {
            const ArtIndex::Sheet& sheet = v.art.sheet(file);
            if (!sheet.exists) {
                v.problems.add(kind::kMissingFile, kPreResource, "resource", group.key, "sprite sheet '" + file + "' does not exist");
            } else if (sheet.usable && !group.texture.empty() && baseOf(sheet.texture) != baseOf(group.texture)) {
                v.problems.add(kind::kConfig, kPreResource, "resource", group.key,
                               file + " has texture '" + sheet.texture + "', not '" + group.texture + "'");
            }
        }
    }
}

} // namespace

// Each step feeds the next: the search paths decide which files are walked, the walk gives the
// names for the update list, and the display record gives the textures for the preload sheets.
void checkConfigFiles(Validation& v)
{
    readSearchPaths(v);
    const auto byBase = filesByBaseName(v);
    checkUpdateList(v, byBase);
    checkDisplay(v);
    checkPreResource(v);
}

} // namespace zvalidate
