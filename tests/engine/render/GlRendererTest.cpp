/*
 * Draws small arrangements of quads and triangles into an off-screen 480 x 800 renderer and checks
 * the pixels and statistics that come out. Probe points use design coordinates, with y counted
 * upwards from the bottom edge. Pixels and statistics are read only after endFrame(), when the
 * queued draw calls have been carried out. The renderer without output is held to the same batch
 * counts as the GL one, so the two must split batches by the same rules.
 */
#include "RenderTestSupport.h"

#include <cstdio>
#include <fstream>

#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;
using rendertest::colourQuad;
using rendertest::Frame;

namespace {

// Gives each test a fresh renderer, so a clear colour or stencil state set in one cannot affect
// another. If none can be created, the ASSERT in SetUp keeps the test body from running.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer = HeadlessRenderer::create(480, 800);
        ASSERT_NE(renderer, nullptr);
    }
    std::unique_ptr<HeadlessRenderer> renderer;
};

TEST_F(GlRendererTest, QuadCoversOnlyItsRectangleInDesignCoordinates)
{
    renderer->setClearColor({0.f, 0.f, 0.f, 1.f});
    renderer->beginFrame();
    // Covers x 100 to 150 and y 600 to 640. With the y axis upside down it would land at 160 to
    // 200, and the first probe would miss it.
    renderer->drawQuad(nullptr, BlendFunc::alphaNormal(), colourQuad(100, 600, 50, 40, {255, 0, 0, 255}));
    renderer->endFrame();
    Frame f(*renderer);
    ASSERT_EQ(f.w, 480);
    EXPECT_EQ(f.at(125, 620).r, 255);
    EXPECT_EQ(f.at(125, 620).g, 0);
    EXPECT_EQ(f.at(90, 620).r, 0);   // left of it
    EXPECT_EQ(f.at(125, 590).r, 0);  // below it
    EXPECT_EQ(f.at(125, 645).r, 0);  // above it
}

TEST_F(GlRendererTest, AdditiveBlendingIsBrighterThanNormal)
{
    renderer->setClearColor({0.25f, 0.25f, 0.25f, 1.f});
    renderer->beginFrame();
    // Alpha 200 is 0.784 of full, so the quad adds about 100 in both cases. Normal blending keeps
    // about 14 of the background's 64, additive blending keeps all of it.
    const Color4B c{128, 128, 128, 200};
    renderer->drawQuad(nullptr, BlendFunc::alphaNormal(), colourQuad(0, 0, 100, 100, c));
    renderer->drawQuad(nullptr, BlendFunc::additive(), colourQuad(200, 0, 100, 100, c));
    renderer->endFrame();
    Frame f(*renderer);
    const int normal = f.at(50, 50).r;
    const int additive = f.at(250, 50).r;
    // normal: 128*a + 64*(1-a) ~ 114; additive: 64 + 128*a ~ 164
    EXPECT_NEAR(normal, 114, 3);
    EXPECT_NEAR(additive, 164, 3);
}

TEST_F(GlRendererTest, BatchesSplitOnlyOnTextureOrBlendChange)
{
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    Texture2D* a = new Texture2D();
    Texture2D* b = new Texture2D();
    ASSERT_TRUE(a->initWithPixels(px, 4, 4));
    ASSERT_TRUE(b->initWithPixels(px, 4, 4));
    NullRenderer null;
    // The same calls go to both renderers, so the expected numbers hold for each.
    for (Renderer* r : {static_cast<Renderer*>(renderer.get()), static_cast<Renderer*>(&null)}) {
        r->beginFrame();
        const Quad q = colourQuad(0, 0, 10, 10, {255, 255, 255, 255});
        r->drawQuad(a, BlendFunc::alphaNormal(), q);
        r->drawQuad(a, BlendFunc::alphaNormal(), q);  // same batch
        r->drawQuad(b, BlendFunc::alphaNormal(), q);  // texture change
        r->drawQuad(b, BlendFunc::additive(), q);     // blend change
        r->drawQuad(b, BlendFunc::additive(), q);
        r->endFrame();
        // The batches are a with a, then b in normal blending, then b with b in additive blending.
        EXPECT_EQ(r->getLastFrameStats().drawCalls, 3u);
        EXPECT_EQ(r->getLastFrameStats().quads, 5u);
    }
    a->release();
    b->release();
}

