/*
 * Builds sprite sheets from generated pictures, then reads the plist and the PNG back and compares
 * them with the sources pixel by pixel. Most tests go through files: a picture is written as a
 * PNG, its path goes to the packer, and the result is parsed into rectangles, offsets and original
 * sizes. The last test calls the layout step in memory. The trim test also loads its sheet into
 * the engine's shared frame cache and has to empty it again.
 */
#include "tools/sheet-packer/SheetPacker.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/formats/PlistReader.h"
#include "engine/formats/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "pipeline/PipelineFixture.h"

using tools::PackOptions;

namespace {

// Tightly packed RGBA pixels, four bytes each, top row first. A default one is 0 x 0, which is
// also how a failed read shows itself.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    // There is no bounds check, so callers first make sure that the position lies inside the
    // picture.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

// Every pixel differs from its neighbours and from other frames' pixels, so a
// misplaced or shifted copy cannot match by chance.
Picture pattern(int w, int h, std::uint8_t seed)
{
    Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Values wrap at 256, but 7 and 5 are odd, so columns and rows stay distinct for up to
            // 256 pixels. With seed 11, pixel (2,1) is 2*7+11 = 25, 5+33 = 38 and 11. The blue
            // byte is the seed alone and tells frames apart.
            px[0] = static_cast<std::uint8_t>(x * 7 + seed);
            px[1] = static_cast<std::uint8_t>(y * 5 + seed * 3);
            px[2] = seed;
            px[3] = 255;
        }
    }
    return p;
}

Picture readPng(const std::string& path)
{
    Picture p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // The caller sees a width of 0 and has to assert on it before using at().
    if (loaded == nullptr) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = rgba->w;
    p.h = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y) {
        // Copied row by row because the surface's pitch may be larger than width times 4, while
        // Picture has no padding.
        std::memcpy(&p.rgba[static_cast<std::size_t>(y) * p.w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(p.w) * 4);
    }
    SDL_FreeSurface(rgba);
    return p;
}

// One frame as the plist describes it: where it lies in the sheet, how far its centre is shifted
// from the canvas centre, and the canvas size before trimming.
struct SheetEntry {
    engine::Rect rect;
    engine::Vec2 offset;
    engine::Size original;
};

class SheetPackerTest : public PipelineFixture {
protected:
    // The file name without the folder becomes the frame's name in the sheet, so tests choose
    // frame names through this argument.
    std::string frame(const std::string& name, const Picture& p)
    {
        const std::string path = dir() + "/" + name;
        EXPECT_TRUE(engine::writePng(path, p.rgba.data(), p.w, p.h));
        return path;
    }

    // Reads the sheet the way the engine's frame cache does.
    std::map<std::string, SheetEntry> readSheet(const std::string& plist, std::string* texture,
                                                std::vector<std::string>* order = nullptr)
    {
        engine::PlistReader reader;
        engine::Value root;
        EXPECT_TRUE(reader.readFile(plist, &root)) << reader.getError();
        std::map<std::string, SheetEntry> out;
        // Stops here for a file that did not parse to a map. The caller gets no entries, and the
        // texture name is left as it was.
        if (root.getType() != engine::Value::Type::Map) return out;
        const engine::ValueMap& sheet = root.asValueMap();
        *texture = sheet.get("texture").asString();
        for (const auto& kv : sheet.get("frames").asValueMap()) {
            const engine::ValueMap& f = kv.second.asValueMap();
            SheetEntry e;
            EXPECT_TRUE(engine::parseRectString(f.get("rect").asString(), e.rect)) << kv.first;
            EXPECT_TRUE(engine::parsePointString(f.get("offset").asString().c_str(), e.offset)) << kv.first;
            EXPECT_TRUE(engine::parseSizeString(f.get("originalSize").asString(), e.original)) << kv.first;
            // The pixel checks copy rectangles upright, so a rotated frame would make them
            // meaningless.
            EXPECT_FALSE(f.get("rotated").asBool());
            out[kv.first] = e;
            // The returned map sorts names as text and loses the order of the file, so that order
            // is recorded separately.
            if (order) order->push_back(kv.first);
        }
        return out;
    }
};

