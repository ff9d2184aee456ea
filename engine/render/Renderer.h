#pragma once
// The drawing interface nodes talk to. The Director calls beginFrame(), visits the
// running scene with Node::visit(renderer, identity, false) and calls endFrame().
//
// Nodes submit geometry already transformed to design coordinates (480 x 800,
// origin bottom-left, y up); the renderer maps the design area onto its target
// (exact fit). Submissions are collected into batches: consecutive quads with the
// same texture and blend function become one draw call, so the draw order of the
// scene graph is always respected and batching never reorders anything.
//
// Straight (non-premultiplied) alpha everywhere. BlendFunc::alphaNormal() is
// source-alpha/one-minus-source-alpha, BlendFunc::additive() source-alpha/one.
//
// Draw order is the scene walk's (Node::visit): children sorted by z-order, equal
// z-orders in insertion order (the later one on top), children with negative z
// before (below) their parent's own picture, the rest after it. Default anchors:
// sprites, labels, progress bars and particle systems at their centre; nodes,
// layers and scenes at their bottom-left corner. What a batch does with a child of
// another texture: see SpriteBatchNode.h (drawn correctly, one more draw call).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/PngWriter.h"

namespace engine {

class Node;
class Texture2D;

// One vertex as the renderer consumes it: design-space position, texture
// coordinate (0..1, v = 0 at the top row of the image), straight-alpha colour.
struct Vertex {
    float x = 0.f, y = 0.f;
    float u = 0.f, v = 0.f;
    Color4B color;
};

// A textured quad: bottom-left, bottom-right, top-left, top-right.
struct Quad {
    Vertex bl, br, tl, tr;
};

// Counters of the last completed frame (for the statistics overlay and tests).
struct FrameStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned triangles = 0;
};

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Queue quads; texture nullptr means plain colour (a white texel).
    virtual void drawQuads(const Texture2D* texture, const BlendFunc& blend, const Quad* quads,
                           std::size_t count) = 0;
    void drawQuad(const Texture2D* texture, const BlendFunc& blend, const Quad& quad)
    {
        drawQuads(texture, blend, &quad, 1);
    }
    // Queue an indexed triangle list (particles, streaks, grids, primitives).
    virtual void drawTriangles(const Texture2D* texture, const BlendFunc& blend, const Vertex* vertices,
                               std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount) = 0;
    // Line segments (pairs of points) of the given width in design units, drawn as
    // thin untextured quads (debug drawing).
    void drawLines(const Vec2* points, std::size_t count, const Color4F& color, float width);

    // Stencil clipping (nested). Between beginStencilWrite and beginStencilTest the
    // submissions only mark the stencil where their alpha exceeds the threshold (a
    // threshold of 1 or more keeps whole quads); between beginStencilTest and
    // endStencil they draw only inside the mark (outside it when inverted).
    virtual void beginStencilWrite(float alphaThreshold) = 0;
    virtual void beginStencilTest(bool inverted) = 0;
    virtual void endStencil() = 0;

    // Offscreen passes (the ripple grid), one at a time. beginOffscreen redirects
    // drawing into a cleared transparent texture the size of the target and returns
    // it; endOffscreen goes back to the target. The texture stays valid (owned by the
    // renderer) until the next pass of the same slot. Its rows are bottom-first
    // (v = y / design height) and its colours carry coverage alpha, so draw it with
    // BlendFunc{One, OneMinusSrcAlpha}. The null renderer returns nullptr.
    virtual const Texture2D* beginOffscreen(int slot) = 0;
    virtual void endOffscreen() = 0;

    // A node drawn over every frame at the end of endFrame, in design space (the
    // statistics overlay). Retained; nullptr removes it.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return m_overlay; }

    // Colour the target is cleared to in beginFrame.
    void setClearColor(const Color4F& c) { m_clearColor = c; }
    const Color4F& getClearColor() const { return m_clearColor; }

    // Counters of the last frame that ended (the overlay not included; while the
    // overlay draws they are already this frame's).
    const FrameStats& getLastFrameStats() const { return m_lastStats; }

    // Pixels of the last frame as tightly packed RGBA rows, top row first; empty when
    // the renderer has no pixels (the null renderer). Valid after endFrame.
    virtual std::vector<uint8_t> readPixels(int& width, int& height) = 0;
    // Saves the last frame as PNG. Returns false (and logs why) on failure.
    bool saveScreenshot(const std::string& path, PngPacking packing = PngPacking::Small);

protected:
    // Called by endFrame implementations before their final flush.
    void drawOverlay();

    Color4F m_clearColor{0.f, 0.f, 0.f, 1.f};
    Node* m_overlay = nullptr;
    FrameStats m_stats;
    FrameStats m_lastStats;
};

} // namespace engine