// The draw calls of a frame go to GL together over one stream: each must keep
// its own texture, blend and run of indices, also when the stream fills up in
// the middle of a batch and a triangle list sits between quads.
TEST_F(GlRendererTest, QueuedDrawCallsKeepTheirTexturesAndPlacesAcrossAFullStream)
{
    // Makes a texture of a single coloured pixel; the caller owns it and must release it.
    auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        auto* t = new Texture2D();
        t->initWithPixels({r, g, b, 255}, 1, 1);
        return t;
    };
    Texture2D* red = solid(255, 0, 0);
    Texture2D* green = solid(0, 255, 0);
    Texture2D* blue = solid(0, 0, 255);
    const Color4B white{255, 255, 255, 255};
    renderer->setClearColor({0.f, 0.f, 0.f, 1.f});
    renderer->beginFrame();
    // 16383 quads fill the 16-bit stream but for one quad's room.
    const std::vector<Quad> pile(16383, colourQuad(0, 0, 10, 10, white));
    renderer->drawQuads(red, BlendFunc::alphaNormal(), pile.data(), pile.size());
    // The pile uses 16383 * 4 = 65532 vertices, and 16-bit indices reach 65536. This quad takes
    // the last four.
    renderer->drawQuad(green, BlendFunc::alphaNormal(), colourQuad(20, 0, 10, 10, white));
    const Quad q = colourQuad(40, 0, 10, 10, white);
    // Uses three corners of the quad and leaves out the top right one. The point (42, 2) is inside
    // the triangle, while (48, 8) is in the half that must stay empty.
    const Vertex tri[3] = {q.bl, q.br, q.tl};
    const uint16_t idx[3] = {0, 1, 2};
    renderer->drawTriangles(blue, BlendFunc::alphaNormal(), tri, 3, idx, 3);
    // No room left: the stream is sent and this batch goes on in a new one.
    const std::vector<Quad> more(3, colourQuad(60, 0, 10, 10, {255, 255, 255, 128}));
    // Alpha 128 adds about half of full red each time, so a single quad would give only 128, and
    // the sum is cut off at 255.
    renderer->drawQuads(red, BlendFunc::additive(), more.data(), more.size());
    renderer->drawQuad(green, BlendFunc::additive(), colourQuad(80, 0, 10, 10, white));
    renderer->endFrame();
    Frame f(*renderer);
    const rendertest::Pixel pile0 = f.at(5, 5), green0 = f.at(25, 5), blue0 = f.at(42, 2), red1 = f.at(65, 5),
                green1 = f.at(85, 5);
    EXPECT_EQ(pile0.r, 255);
    EXPECT_EQ(pile0.g, 0);
    EXPECT_EQ(green0.g, 255);
    EXPECT_EQ(green0.r, 0);
    EXPECT_EQ(blue0.b, 255);
    EXPECT_EQ(f.at(48, 8).b, 0);      // the triangle's other half is empty
    EXPECT_EQ(red1.r, 255);            // three additive halves of red
    EXPECT_EQ(red1.g, 0);
    EXPECT_EQ(green1.g, 255);
    EXPECT_EQ(f.at(35, 5).sum(), 0);   // nothing between them
    // The red pile, the green quad, the triangle, the additive reds and the additive green.
    // Sending the stream early must not add a call.
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 5u);
    // The triangle list counts as a draw call but not as a quad.
    EXPECT_EQ(renderer->getLastFrameStats().quads, 16383u + 1u + 3u + 1u);
    red->release();
    green->release();
    blue->release();
}

TEST_F(GlRendererTest, TexturedQuadSamplesTopRowAtVZero)
{
    // 1x2 picture: top row green, bottom row blue.
    Texture2D* t = new Texture2D();
    ASSERT_TRUE(t->initWithPixels({0, 255, 0, 255, 0, 0, 255, 255}, 1, 2));
    // Nearest sampling keeps the green and blue rows from mixing.
    t->setAntiAlias(false);
    renderer->beginFrame();
    Quad q = colourQuad(0, 0, 100, 100, {255, 255, 255, 255});
    // The bottom corners get v = 1 and the top ones v = 0, so y = 90 samples v = 0.1, which lies
    // in the first row of the picture.
    q.bl.u = 0; q.bl.v = 1; q.br.u = 1; q.br.v = 1;
    q.tl.u = 0; q.tl.v = 0; q.tr.u = 1; q.tr.v = 0;
    renderer->drawQuad(t, BlendFunc::alphaNormal(), q);
    renderer->endFrame();
    Frame f(*renderer);
    EXPECT_EQ(f.at(50, 90).g, 255);
    EXPECT_EQ(f.at(50, 10).b, 255);
    t->release();
}

TEST_F(GlRendererTest, InvertedStencilDrawsOutsideTheMarkOnly)
{
    renderer->beginFrame();
    renderer->beginStencilWrite(1.f);
    // Drawn while the stencil is being written, so it only marks an area. If its white reached the
    // picture, the green check at (150, 150) would fail.
    renderer->drawQuad(nullptr, BlendFunc::alphaNormal(), colourQuad(100, 100, 100, 100, {255, 255, 255, 255}));
    renderer->beginStencilTest(true);
    renderer->drawQuad(nullptr, BlendFunc::alphaNormal(), colourQuad(0, 0, 480, 800, {0, 255, 0, 255}));
    // Without this the small red quad would still be subject to the stencil test.
    renderer->endStencil();
    renderer->drawQuad(nullptr, BlendFunc::alphaNormal(), colourQuad(300, 300, 10, 10, {255, 0, 0, 255}));
    renderer->endFrame();
    Frame f(*renderer);
    EXPECT_EQ(f.at(150, 150).g, 0);   // the hole
    EXPECT_EQ(f.at(50, 50).g, 255);   // outside
    EXPECT_EQ(f.at(305, 305).r, 255); // after the clip, drawing is unrestricted
}

TEST_F(GlRendererTest, ScreenshotIsAValidPng)
{
    renderer->beginFrame();
    // An empty frame is enough, as only the file format is checked.
    renderer->endFrame();
    const std::string path = std::string(ZEPHRA_BUILD_DIR) + "/render-test-shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    std::remove(path.c_str());
    // A path that cannot be written must be reported as false.
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-dir/x.png"));
    NullRenderer null;
    // This renderer has no pixels to save, so it refuses even a path that worked above.
    EXPECT_FALSE(null.saveScreenshot(path));
}

} // namespace