TEST_F(SheetPackerTest, FramesLandWhereTheSheetSaysWithPaddingBetween)
{
    const std::map<std::string, Picture> pictures = {
        {"boom_1.png", pattern(30, 20, 11)}, {"boom_2.png", pattern(12, 40, 23)},
        {"boom_10.png", pattern(25, 25, 37)}, {"spark.png", pattern(1, 1, 51)}};
    std::vector<std::string> paths;
    // The map hands the paths over in text order: boom_1, boom_10, boom_2, spark. The packer
    // therefore has to reorder them to give the play order expected below.
    for (const auto& kv : pictures) paths.push_back(frame(kv.first, kv.second));

    std::string error;
    ASSERT_TRUE(tools::buildSheet(paths, dir() + "/boom.plist", dir() + "/boom.png", PackOptions(), &error))
        << error;
    std::string texture;
    std::vector<std::string> order;
    const auto entries = readSheet(dir() + "/boom.plist", &texture, &order);
    EXPECT_EQ(texture, "boom.png");
    // Listed in play order: numbers compare by value.
    EXPECT_EQ(order, (std::vector<std::string>{"boom_1.png", "boom_2.png", "boom_10.png", "spark.png"}));
    const Picture sheet = readPng(dir() + "/boom.png");
    ASSERT_GT(sheet.w, 0);

    ASSERT_EQ(entries.size(), pictures.size());
    for (const auto& kv : pictures) {
        SCOPED_TRACE(kv.first);
        ASSERT_EQ(entries.count(kv.first), 1u);
        const SheetEntry& e = entries.at(kv.first);
        const Picture& p = kv.second;
        // The sizes are asserted, not just expected, because the pixel loop below uses the source
        // size to index into the sheet.
        ASSERT_EQ(e.rect.size.width, p.w);
        ASSERT_EQ(e.rect.size.height, p.h);
        EXPECT_EQ(e.original.width, p.w);
        // Trimming is off by default, so the stored rectangle is the whole canvas and nothing is
        // shifted.
        EXPECT_EQ(e.offset.x, 0.f);
        EXPECT_EQ(e.offset.y, 0.f);
        const int x0 = static_cast<int>(e.rect.origin.x);
        const int y0 = static_cast<int>(e.rect.origin.y);
        // Two pixels from every edge of the sheet.
        EXPECT_GE(x0, 2);
        EXPECT_GE(y0, 2);
        EXPECT_LE(x0 + p.w + 2, sheet.w);
        EXPECT_LE(y0 + p.h + 2, sheet.h);
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                ASSERT_EQ(std::memcmp(sheet.at(x0 + x, y0 + y), p.at(x, y), 4), 0) << "at " << x << "," << y;
            }
        }
    }
    // At least two pixels between any two frames.
    for (const auto& a : entries) {
        for (const auto& b : entries) {
            // Takes each pair once and skips a frame paired with itself; four frames give six
            // pairs.
            if (a.first >= b.first) continue;
            engine::Rect grown = a.second.rect;
            grown.origin.x -= 2;
            grown.origin.y -= 2;
            // The origin moved 2 to the left, so the width needs 4 to reach 2 past the right edge.
            // A frame at x = 2 that is 30 wide grows to 0..34: a neighbour starting at 34 leaves
            // exactly 2 free pixels and passes, one at 33 fails.
            grown.size.width += 4;
            grown.size.height += 4;
            const engine::Rect& r = b.second.rect;
            const bool apart = r.getMinX() >= grown.getMaxX() || r.getMaxX() <= grown.getMinX() ||
                               r.getMinY() >= grown.getMaxY() || r.getMaxY() <= grown.getMinY();
            EXPECT_TRUE(apart) << a.first << " and " << b.first << " are closer than 2 px";
        }
    }
}

