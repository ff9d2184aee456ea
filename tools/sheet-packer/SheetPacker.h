#pragma once
// Sprite-sheet packer: PNG frames -> one sheet picture + the property list the
// engine's SpriteFrameCache reads (docs/content-pipeline.md).
//
// - A frame is named after its file's base name ("boom_1.png"); names must be
//   unique within a sheet (and, for the game, across all sheets).
// - Packing is by shelves: frames sorted by height, then width (both falling),
//   then name; every sheet width from the widest frame up to the limit is tried
//   and the one with the smallest area wins (ties: the narrower one). Frames
//   are never rotated. `padding` transparent pixels separate frames from each
//   other and from the sheet's edges.
// - With `trim`, each frame's fully transparent border is cut off first; the
//   sheet then records the frame's offset and original size so that the
//   picture still sits where it did in its own canvas. A fully transparent
//   frame keeps one pixel.
// - The output depends on the frames' pixels and names only (not on the order
//   of the inputs or on file dates): the same frames give the same bytes.
// - Errors (missing or undecodable frame, duplicate name, too large a sheet)
//   name the file and the cause; nothing is written then.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct PackFrame {
    std::string name;            // frame name in the sheet
    int width = 0;               // pixels of the stored (possibly trimmed) picture
    int height = 0;
    std::vector<std::uint8_t> rgba; // width*height*4, top row first
    int originalWidth = 0;       // the canvas the picture came from
    int originalHeight = 0;
    int trimLeft = 0;            // where the stored picture sat in that canvas
    int trimTop = 0;
};

struct PackedFrame {
    const PackFrame* frame = nullptr;
    int x = 0; // top-left corner in the sheet, y down
    int y = 0;
};

struct PackOptions {
    int padding = 2;
    bool trim = false;
    int maxSize = 4096; // neither side of the sheet may exceed it
};

struct SheetLayout {
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> frames; // in sheet order (name order)
};

// Reads a picture (PNG, or any format SDL2_image reads) as RGBA; the frame is
// named after the file's base name. Errors: "<file>: cannot read the picture (<cause>)".
bool loadFrame(const std::string& path, PackFrame* out, std::string* error);
// Cuts the transparent border off (see above).
void trimFrame(PackFrame* frame);
// Places the frames; false (with a reason) when they cannot fit the limit or
// names repeat.
bool packFrames(const std::vector<PackFrame>& frames, const PackOptions& options, SheetLayout* out,
                std::string* error);
// The sheet picture, RGBA, top row first.
std::vector<std::uint8_t> composeSheet(const SheetLayout& layout);
// The property list text: "frames" (rect, offset, originalSize, rotated per
// frame) and "texture" = textureName.
std::string sheetPlist(const SheetLayout& layout, const std::string& textureName);

// The whole job: frames from files -> sheetPath (.plist) + texturePath (.png).
// The property list names the texture by its base name.
bool buildSheet(const std::vector<std::string>& framePaths, const std::string& sheetPath,
                const std::string& texturePath, const PackOptions& options, std::string* error);

} // namespace tools
