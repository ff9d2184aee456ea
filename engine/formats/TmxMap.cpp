/*
 * Loads tile maps and answers lookups on the plain data they hold. load() gets the text through
 * FileUtils and parse() is given it; both pass it to TmxReader::read() with the directory that
 * external tilesets are resolved against, and both report failure through failed(). The lookups
 * are linear scans that return pointers into the map's own vectors, so those pointers last only
 * while the map lives and its vectors are unchanged. toDictionary() relies on the number
 * formatting here to write exact values.
 */
#include "engine/formats/TmxMap.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/formats/TmxReader.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Returns null in every case, so a caller can log, report and return in one statement.
std::unique_ptr<TmxMap> failed(const std::string& cause, std::string* error)
{
    logAt(LogLevel::Error, "%s", cause.c_str());
    if (error != nullptr) {
        *error = cause;
    }
    return nullptr;
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

std::string tmxProperty(const TmxProperties& properties, const std::string& name,
                        const std::string& fallback)
{
    for (const auto& property : properties) {
        if (property.first == name) {
            return property.second;
        }
    }
    return fallback;
}

std::string tmxNumberText(double value)
{
#if ZEPHRA_HAVE_FLOAT_TO_CHARS
    // The longest result has 24 characters, as in "-2.2250738585072014e-308". to_chars writes no
    // terminator, so the length comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
#else
    return tmxNumberTextPortable(value);
#endif
}

std::string tmxNumberTextPortable(double value)
{
    // The fewest significant digits that read back as the same value.
    char sci[40];
    // Precision counts the digits after the point, so 0.1 stops at once with "1e-01" and 751.5
    // stops at 3 with "7.515e+02". NaN equals nothing, so it runs through every precision and
    // leaves at the check for 'e'.
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    const std::string scientific(sci);
    const std::size_t e = scientific.find('e');
    if (e == std::string::npos) return scientific; // inf, nan
    // The same digits without an exponent; the shorter text wins, the plain
    // one on a tie.
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string plain = negative ? "-" : "";
    if (exponent < 0) {
        // 0.05 is "5e-02": exponent -2 gives one zero after the point, then the digit 5.
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        // Number of digits before the point. 751.5 has digits "7515" and exponent 2, so three go
        // before it; 100 has the single digit "1" and is padded with two zeros.
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            plain += digits + std::string(whole - digits.size(), '0');
        } else {
            plain += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    std::string mantissa = negative ? "-" : "";
    mantissa += digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    const std::string shortest = mantissa + scientific.substr(e);
    // 10000 ties with "1e+04" at five characters and stays plain; 100000 is longer than "1e+05"
    // and takes the exponent.
    return plain.size() <= shortest.size() ? plain : shortest;
}

int TmxTileset::columnCount() const
{
    if (columns > 0) {
        return columns;
    }
    // n columns need n tiles but only n - 1 gaps, so one spacing is added before dividing. A width
    // of 133 with margin 1, spacing 1 and 32-wide tiles gives 132 / 33 = 4.
    const int usable = imageWidth - 2 * margin + spacing;
    return usable > 0 ? usable / (tileWidth + spacing) : 0;
}

bool TmxTileset::hasTile(std::uint32_t localId) const
{
    // Ids of single-picture tilesets may have gaps, so the map of pictures decides and tileCount
    // is not consulted.
    if (!tileImages.empty()) {
        return tileImages.count(localId) != 0;
    }
    if (tileCount > 0) {
        return localId < std::uint32_t(tileCount);
    }
    // Older files give no count: whatever the picture holds.
    const int rowsUsable = imageHeight - 2 * margin + spacing;
    const long long rows = rowsUsable > 0 ? rowsUsable / (tileHeight + spacing) : 0;
    const long long capacity = rows * columnCount();
    // A capacity of 0 means the picture's size is not known well enough to judge, and every id is
    // accepted.
    return capacity == 0 || localId < capacity;
}

std::uint32_t TmxLayer::gidAt(int column, int row) const
{
    // The column needs its own check: column == width would otherwise read the first cell of the
    // next row.
    if (column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    return gids[std::size_t(row) * std::size_t(width) + std::size_t(column)];
}

std::map<std::string, std::string> TmxObject::toDictionary() const
{
    std::map<std::string, std::string> dictionary(properties.begin(), properties.end());
    // A repeated custom property keeps its first value, as tmxProperty() reads it.
    for (auto it = properties.rbegin(); it != properties.rend(); ++it) {
        // Walking backwards writes the first occurrence last: for a=1, a=2 the entry becomes 2,
        // then 1.
        dictionary[it->first] = it->second;
    }
    dictionary["name"] = name;
    dictionary["type"] = type;
    dictionary["x"] = tmxNumberText(x);
    dictionary["y"] = tmxNumberText(y);
    dictionary["width"] = tmxNumberText(width);
    dictionary["height"] = tmxNumberText(height);
    // On other shapes a custom property named "gid" is left as it is.
    if (shape == TmxObjectShape::Tile) {
        dictionary["gid"] = std::to_string(gid);
    }
    return dictionary;
}

const TmxObject* TmxObjectGroup::getObject(const std::string& objectName) const
{
    for (const TmxObject& o : objects) {
        if (o.name == objectName) {
            return &o;
        }
    }
    return nullptr;
}

std::unique_ptr<TmxMap> TmxMap::load(const std::string& fileName, std::string* error)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(fileName);
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !files->readFileData(fullPath, &bytes)) {
        return failed(fileName + ":0: the map file cannot be read", error);
    }
    std::string cause;
    // The directory comes from the resolved path, because the file may have been found through a
    // search path; messages keep the name the caller used.
    auto map = TmxReader::read(std::string(bytes.begin(), bytes.end()), fileName,
                               directoryOf(fullPath), &cause);
    return map ? std::move(map) : failed(cause, error);
}

std::unique_ptr<TmxMap> TmxMap::parse(const std::string& xml, const std::string& fileName,
                                      std::string* error)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    std::string cause;
    // The text need not exist as a file. When the name resolves to nothing, its own directory part
    // is used.
    auto map = TmxReader::read(xml, fileName, directoryOf(fullPath.empty() ? fileName : fullPath), &cause);
    return map ? std::move(map) : failed(cause, error);
}

const TmxLayer* TmxMap::getLayer(const std::string& name) const
{
    for (const TmxLayer& layer : layers) {
        if (layer.name == name) {
            return &layer;
        }
    }
    return nullptr;
}

const TmxObjectGroup* TmxMap::getObjectGroup(const std::string& name) const
{
    for (const TmxObjectGroup& group : objectGroups) {
        if (group.name == name) {
            return &group;
        }
    }
    return nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const
{
    const std::uint32_t id = tmxTileId(gid);
    const TmxTileset* found = nullptr;
    // Relies on increasing firstGid: the last tileset that starts at or below the id wins. With
    // starts 1 and 101, id 100 belongs to the first and 101 to the second. There is no upper
    // limit, so an id past the last tile still gets the last tileset; hasTile() tells whether the
    // tile exists.
    for (const TmxTileset& tileset : tilesets) {
        if (tileset.firstGid <= id) {
            found = &tileset;
        }
    }
    // A gid with nothing but flip bits also has id 0 and counts as empty.
    return id == 0 ? nullptr : found;
}

} // namespace engine
