#pragma once
// A tile map saved by the Tiled editor (TMX), as plain data.
//
// Only orthogonal, finite maps are read. Tile layers keep every cell's
// global tile id (gid) with its flip bits, row by row from the top row of
// the file. Object groups keep their objects in file order.
//
// Object positions use the engine's convention: points, origin at the map's
// bottom-left corner, y up. The editor's y grows downward from the top and
// names an object's top edge (its bottom edge for tile objects), so
//   rectangle, ellipse, point, polygon, text: y = map height - editor y - height
//   tile object (has a gid):                 y = map height - editor y
// where map height = height in tiles x tile height. x is the editor's x.
// Rotation is kept but not applied to the position.
//
// Reading is in TmxReader.h: TmxMap::load() is the usual way in.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Custom properties in file order; values are the text the editor wrote
// ("true", "3", "#ff00ff00", a file path as written, ...).
using TmxProperties = std::vector<std::pair<std::string, std::string>>;
// The property's value, or fallback when it is absent.
std::string tmxProperty(const TmxProperties& properties, const std::string& name,
                        const std::string& fallback = "");

// Flip bits of a gid; the rest is the tile id.
constexpr std::uint32_t kTmxFlippedHorizontally = 0x80000000u;
constexpr std::uint32_t kTmxFlippedVertically = 0x40000000u;
constexpr std::uint32_t kTmxFlippedDiagonally = 0x20000000u;
constexpr std::uint32_t kTmxRotatedHexagonal120 = 0x10000000u;
constexpr std::uint32_t kTmxFlipMask = 0xF0000000u;
constexpr std::uint32_t tmxTileId(std::uint32_t gid) { return gid & ~kTmxFlipMask; }

struct TmxTileset {
    std::uint32_t firstGid = 1;
    std::string name;
    std::string source;     // the ".tsx" file as the map names it; "" when embedded
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;      // 0 when the file does not say
    int columns = 0;        // 0 when the file does not say
    int offsetX = 0;        // <tileoffset>, in points, y down as in the editor
    int offsetY = 0;
    // The tileset picture resolved against the file that names it (the
    // ".tsx" for external tilesets), as a path FileUtils can open.
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    // Tilesets made of single pictures: local tile id -> resolved picture.
    std::map<std::uint32_t, std::string> tileImages;
    TmxProperties properties;

    // Columns of the picture: the stated count, else what fits the picture.
    int columnCount() const;
    // True when the local id exists in this tileset (within tileCount when
    // known).
    bool hasTile(std::uint32_t localId) const;
};

struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    float opacity = 1.f;
    bool visible = true;
    float offsetX = 0.f;
    float offsetY = 0.f;
    std::vector<std::uint32_t> gids; // width * height, row 0 = the top row
    TmxProperties properties;

    // Cell (column, row from the top); 0 outside the layer.
    std::uint32_t gidAt(int column, int row) const;
};

enum class TmxObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;         // "type" (or "class" from editors that write it)
    TmxObjectShape shape = TmxObjectShape::Rectangle;
    double x = 0.0;           // engine convention, see above
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double rotation = 0.0;    // degrees clockwise, as in the editor
    std::uint32_t gid = 0;    // tile objects; flip bits kept
    bool visible = true;
    // Polygon and polyline corners relative to (x, y), y up like the rest.
    std::vector<std::pair<double, double>> points;
    TmxProperties properties;

    // The object as a dictionary of text properties: the custom properties,
    // then "name", "type", "x", "y", "width", "height" (and "gid" for tile
    // objects) written over any custom property of the same name. Numbers
    // are written in their shortest exact form ("32", "751.5").
    std::map<std::string, std::string> toDictionary() const;
};

struct TmxObjectGroup {
    std::string name;
    float opacity = 1.f;
    bool visible = true;
    float offsetX = 0.f;
    float offsetY = 0.f;
    std::vector<TmxObject> objects;
    TmxProperties properties;

    // The first object with that name, or nullptr.
    const TmxObject* getObject(const std::string& name) const;
};

class TmxMap {
public:
    // Reads a map file through FileUtils (external tilesets too, relative to
    // the map). nullptr on failure, with the cause, starting with the file
    // name, in *error and in the log.
    static std::unique_ptr<TmxMap> load(const std::string& file, std::string* error = nullptr);
    // The same from text already in memory; `file` names it in errors and is
    // where external tilesets are looked for.
    static std::unique_ptr<TmxMap> parse(const std::string& xml, const std::string& file,
                                         std::string* error = nullptr);

    int width = 0;       // in tiles
    int height = 0;
    int tileWidth = 0;   // in points
    int tileHeight = 0;
    std::string file;    // as given to load()/parse()
    std::vector<TmxTileset> tilesets; // increasing firstGid
    std::vector<TmxLayer> layers;     // drawing order, groups flattened
    std::vector<TmxObjectGroup> objectGroups;
    TmxProperties properties;

    double widthInPoints() const { return double(width) * tileWidth; }
    double heightInPoints() const { return double(height) * tileHeight; }
    // nullptr when there is no such layer or group (the first of a name wins).
    const TmxLayer* getLayer(const std::string& name) const;
    const TmxObjectGroup* getObjectGroup(const std::string& name) const;
    // The tileset a gid's tile belongs to (flip bits ignored), or nullptr for
    // gid 0 and gids below every tileset.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;
};

// Shortest decimal text that reads back as the same double ("1", "0.1").
std::string tmxNumberText(double value);
// The same text made with the C library alone, where the standard library
// cannot convert floating-point numbers itself (the browser build's).
std::string tmxNumberTextPortable(double value);

} // namespace engine