TEST_F(SheetPackerTest, TrimmedFramesKeepTheirPlaceInTheCanvas)
{
    // A 40x30 canvas with a 9x5 block at (28,3): trimmed, the sheet stores 9x5
    // and the offset must put it back at the same spot.
    Picture canvas{40, 30, std::vector<std::uint8_t>(40 * 30 * 4, 0)};
    const Picture block = pattern(9, 5, 77);
    for (int y = 0; y < 5; ++y) {
        // Copies one block row to canvas row 3 + y, column 28. The first goes to pixel 3*40 + 28 =
        // 148, which is byte 592.
        std::memcpy(&canvas.rgba[((3 + y) * 40 + 28) * 4], block.at(0, y), 9 * 4);
    }
    PackOptions options;
    options.trim = true;
    std::string error;
    // The second frame is fully transparent: 6 x 6 pixels of 4 bytes make the 144 zeros. Trimming
    // leaves nothing of it to store, which is the edge case checked below.
    ASSERT_TRUE(tools::buildSheet({frame("ship_1.png", canvas), frame("blank_1.png", Picture{6, 6, std::vector<std::uint8_t>(144, 0)})},
                                  dir() + "/t.plist", dir() + "/t.png", options, &error))
        << error;
    std::string texture;
    const auto entries = readSheet(dir() + "/t.plist", &texture);
    const SheetEntry& e = entries.at("ship_1.png");
    EXPECT_EQ(e.rect.size.width, 9.f);
    EXPECT_EQ(e.rect.size.height, 5.f);
    EXPECT_EQ(e.original.width, 40.f);
    EXPECT_EQ(e.original.height, 30.f);
    // Where the engine's sprite draws the stored rectangle inside the original
    // box (bottom-left, y up): (original - rect) / 2 + offset.
    const float left = (e.original.width - e.rect.size.width) / 2.f + e.offset.x;
    const float bottom = (e.original.height - e.rect.size.height) / 2.f + e.offset.y;
    EXPECT_EQ(left, 28.f);
    // The block was placed from the top, but the sprite box counts from the bottom: 30 - 3 rows
    // above - 5 rows of block = 22.
    EXPECT_EQ(bottom, 30.f - 3.f - 5.f);
    const Picture sheet = readPng(dir() + "/t.png");
    // One pixel is enough to notice a shifted crop, since neighbouring pattern pixels differ.
    EXPECT_EQ(std::memcmp(sheet.at(static_cast<int>(e.rect.origin.x), static_cast<int>(e.rect.origin.y)),
                          block.at(0, 0), 4),
              0);
    // A frame with nothing visible still has a (one-pixel) rectangle.
    EXPECT_EQ(entries.at("blank_1.png").rect.size.width, 1.f);
    // The canvas size survives even when all pixels were trimmed away, so the blank frame still
    // takes up its 6 pixels when drawn.
    EXPECT_EQ(entries.at("blank_1.png").original.width, 6.f);

    // The engine's frame cache takes the sheet as written.
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(dir() + "/t.plist"));
    const engine::SpriteFrame* ship = cache.getSpriteFrameByName("ship_1.png");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->getRect().origin.x, e.rect.origin.x);
    EXPECT_EQ(ship->getOffset().x, e.offset.x);
    EXPECT_EQ(ship->getOffset().y, e.offset.y);
    EXPECT_EQ(ship->getOriginalSize().height, 30.f);
    EXPECT_NE(cache.getSpriteFrameByName("blank_1.png"), nullptr);
    // Both caches are shared and the fixture does not reset them. Frames go first, so that their
    // texture is no longer in use when unused textures are dropped.
    cache.removeSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

