#pragma once
// Minimal PNG encoder (8-bit RGBA, no interlace) over zlib, for screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Encodes tightly packed RGBA rows (top row first). Returns empty on bad sizes.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height);
// Encodes and writes; false when the sizes are bad or the file cannot be written.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height);

} // namespace engine
