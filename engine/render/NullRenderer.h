#pragma once
// A renderer that draws nothing, for logic tests and runs that need no pixels. It
// still counts what it is given the way the GL renderer batches it, so the
// statistics overlay and batching tests work without a GL context.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void beginFrame() override;
    void endFrame() override;
    void drawQuads(const Texture2D* texture, const BlendFunc& blend, const Quad* quads, std::size_t count) override;
    void drawTriangles(const Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                       std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount) override;
    void beginStencilWrite(float alphaThreshold) override;
    void beginStencilTest(bool inverted) override;
    void endStencil() override;
    const Texture2D* beginOffscreen(int slot) override;
    void endOffscreen() override;
    std::vector<uint8_t> readPixels(int& width, int& height) override;

    unsigned getFramesDrawn() const { return m_frames; }

private:
    void batch(const Texture2D* texture, const BlendFunc& blend);
    const Texture2D* m_texture = nullptr;
    BlendFunc m_blend;
    bool m_open = false;
    unsigned m_frames = 0;
};

} // namespace engine