TEST_F(SheetPackerTest, OutputDependsOnFramesNotOnTheirOrder)
{
    const std::vector<std::string> paths = {frame("a_1.png", pattern(10, 30, 1)), frame("a_2.png", pattern(20, 10, 2)),
                                            frame("a_3.png", pattern(16, 16, 3))};
    std::string error;
    ASSERT_TRUE(tools::buildSheet(paths, dir() + "/one.plist", dir() + "/one.png", PackOptions(), &error)) << error;
    ASSERT_TRUE(tools::buildSheet({paths[2], paths[0], paths[1]}, dir() + "/two.plist", dir() + "/two.png",
                                  PackOptions(), &error))
        << error;
    // Compared byte for byte, so placement and PNG encoding both have to be repeatable.
    EXPECT_EQ(bytesOf(dir() + "/one.png"), bytesOf(dir() + "/two.png"));
    // Same frames, same texture name: the lists only differ in the texture line.
    std::string one = bytesOf(dir() + "/one.plist");
    const std::string two = bytesOf(dir() + "/two.plist");
    // Both names are 7 characters long and only the first match is replaced. The frame names do
    // not contain it, so any other difference between the lists still shows.
    one.replace(one.find("one.png"), 7, "two.png");
    EXPECT_EQ(one, two);
}

TEST_F(SheetPackerTest, BadFramesAreClearErrorsAndWriteNothing)
{
    const std::string good = frame("ok_1.png", pattern(4, 4, 9));
    // Starts with a genuine PNG signature, so the file looks right by its first bytes and fails
    // only when it is decoded.
    writeFile(dir() + "/broken_1.png", "\x89PNG\r\n\x1a\n not really");
    engine::FileUtils::createDirectories(dir() + "/other");
    // Same file name in another folder and with other pixels: frame names ignore the folder, so
    // the two clash.
    const std::string twin = dir() + "/other/ok_1.png";
    ASSERT_TRUE(engine::writePng(twin, pattern(4, 4, 10).rgba.data(), 4, 4));

    struct Case {
        const char* label;
        std::vector<std::string> frames;
        PackOptions options;
        std::string mentions;
    };
    PackOptions tiny;
    tiny.maxSize = 7; // a 4x4 frame plus 2 px on each side needs 8
    const std::vector<Case> cases = {
        {"missing", {good, dir() + "/gone_1.png"}, PackOptions(), "gone_1.png: cannot read the picture"},
        {"corrupt", {good, dir() + "/broken_1.png"}, PackOptions(), "broken_1.png: cannot read the picture"},
        {"same name twice", {good, twin}, PackOptions(), "frame name ok_1.png appears twice"},
        {"no frames", {}, PackOptions(), "no frames"},
        {"too large", {good}, tiny, "do not fit a sheet of at most 7 x 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(tools::buildSheet(c.frames, dir() + "/bad.plist", dir() + "/bad.png", c.options, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // All cases share these output names, and the good frame comes first in several of them. A
        // sheet written before the error was found would show up here.
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(dir() + "/bad.plist"));
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(dir() + "/bad.png"));
    }
}

TEST_F(SheetPackerTest, ShelvesUseTheSmallestSheetTried)
{
    // Eight 10x10 frames with 2 px padding: one row would be 98x14 (1372 px²),
    // three per shelf 38x38 (1444); two or four per shelf give the smallest,
    // 1300 px².
    std::vector<tools::PackFrame> frames(8);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].name = "f_" + std::to_string(i + 1) + ".png";
        // Equal stored and original sizes describe an untrimmed frame; 10 x 10 pixels of 4 bytes
        // give the 400 bytes below.
        frames[i].width = frames[i].height = frames[i].originalWidth = frames[i].originalHeight = 10;
        frames[i].rgba.assign(400, 255);
    }
    tools::SheetLayout layout;
    std::string error;
    ASSERT_TRUE(tools::packFrames(frames, PackOptions(), &layout, &error)) << error;
    // A row of n frames is n * 12 + 2 wide. Two per shelf give 26 x 50 and four give 50 x 26; the
    // product accepts either, so the choice between equal areas is left open.
    EXPECT_EQ(layout.width * layout.height, 50 * 26);
    // Frames of equal size keep their number order, so the eighth is placed last.
    EXPECT_EQ(layout.frames.back().frame->name, "f_8.png");
}

} // namespace
