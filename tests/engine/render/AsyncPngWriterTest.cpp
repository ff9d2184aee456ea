// The frame-series writer: pictures packed fast off the main thread read back
// as the pixels given, in any number, and a picture that cannot be written is
// counted without losing the others.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/AsyncPngWriter.h"

namespace {

// Gives each picture its own bytes: the seed shifts the sequence by 31, so seed 0 starts with 0,
// seed 1 with 31 and seed 2 with 62. Two pictures saved under each other's names would therefore
// not compare equal. Alpha varies too, so it has to survive the round trip.
std::vector<uint8_t> pattern(int w, int h, int seed)
{
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7 + seed * 31) % 251);
    return rgba;
}

// Returns tightly packed RGBA rows, or an empty vector with w and h untouched when the file cannot
// be loaded.
std::vector<uint8_t> readBack(const std::string& path, int& w, int& h)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = s->w;
    h = s->h;
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y) {
        // Rows are copied one by one because the pitch may be larger than w * 4.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        out.insert(out.end(), row, row + w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

} // namespace

TEST(AsyncPngWriterTest, WritesEveryPictureAsGivenAndCountsTheOnesItCannot)
{
    const std::filesystem::path dir = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "async-png";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (engine::PngPacking packing : {engine::PngPacking::Fast, engine::PngPacking::Small}) {
        engine::AsyncPngWriter writer(packing, 2);
        for (int i = 0; i < 12; ++i) {
            // Picture 5 goes to a folder that does not exist, in the middle of the queue, so the
            // ones after it prove that the writer carries on.
            const std::string path = i == 5 ? "/nonexistent-dir/x.png" : (dir / (std::to_string(i) + ".png")).string();
            writer.save(path, pattern(37, 23, i), 37, 23);
        }
        // Waits for the queued pictures, so it must come before they are read back; one failure
        // among the twelve makes it false.
        EXPECT_FALSE(writer.finish());
        for (int i = 0; i < 12; ++i) {
            if (i == 5) continue;
            int w = 0;
            int h = 0;
            const std::vector<uint8_t> back = readBack((dir / (std::to_string(i) + ".png")).string(), w, h);
            EXPECT_EQ(w, 37);
            EXPECT_EQ(h, 23);
            EXPECT_TRUE(back == pattern(37, 23, i)) << "picture " << i;
        }
    }
    // A new writer, so the failures counted above cannot colour its result.
    engine::AsyncPngWriter clean;
    clean.save((dir / "one.png").string(), pattern(4, 4, 0), 4, 4);
    EXPECT_TRUE(clean.finish());
    std::filesystem::remove_all(dir);
}
