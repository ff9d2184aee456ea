#pragma once
// Reads TMX maps and TSX tilesets as the Tiled editor saves them.
//
// Read: orthogonal, finite maps; embedded tilesets and external ".tsx"
// tilesets (looked up next to the map, or as the path says); tileset
// pictures, tile offsets and single-picture tiles; tile layers with data in
// CSV, base64, base64 + zlib, base64 + gzip or as <tile> elements; group
// layers (flattened, in order); object groups with rectangles, ellipses,
// points, polygons, polylines, text and tile objects; custom properties of
// the map, tilesets, layers, groups and objects (text values, multi-line
// ones included; class-typed properties read as "").
//
// Ignored (as the format asks of readers): unknown elements and attributes,
// image layers, per-tile properties, animations and collision shapes,
// wang sets, editor settings.
//
// Refused, with an error naming the file and the cause: not XML, another
// root element, other orientations, infinite maps (chunks), zstd data,
// object templates, missing or malformed sizes and numbers, layer data that
// does not decode or does not hold exactly width x height cells, tilesets
// out of firstgid order, and tile ids (layer cells or tile objects) that no
// tileset holds. Maps over 4 194 304 cells per layer are refused too, so a
// damaged size cannot exhaust memory.
#include <memory>
#include <string>

#include "engine/formats/TmxMap.h"

namespace engine {

class TmxReader {
public:
    // `file` names the document in errors; external tilesets are found
    // relative to `baseDir` (the directory of the map, "" for the current).
    static std::unique_ptr<TmxMap> read(const std::string& xml, const std::string& file,
                                        const std::string& baseDir, std::string* error);
};

} // namespace engine
