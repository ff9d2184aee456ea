// What the map node hands the renderer for the stage fixture (5 x 4 cells of
// 32 points; terrain.png is 128 x 64, art/props.png 68 x 68 with a margin of
// 1 and a spacing of 2).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::Quad;
using engine::TmxMapNode;

struct DrawnQuad {
    const engine::Texture2D* texture;
    Quad quad;
};

class RecordingRenderer : public engine::NullRenderer {
public:
    void drawQuads(const engine::Texture2D* texture, const engine::BlendFunc& blend, const Quad* quads,
                   std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i) {
            drawn.push_back({texture, quads[i]});
        }
        NullRenderer::drawQuads(texture, blend, quads, count);
    }
    std::vector<DrawnQuad> drawn;
};

class TmxMapNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node = TmxMapNode::create(std::string(ZEPHRA_TEST_DATA) + "/formats/tmx/stage_zlib.tmx");
        ASSERT_NE(node, nullptr);
        node->retain();
    }
    void TearDown() override
    {
        if (node != nullptr) node->release();
        engine::AutoreleasePool::current().drain();
        engine::TextureCache::getInstance().removeAllTextures();
    }
    std::vector<DrawnQuad> draw()
    {
        RecordingRenderer renderer;
        renderer.beginFrame();
        node->visit(renderer, engine::AffineTransform::identity(), true);
        renderer.endFrame();
        return renderer.drawn;
    }
    // The quad whose bottom-left corner is at (x, y).
    static const Quad* at(const std::vector<DrawnQuad>& quads, float x, float y)
    {
        for (const DrawnQuad& q : quads) {
            if (q.quad.bl.x == x && q.quad.bl.y == y) return &q.quad;
        }
        return nullptr;
    }

    TmxMapNode* node = nullptr;
};

TEST_F(TmxMapNodeTest, KnowsItsSizesAndGroups)
{
    EXPECT_EQ(node->getContentSize().width, 160.f);
    EXPECT_EQ(node->getContentSize().height, 128.f);
    EXPECT_EQ(node->getMapSize().width, 5.f);
    EXPECT_EQ(node->getTileSize().height, 32.f);
    EXPECT_EQ(node->getAnchorPoint().x, 0.f);
    EXPECT_NE(node->getObjectGroup("Monster"), nullptr);
    EXPECT_EQ(node->getObjectGroup("SceneEffect"), nullptr);
    engine::setConsoleLogEnabled(false);
    EXPECT_EQ(TmxMapNode::create("no_such_map.tmx"), nullptr);
    engine::setConsoleLogEnabled(true);
}

TEST_F(TmxMapNodeTest, DrawsEveryTileBottomLeftAnchoredWithItsFlips)
{
    const std::vector<DrawnQuad> quads = draw();
    ASSERT_EQ(quads.size(), 19u + 2u); // the non-empty cells of both layers

    // Top-left cell, gid 1: tile 0 of terrain, the top-left 32 x 32 of 128 x 64.
    const Quad* plain = at(quads, 0, 96);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->tr.x, 32.f);
    EXPECT_EQ(plain->tr.y, 128.f);
    EXPECT_EQ(plain->bl.u, 0.f);
    EXPECT_EQ(plain->bl.v, 0.5f);
    EXPECT_EQ(plain->tr.u, 0.25f);
    EXPECT_EQ(plain->tr.v, 0.f);

    const struct {
        const char* what;
        float x, y;      // cell's bottom-left in the node
        float blU, blV;  // picture coordinate shown at the quad's bottom-left
        float trU, trV;
    } flips[] = {
        {"horizontal, tile 0", 96, 64, 0.25f, 0.5f, 0.f, 0.f},
        {"vertical, tile 1", 128, 64, 0.25f, 0.f, 0.5f, 0.5f},
        {"diagonal, tile 2", 0, 32, 0.75f, 0.f, 0.5f, 0.5f},
        {"both, tile 3", 32, 32, 1.f, 0.f, 0.75f, 0.5f},
    };
    for (const auto& f : flips) {
        const Quad* q = at(quads, f.x, f.y);
        ASSERT_NE(q, nullptr) << f.what;
        EXPECT_FLOAT_EQ(q->bl.u, f.blU) << f.what;
        EXPECT_FLOAT_EQ(q->bl.v, f.blV) << f.what;
        EXPECT_FLOAT_EQ(q->tr.u, f.trU) << f.what;
        EXPECT_FLOAT_EQ(q->tr.v, f.trV) << f.what;
    }
}

TEST_F(TmxMapNodeTest, AppliesLayerAndTilesetOffsetsAndLayerOpacity)
{
    const std::vector<DrawnQuad> quads = draw();
    // Decor (offset 3 right, 2 up; opacity 0.5) cell (2, 0), gid 9: the first
    // props tile, which the tileset draws 4 points lower.
    const Quad* prop = at(quads, 3 + 64, 2 + 96 - 4);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->bl.color.a, 128);
    EXPECT_FLOAT_EQ(prop->tl.u, 1.f / 68.f);
    EXPECT_FLOAT_EQ(prop->tl.v, 1.f / 68.f);
    EXPECT_EQ(at(quads, 0, 96)->bl.color.a, 255);

    node->setOpacity(0);
    EXPECT_TRUE(draw().empty());
}

TEST_F(TmxMapNodeTest, SubmitsOnlyCellsNearTheScreen)
{
    // 100 points below the screen's bottom edge only the top row shows: five
    // Ground tiles and the Decor tile above them.
    node->setPosition(0.f, -100.f);
    const std::vector<DrawnQuad> quads = draw();
    EXPECT_EQ(quads.size(), 5u + 1u);
    for (const DrawnQuad& q : quads) {
        EXPECT_GT(q.quad.tl.y, 0.f);
    }
    node->setPosition(0.f, -1000.f);
    EXPECT_TRUE(draw().empty());
    node->setPosition(600.f, 0.f);
    EXPECT_TRUE(draw().empty());
    // Only the last column peeks in at the left edge.
    node->setPosition(-130.f, 0.f);
    const std::vector<DrawnQuad> column = draw();
    EXPECT_EQ(column.size(), 4u + 1u);
}

TEST(TmxMapNodeMissingPicture, LoadsTheMapAndLeavesThoseTilesOut)
{
    const std::string file = std::string(ZEPHRA_BUILD_DIR) + "/tmx-missing-picture.tmx";
    std::ofstream(file) << R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">
 <tileset firstgid="1" name="gone" tilewidth="8" tileheight="8" tilecount="2" columns="2">
  <image source="gone.png" width="16" height="8"/>
 </tileset>
 <layer name="L" width="2" height="1"><data encoding="csv">1,2</data></layer>
</map>)";
    engine::setConsoleLogEnabled(false);
    engine::RefPtr<TmxMapNode> node = TmxMapNode::create(file);
    engine::setConsoleLogEnabled(true);
    ASSERT_NE(node.get(), nullptr);
    RecordingRenderer renderer;
    renderer.beginFrame();
    node->visit(renderer, engine::AffineTransform::identity(), true);
    renderer.endFrame();
    EXPECT_TRUE(renderer.drawn.empty());
    std::remove(file.c_str());
    engine::AutoreleasePool::current().drain();
}

} // namespace
