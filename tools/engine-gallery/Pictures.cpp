/*
 * Paints the gallery's pictures pixel by pixel and stores them in the texture cache under file
 * names, so scenes can ask for them as if they were loaded files. makePictures() passes a small
 * painter function per picture to makeTexture(), which fills the buffer and registers the texture.
 * Painters get integer pixel positions, with y counted by stored row.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace gallery {

using namespace engine;

namespace {

using Painter = std::function<Color4B(int x, int y)>;

// Calls the painter once per pixel, row by row, and packs the result as four bytes, RGBA. In a
// picture 256 wide, pixel (3, 2) starts at byte (2 * 256 + 3) * 4 = 2060.
Texture2D* makeTexture(const std::string& key, int w, int h, const Painter& paint)
{
    std::vector<uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    auto* t = new Texture2D();
    t->initWithPixels(std::move(px), w, h);
    TextureCache::getInstance().addTexture(key, t);
    // Gives up the reference from new; from here the texture lives on the cache's reference, and
    // the caller gets a borrowed pointer.
    t->release();
    return t;
}

// A shaded disc of radius r centred at (cx, cy), transparent outside.
Color4B disc(int x, int y, float cx, float cy, float r, Color3B c)
{
    // Samples the pixel's middle, and divides by r so that the rim lies at distance 1.
    const float dx = (static_cast<float>(x) + 0.5f - cx) / r;
    const float dy = (static_cast<float>(y) + 0.5f - cy) / r;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > 1.f) return {0, 0, 0, 0};
    // The light is full at (-0.4, -0.4) from the centre and falls to 0.55 one radius away from
    // that point; the disc's centre gets about 0.75.
    const float light = 0.55f + 0.45f * std::max(0.f, 1.f - std::sqrt((dx + 0.4f) * (dx + 0.4f) + (dy + 0.4f) * (dy + 0.4f)));
    // Alpha fades over the outer 1.5 pixels to smooth the rim: with r = 30 and d = 0.98, 0.6
    // pixels remain, so alpha is 0.4 of full.
    const float edge = std::min(1.f, (1.f - d) * r / 1.5f);
    return {static_cast<uint8_t>(c.r * light), static_cast<uint8_t>(c.g * light), static_cast<uint8_t>(c.b * light),
            static_cast<uint8_t>(255.f * edge)};
}

} // namespace

void makePictures()
{
    // The sheet of data/gallery-sheet.plist.
    makeTexture("gallery-sheet.png", 256, 64, [](int x, int y) -> Color4B {
        // Each ball has a 64-pixel cell; subtracting the cell's start lets the same centre (32,
        // 32) serve all three.
        if (x < 64) return disc(x, y, 32, 32, 30, {255, 70, 60});
        if (x < 128) return disc(x - 64, y, 32, 32, 30, {70, 230, 90});
        if (x < 192) return disc(x - 128, y, 32, 32, 30, {80, 120, 255});
        if (y >= 8 && y < 24 && x < 240) { // a capsule bullet, bright nose on the right
            // t runs along the 48 columns from tail to nose, and dy is the distance from the
            // middle line, which sets the alpha: at y = 8, dy is about 0.94 and alpha about 30.
            const float t = static_cast<float>(x - 192) / 48.f;
            const float dy = std::fabs(static_cast<float>(y) - 15.5f) / 8.f;
            if (dy > 1.f) return {0, 0, 0, 0};
            return {255, static_cast<uint8_t>(120 + 135 * t), static_cast<uint8_t>(40 + 60 * t),
                    static_cast<uint8_t>(255 * (1.f - dy * dy))};
        }
        if (y >= 32 && x >= 200 && x < 216) { // the same picture (32 x 16) turned clockwise
            // Stored pixel (215, 32) is the picture's (0, 0) and (200, 32) its (0, 15), so the
            // picture's left edge lies along the top of the stored area.
            const int px = y - 32;            // picture x = stored row
            const int py = 15 - (x - 200);    // picture y from the stored column
            const float t = static_cast<float>(px) / 32.f;
            const float dy = std::fabs(static_cast<float>(py) - 7.5f) / 8.f;
            return {static_cast<uint8_t>(60 + 195 * t), 200, 255, static_cast<uint8_t>(255 * (1.f - dy * dy))};
        }
        return {0, 0, 0, 0};
    });
    makeTexture("checker.png", 480, 800, [](int x, int y) -> Color4B {
        // Squares of 40 pixels fit exactly, 12 across and 20 down; the one at (0, 0) is dark.
        const bool dark = ((x / 40) + (y / 40)) % 2 == 0;
        return dark ? Color4B(40, 60, 110, 255) : Color4B(220, 225, 235, 255);
    });
    makeTexture("card-back.png", 120, 170, [](int x, int y) -> Color4B {
        const bool border = x < 6 || y < 6 || x >= 114 || y >= 164;
        if (border) return {250, 230, 150, 255};
        // x + y is constant along a diagonal, so every 12 steps of the sum change the stripe's
        // colour.
        return ((x + y) / 12) % 2 ? Color4B(150, 30, 40, 255) : Color4B(120, 20, 30, 255);
    });
    makeTexture("card-face.png", 120, 170, [](int x, int y) -> Color4B {
        const bool border = x < 6 || y < 6 || x >= 114 || y >= 164;
        if (border) return {250, 230, 150, 255};
        const Color4B coin = disc(x, y, 60, 85, 40, {255, 200, 40});
        // Rim pixels of half alpha or less take the card's own colour, so the coin leaves no
        // transparent ring.
        return coin.a > 128 ? coin : Color4B(250, 250, 240, 255);
    });
    makeTexture("bar.png", 200, 24, [](int x, int y) -> Color4B {
        // Red falls and green rises from left to right, which makes the filled part of a progress
        // bar easy to judge: halfway, red is 127 and green 140.
        const float t = static_cast<float>(x) / 200.f;
        const bool edge = y < 2 || y >= 22;
        return edge ? Color4B(255, 255, 255, 255)
                    : Color4B(static_cast<uint8_t>(255 * (1 - t)), static_cast<uint8_t>(220 * t + 30), 40, 255);
    });
    makeTexture("hole.png", 128, 128, [](int x, int y) -> Color4B {
        // An opaque star-ish blob in a transparent square: the hole's shape.
        const float dx = static_cast<float>(x) - 64.f, dy = static_cast<float>(y) - 64.f;
        // The cosine peaks five times in a turn, giving five lobes. The radius varies from 22 to
        // 58 and so stays inside the square's half width of 64.
        const float r = 40.f + 18.f * std::cos(5.f * std::atan2(dy, dx));
        return std::sqrt(dx * dx + dy * dy) < r ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    });
}

} // namespace gallery
