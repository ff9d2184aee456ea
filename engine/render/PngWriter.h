#pragma once
// Minimal PNG encoder (8-bit RGBA, no interlace) over zlib, for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// How hard zlib works: pictures that are kept (sheets, single screenshots)
// are packed small; a series of frames (a run recorded for a video) is packed
// fast, at several times the speed for somewhat larger files.
enum class PngPacking { Small, Fast };

// Encodes tightly packed RGBA rows (top row first). Returns empty on bad sizes.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, PngPacking packing = PngPacking::Small);
// Encodes and writes; false when the sizes are bad or the file cannot be written.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height,
              PngPacking packing = PngPacking::Small);

} // namespace engine
