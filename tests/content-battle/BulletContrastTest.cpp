// Every enemy bullet must read at a glance over every part of every stage
// background: its contrast (BulletContrast.h) against each background's darkest
// and brightest bullet-sized region must reach kLegible. The test prints the
// whole table, so a change of art shows what it did to each pair:
//   ctest --test-dir build/debug -R BulletContrast -V
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content-battle/BulletContrast.h"
#include "content/ContentFixture.h"
#include "engine/formats/PlistReader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

// The ratio asked of non-text graphics that must be told apart from what is
// behind them.
constexpr double kLegible = 3.0;
// About the size of an enemy bullet on the screen.
constexpr int kWindow = 16;

contrast::Picture whole(const engine::Texture2D& t)
{
    return contrast::cut(t.getPixelsWide(), t.getPixelsHigh(), t.getPixels(), 0, 0, t.getPixelsWide(),
                         t.getPixelsHigh());
}

// --- the measure itself, on pictures made here -----------------------------

contrast::Picture disc(int size, double radius, uint8_t core, double rimWidth, uint8_t rim)
{
    contrast::Picture p;
    p.width = p.height = size;
    p.rgba.assign(std::size_t(size) * size * 4, 0);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            if (d > radius) continue;
            const uint8_t v = d > radius - rimWidth ? rim : core;
            uint8_t* px = &p.rgba[(std::size_t(y) * size + x) * 4];
            px[0] = px[1] = px[2] = v;
            px[3] = 255;
        }
    }
    return p;
}

TEST(BulletContrastMeasure, ACoreAndARimReadOverAnythingWhileAGreyBlobDoesNot)
{
    const contrast::Colour black{0, 0, 0}, grey{0.5, 0.5, 0.5}, white{1, 1, 1};
    const auto ringed = disc(16, 7, 255, 2.5, 20);
    for (const auto& ground : {black, grey, white}) EXPECT_GE(contrast::measure(ringed, ground).best(), kLegible);

    // A light-grey blob without a rim vanishes over light plating...
    const auto blob = disc(16, 7, 200, 0, 200);
    EXPECT_LT(contrast::measure(blob, {0.7, 0.7, 0.7}).best(), 1.5);
    // ...and a white core alone is lost over white.
    EXPECT_LT(contrast::measure(disc(16, 7, 255, 0, 255), white).best(), 1.1);
    // Fully transparent pixels are not part of the bullet.
    EXPECT_DOUBLE_EQ(contrast::measure(contrast::Picture{4, 4, std::vector<uint8_t>(64, 0)}, black).best(), 1.0);
}

TEST(BulletContrastMeasure, FindsTheDarkestAndBrightestRegionsOfABackground)
{
    contrast::Picture bg;
    bg.width = 64;
    bg.height = 48;
    bg.rgba.assign(std::size_t(bg.width) * bg.height * 4, 60);
    auto fill = [&](int x0, int y0, uint8_t v) {
        for (int y = y0; y < y0 + 16; ++y) {
            for (int x = x0; x < x0 + 16; ++x) {
                uint8_t* px = &bg.rgba[(std::size_t(y) * bg.width + x) * 4];
                px[0] = px[1] = px[2] = v;
            }
        }
    };
    fill(40, 24, 250); // a lamp
    fill(8, 8, 0);     // a shadow
    const auto g = contrast::darkestAndBrightest(bg, 16);
    EXPECT_EQ(g.brightest.x, 40);
    EXPECT_EQ(g.brightest.y, 24);
    EXPECT_EQ(g.darkest.x, 8);
    EXPECT_EQ(g.darkest.y, 8);
    EXPECT_NEAR(g.brightest.colour.r, 250 / 255.0, 1e-9);
}

// --- the shipped art --------------------------------------------------------

class BulletContrast : public contenttest::ContentFixture {};

TEST_F(BulletContrast, EveryEnemyBulletReadsOverEveryBackground)
{
    auto& frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("zidan.plist"));
    const engine::ValueMap sheet = engine::readValueMapFromFile("zidan.plist");
    ASSERT_TRUE(sheet.contains("frames"));
    std::vector<std::string> bullets;
    for (const auto& kv : sheet.get("frames").asValueMap()) {
        if (kv.first.rfind("eb_", 0) == 0) bullets.push_back(kv.first);
    }
    ASSERT_FALSE(bullets.empty()) << "no enemy bullet frames (eb_*) in zidan.plist";

    struct Background {
        const char* name;
        contrast::Grounds grounds;
    };
    std::vector<Background> backgrounds;
    for (const char* name : {"t1/t1_1.jpg", "t1/t2_1.jpg", "t1/t3_1.jpg"}) {
        engine::Texture2D* t = engine::TextureCache::getInstance().addImage(name);
        ASSERT_NE(t, nullptr) << name;
        backgrounds.push_back({name, contrast::darkestAndBrightest(whole(*t), kWindow)});
    }

    std::printf("%-18s", "bullet");
    for (const auto& b : backgrounds) {
        std::printf("  %-22s  %-22s", (std::string(b.name) + " darkest").c_str(),
                    (std::string(b.name) + " brightest").c_str());
    }
    std::printf("\n");
    for (const std::string& name : bullets) {
        const engine::SpriteFrame* f = frames.getSpriteFrameByName(name);
        ASSERT_NE(f, nullptr) << name;
        ASSERT_FALSE(f->isRotated()) << name;
        const engine::Texture2D& tex = *f->getTexture();
        const engine::Rect& r = f->getRect();
        const auto bullet = contrast::cut(tex.getPixelsWide(), tex.getPixelsHigh(), tex.getPixels(),
                                          int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height));
        std::printf("%-18s", name.c_str());
        std::vector<std::string> failures;
        for (const auto& b : backgrounds) {
            for (const contrast::Ground* g : {&b.grounds.darkest, &b.grounds.brightest}) {
                const contrast::Reading reading = contrast::measure(bullet, g->colour);
                const bool legible = reading.best() >= kLegible;
                std::printf("  core %5.2f rim %5.2f%s", reading.core, reading.rim, legible ? "  " : " !");
                if (!legible) {
                    failures.push_back(name + " over " + b.name +
                                       (g == &b.grounds.darkest ? " (darkest" : " (brightest") + " region at " +
                                       std::to_string(g->x) + "," + std::to_string(g->y) + "): core " +
                                       std::to_string(reading.core) + ", rim " + std::to_string(reading.rim));
                }
            }
        }
        std::printf("\n");
        for (const auto& failure : failures) ADD_FAILURE() << failure << ", below " << kLegible;
    }
}

} // namespace
