#pragma once
// Shared helpers of the render tests: a headless renderer and pixel probes in
// design coordinates (the target is 480 x 800 pixels, one pixel per unit).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/HeadlessRenderer.h"

namespace rendertest {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    int sum() const { return r + g + b; }
};

class Frame {
public:
    explicit Frame(engine::Renderer& r) { pixels = r.readPixels(w, h); }
    // (x, y) in design units, y up.
    Pixel at(int x, int y) const
    {
        const int row = h - 1 - y;
        const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    std::vector<uint8_t> pixels;
    int w = 0;
    int h = 0;
};

inline engine::Quad colourQuad(float x, float y, float w, float h, engine::Color4B c)
{
    engine::Quad q;
    q.bl.x = x; q.bl.y = y;
    q.br.x = x + w; q.br.y = y;
    q.tl.x = x; q.tl.y = y + h;
    q.tr.x = x + w; q.tr.y = y + h;
    q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    return q;
}

} // namespace rendertest

#include <unistd.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace rendertest {

// A scratch resource folder on the search path, with helpers to write pictures
// and text files into it. Caches are emptied around each test.
class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::string(ZEPHRA_BUILD_DIR) + "/render-test-res-" + std::to_string(::getpid());
        engine::FileUtils::createDirectories(dir);
        engine::FileUtils::getInstance()->setSearchPaths({dir + "/"});
        renderer = engine::HeadlessRenderer::create(480, 800);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override
    {
        engine::AutoreleasePool::current().drain();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::destroyInstance();
        renderer.reset();
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    // A w x h picture of one colour.
    void writePicture(const std::string& name, int w, int h, engine::Color4B c)
    {
        std::vector<uint8_t> px(static_cast<std::size_t>(w * h) * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r; px[i + 1] = c.g; px[i + 2] = c.b; px[i + 3] = c.a;
        }
        ASSERT_TRUE(engine::writePng(dir + "/" + name, px.data(), w, h));
    }
    void writePixels(const std::string& name, const std::vector<uint8_t>& px, int w, int h)
    {
        ASSERT_TRUE(engine::writePng(dir + "/" + name, px.data(), w, h));
    }
    void writeText(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(engine::FileUtils::writeFileAtomically(dir + "/" + name, text));
    }
    // Draws a node tree as the whole frame.
    Frame render(engine::Node* root)
    {
        renderer->beginFrame();
        root->visit(*renderer, engine::AffineTransform::identity(), true);
        renderer->endFrame();
        return Frame(*renderer);
    }

    std::string dir;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

} // namespace rendertest
