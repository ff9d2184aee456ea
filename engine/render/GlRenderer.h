#pragma once
// The OpenGL ES 2.0 renderer. It needs a current GLES2 context (an SDL window's or
// the headless EGL one) when initGl() is called and for as long as it draws.
//
// Batching: geometry is appended to one vertex/index stream; a new draw call
// starts whenever the texture or the blend function changes. The queued draw
// calls go to GL together, with one upload of the stream, when the stencil
// phase or the target changes, when the 16-bit index range is full and at the
// end of the frame. Submission order is draw order, so batching never changes
// what the picture looks like.
//
// Clipping uses the stencil buffer, one bit per nesting level (up to 8 levels);
// the alpha threshold of a stencil is applied with a discard in the shader.
#include <functional>
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    // offscreen: draw into a framebuffer of our own of the given pixel size
    // (headless); otherwise into the context's default framebuffer.
    bool initGl(int pixelWidth, int pixelHeight, bool offscreen);

    // Pixel size of the target (the window was resized). Offscreen targets are
    // reallocated.
    void setTargetSize(int pixelWidth, int pixelHeight);
    int getTargetWidth() const { return m_width; }
    int getTargetHeight() const { return m_height; }
    // Design area mapped onto the whole target (default 480 x 800).
    void setDesignSize(const Size& s) { m_design = s; }
    const Size& getDesignSize() const { return m_design; }

    // Called at the end of endFrame (the window swaps its buffers here).
    void setPresentHook(std::function<void()> hook) { m_present = std::move(hook); }
    // Window targets lose their pixels when presented: ask for a copy of the next
    // frame (readPixels then returns it). Offscreen targets are always readable.
    void requestCapture() { m_captureNext = true; }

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

    // Sends what is queued to GL now.
    void flush();

private:
    struct Target;
    struct Impl;
    void bindState(unsigned textureName, const BlendFunc& blend);
    void closeBatch();
    void applyStencilState();
    unsigned textureName(const Texture2D* texture);
    std::vector<uint8_t> readBound(int w, int h);

    std::unique_ptr<Impl> m_impl;
    unsigned m_generation = 0;
    int m_width = 0;
    int m_height = 0;
    Size m_design{480.f, 800.f};
    std::function<void()> m_present;
    bool m_captureNext = false;
    std::vector<uint8_t> m_captured;
    int m_capturedW = 0;
    int m_capturedH = 0;
};

} // namespace engine
