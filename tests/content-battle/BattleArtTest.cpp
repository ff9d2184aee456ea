// The battle's effects and backgrounds in the built resource folder: what the
// validator cannot see (it checks that a sheet has its first frame and that a
// picture exists): whole animations, seamless tiles, translucent clouds and
// the black ground of the additive hit spark.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content-battle/BulletContrast.h"
#include "content/ContentFixture.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

class BattleArt : public contenttest::ContentFixture {
protected:
    engine::Texture2D* picture(const std::string& name)
    {
        engine::Texture2D* t = engine::TextureCache::getInstance().addImage(name);
        EXPECT_NE(t, nullptr) << name;
        return t;
    }

    // Mean absolute difference of the RGB values of two rows.
    static double rowDifference(const engine::Texture2D& t, int a, int b)
    {
        const auto& px = t.getPixels();
        const int w = t.getPixelsWide();
        double sum = 0;
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(int(px[(a * w + x) * 4 + c]) - int(px[(b * w + x) * 4 + c]));
            }
        }
        return sum / (3.0 * w);
    }
};

TEST_F(BattleArt, AnimationSheetsHoldEveryFrameOnOneCanvas)
{
    const struct {
        const char* sheet;
        int frames;
    } sheets[] = {{"explode_small", 8},     {"explode_medium", 8},   {"explode_large", 10},
                  {"explode_player", 10},   {"explode_boss", 12},    {"fx_bomb_flash", 6},
                  {"fx_boss_rage", 6},      {"se_station_lights", 4}, {"se_beacon", 4},
                  {"se_radar", 6},          {"se_debris", 6},        {"se_ice_glint", 5},
                  {"se_asteroid_fire", 6},  {"se_energy_core", 6},   {"se_star_gate", 8},
                  {"se_wreck_fire", 6},     {"se_lava_vent", 6},
                  {"fx_muzzle_player", 3}, {"fx_muzzle_enemy", 3}};
    for (const auto& s : sheets) expectAnimationSheet(s.sheet, s.frames);
}

// The battle stacks two copies of a background and scrolls them: the last row
// must run into the first as smoothly as any two rows inside the picture.
TEST_F(BattleArt, BackgroundsAreFullScreenTilesThatJoinTopToBottom)
{
    for (const char* name : {"t1/t1_1.jpg", "t1/t2_1.jpg", "t1/t3_1.jpg"}) {
        engine::Texture2D* t = picture(name);
        if (t == nullptr) continue;
        ASSERT_EQ(t->getPixelsWide(), 480) << name;
        ASSERT_EQ(t->getPixelsHigh(), 800) << name;
        double inside = 0;
        int rows = 0;
        for (int y = 100; y < 700; y += 50, ++rows) inside += rowDifference(*t, y, y + 1);
        inside /= rows;
        const double seam = rowDifference(*t, 799, 0);
        EXPECT_LT(seam, inside * 2.0 + 1.5) << name << ": seam " << seam << ", rows inside " << inside;
    }
}

// Most bullets fly in the middle of the screen: the middle band of every
// background stays dark, darker than its sides, whatever it shows.
TEST_F(BattleArt, BackgroundsKeepTheirMiddleBandDark)
{
    for (const char* name : {"t1/t1_1.jpg", "t1/t2_1.jpg", "t1/t3_1.jpg"}) {
        engine::Texture2D* t = picture(name);
        if (t == nullptr) continue;
        const auto& px = t->getPixels();
        const int w = t->getPixelsWide();
        const int h = t->getPixelsHigh();
        auto meanLuminance = [&](int x0, int x1) {
            double sum = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = (std::size_t(y) * w + x) * 4;
                    sum += contrast::luminance({px[i] / 255.0, px[i + 1] / 255.0, px[i + 2] / 255.0});
                }
            }
            return sum / (double(x1 - x0) * h);
        };
        const double middle = meanLuminance(w / 4, w * 3 / 4);
        const double sides = (meanLuminance(0, w / 4) + meanLuminance(w * 3 / 4, w)) / 2;
        EXPECT_LT(middle, 0.03) << name << ": middle band luminance " << middle;
        EXPECT_LT(middle, sides) << name << ": middle " << middle << ", sides " << sides;
    }
}

// Clouds pass over the units at up to full opacity: they must stay see-through.
TEST_F(BattleArt, CloudsOverTheActionStayTranslucent)
{
    for (const char* name : {"cloud_orbit.png", "cloud_dust.png", "cloud_ember.png"}) {
        engine::Texture2D* t = picture(name);
        if (t == nullptr) continue;
        EXPECT_EQ(t->getPixelsWide(), 480) << name;
        int strongest = 0;
        long visible = 0;
        const auto& px = t->getPixels();
        for (std::size_t i = 3; i < px.size(); i += 4) {
            strongest = std::max(strongest, int(px[i]));
            visible += px[i] > 8;
        }
        EXPECT_LE(strongest, 140) << name;
        EXPECT_GT(visible, long(px.size() / 4 / 10)) << name << " is almost empty";
    }
}

// hit.jpg is added (blended additively) at a random turn: its ground must be
// black, or every hit would show a grey square.
TEST_F(BattleArt, HitSparkGlowsOnBlack)
{
    engine::Texture2D* t = picture("hit.jpg");
    if (t == nullptr) return;
    const int w = t->getPixelsWide();
    const int h = t->getPixelsHigh();
    const auto& px = t->getPixels();
    auto brightness = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * w + x) * 4;
        return std::max({px[i], px[i + 1], px[i + 2]});
    };
    for (int y : {0, h - 1}) {
        for (int x : {0, w - 1}) EXPECT_LE(brightness(x, y), 10) << "corner " << x << "," << y;
    }
    EXPECT_GE(brightness(w / 2, h / 2), 240);
}

} // namespace
