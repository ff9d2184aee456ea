/*
 * Calls the resource tool's functions directly, without starting its process, on small files
 * written to the test's folder. One test feeds the update-list writer lists that do not match the
 * built files and checks the error text; the other turns a generated PNG into a JPEG and decodes
 * it again to compare size and colour.
 */
#include "tools/resource-tool/ResourceTool.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>


#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "pipeline/PipelineFixture.h"

namespace {

class ResourceToolTest : public PipelineFixture {};

TEST_F(ResourceToolTest, UpdateListRefusesNamesItCannotMatch)
{
    writeFile(dir() + "/a.png", "a");
    engine::FileUtils::createDirectories(dir() + "/x");
    writeFile(dir() + "/x/a.png", "b");
    struct Case {
        const char* label;
        std::string list;
        std::vector<std::string> built;
        std::string mentions;
    };
    const std::vector<Case> cases = {
        {"listed but not built", "<U><File FileName=\"b.png\"/></U>", {dir() + "/a.png"},
         "b.png is listed but the build makes no such file"},
        {"listed twice", "<U>\n<File FileName=\"a.png\"/>\n<File FileName=\"a.png\"/></U>", {dir() + "/a.png"},
         "update.xml:3: a.png is listed twice"},
        {"two built files share the name", "<U><File FileName=\"a.png\"/></U>", {dir() + "/a.png", dir() + "/x/a.png"},
         "a.png names several built files"},
        {"not XML", "<U><File", {}, "update.xml:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(dir() + "/update.xml", c.list);
        std::string error;
        EXPECT_FALSE(tools::writeUpdateList(dir() + "/update.xml", dir() + "/out.xml", c.built, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // An empty list ships as an empty list.
    writeFile(dir() + "/update.xml", "<UpdateFiles/>");
    std::string error;
    ASSERT_TRUE(tools::writeUpdateList(dir() + "/update.xml", dir() + "/out.xml", {}, &error)) << error;
    // The root tag does not trip this search: "<UpdateFiles" does not contain "<File".
    EXPECT_EQ(bytesOf(dir() + "/out.xml").find("<File"), std::string::npos);
}

TEST_F(ResourceToolTest, JpegKeepsSizeAndColourAndLaysTransparencyOverBlack)
{
    // Left half opaque orange, right half fully transparent white.
    const int w = 32;
    const int h = 16;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const bool left = x < w / 2;
            p[0] = 255;
            p[1] = left ? 128 : 255;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 0;
        }
    }
    ASSERT_TRUE(engine::writePng(dir() + "/in.png", rgba.data(), w, h));
    std::string error;
    ASSERT_TRUE(tools::toJpeg(dir() + "/in.png", dir() + "/out.jpg", 95, &error)) << error;
    // These three bytes open every JPEG file, so a PNG merely saved under the new name would fail
    // here.
    EXPECT_EQ(bytesOf(dir() + "/out.jpg").substr(0, 3), "\xFF\xD8\xFF");

    SDL_Surface* loaded = IMG_Load((dir() + "/out.jpg").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The decoded layout is up to the image library; converting to RGBA32 fixes the byte order
    // that the checks index by.
    SDL_Surface* got = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->w, w);
    EXPECT_EQ(got->h, h);
    auto pixel = [got](int x, int y) {
        // Rows are stepped by pitch, not by width times 4, since a surface may pad its rows.
        return static_cast<const std::uint8_t*>(got->pixels) + static_cast<std::size_t>(y) * got->pitch + x * 4;
    };
    // Both samples lie 12 pixels from the colour edge at x = 16, away from the smearing JPEG
    // causes there. The tolerance of 12 allows for the remaining loss.
    const std::uint8_t* orange = pixel(4, 8);
    const std::uint8_t* black = pixel(28, 8);
    EXPECT_NEAR(orange[0], 255, 12);
    EXPECT_NEAR(orange[1], 128, 12);
    EXPECT_NEAR(orange[2], 0, 12);
    // The source colour here is white with alpha 0. Just dropping the alpha would give 255, so
    // values near 0 prove the blend over black.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(black[c], 0, 12);
    SDL_FreeSurface(got);

    EXPECT_FALSE(tools::toJpeg(dir() + "/none.png", dir() + "/x.jpg", 90, &error));
    EXPECT_NE(error.find("none.png: cannot read the picture"), std::string::npos) << error;
}

} // namespace
