// The stage map as saved by the Tiled editor, drawn on the headless GL
// renderer: each terrain tile is one colour with a white 8 x 8 mark in its
// top-left corner, so where the mark lands shows the flips.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

struct Rgb {
    int r, g, b;
};

class Pixels {
public:
    explicit Pixels(engine::Renderer& renderer) { m_rgba = renderer.readPixels(m_w, m_h); }
    // Design coordinates, y up; the target is one pixel per unit.
    Rgb at(int x, int y) const
    {
        const std::size_t i = (std::size_t(m_h - 1 - y) * std::size_t(m_w) + std::size_t(x)) * 4;
        return {m_rgba[i], m_rgba[i + 1], m_rgba[i + 2]};
    }

private:
    std::vector<uint8_t> m_rgba;
    int m_w = 0;
    int m_h = 0;
};

void expectNear(const Rgb& got, const Rgb& want, const char* what)
{
    EXPECT_NEAR(got.r, want.r, 6) << what;
    EXPECT_NEAR(got.g, want.g, 6) << what;
    EXPECT_NEAR(got.b, want.b, 6) << what;
}

TEST(TmxMapRender, TiledSavedMapDrawsItsTilesFlippedAndBlended)
{
    auto renderer = engine::HeadlessRenderer::create(480, 800);
    ASSERT_NE(renderer, nullptr);
    {
        engine::RefPtr<engine::TmxMapNode> map =
            engine::TmxMapNode::create(std::string(ZEPHRA_TEST_DATA) + "/formats/tmx/stage_gzip.tmx");
        ASSERT_NE(map.get(), nullptr);
        renderer->beginFrame();
        map->visit(*renderer, engine::AffineTransform::identity(), true);
        renderer->endFrame();
    }
    const Pixels frame(*renderer);
    const Rgb white{255, 255, 255};
    const Rgb red{200, 40, 40};
    const struct {
        const char* what;
        int x, y;
        Rgb colour;
    } probes[] = {
        {"plain tile: mark at top-left", 3, 124, white},
        {"plain tile: body", 20, 108, red},
        {"horizontal flip: mark at top-right", 124, 92, white},
        {"horizontal flip: body at top-left", 100, 92, red},
        {"vertical flip: mark at bottom-left", 132, 68, white},
        {"vertical flip: body", 150, 80, {40, 200, 40}},
        {"both flips: mark at bottom-right", 60, 36, white},
        {"both flips: top-left is body", 36, 60, {200, 200, 40}},
        {"empty cell shows the clear colour", 80, 50, {0, 0, 0}},
        // Decor's red prop tile at half opacity over the blue ground tile.
        {"layer opacity blends", 80, 110, {148, 20, 100}},
    };
    for (const auto& p : probes) {
        expectNear(frame.at(p.x, p.y), p.colour, p.what);
    }
    engine::AutoreleasePool::current().drain();
    engine::TextureCache::getInstance().removeAllTextures();
}

} // namespace
