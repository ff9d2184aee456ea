/*
 * Packs RGBA rows into a PNG image in memory and, on request, puts it on disk. encodePng lays the
 * rows out with a filter byte each, deflates them in one go and wraps header, data and end mark as
 * chunks. writePng runs it first and opens the file only if bytes came back, so bad sizes or a
 * zlib failure leave an existing file alone.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdio>

namespace engine {

namespace {
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data, hence `start` is taken
// after the length is written. An empty chunk such as IEND still gets length 0 and a CRC over its
// four type bytes.
void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}
} // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, PngPacking packing)
{
    if (rgba == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        const uint8_t* row = rgba + stride * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + stride);
    }
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, so the buffer
    // is cut to it afterwards. A 2 x 2 picture gives 2 * (8 + 1) = 18 raw bytes.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                  packing == PngPacking::Fast ? Z_BEST_SPEED : 6) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bit, RGBA, deflate, no filter set, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, PngPacking packing)
{
    const std::vector<uint8_t> png = encodePng(rgba, width, height, packing);
    if (png.empty()) {
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so the file is closed even after a short write; its result counts because
    // buffered bytes may only reach the disk here.
    return std::fclose(f) == 0 && ok;
}

} // namespace engine
