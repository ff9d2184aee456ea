/*
 * Counts draw calls by remembering the texture and blend function of the open batch, without
 * reading any vertex or index data.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::beginFrame()
{
    // Closing the batch makes the first draw of a frame count even when it uses the last frame's
    // state.
    m_stats = {};
    m_open = false;
}

void NullRenderer::endFrame()
{
    // The figures are saved before the overlay runs, so whatever it draws stays out of them.
    m_lastStats = m_stats;
    drawOverlay();
    ++m_frames;
}

void NullRenderer::batch(const Texture2D* texture, const BlendFunc& blend)
{
    if (!m_open || texture != m_texture || blend != m_blend) {
        ++m_stats.drawCalls;
        m_texture = texture;
        m_blend = blend;
        m_open = true;
    }
}

void NullRenderer::drawQuads(const Texture2D* texture, const BlendFunc& blend, const Quad*, std::size_t count)
{
    // An empty submission returns before batch, so it neither counts nor splits the batch around
    // it.
    if (count == 0) return;
    batch(texture, blend);
    m_stats.quads += static_cast<unsigned>(count);
}

void NullRenderer::drawTriangles(const Texture2D* texture, const BlendFunc& blend, const Vertex*,
                                 std::size_t vertexCount, const uint16_t*, std::size_t indexCount)
{
    if (vertexCount == 0 || indexCount == 0) return;
    batch(texture, blend);
    m_stats.triangles += static_cast<unsigned>(indexCount / 3);
}

// Every state change ends the batch, as in the GL renderer.
void NullRenderer::beginStencilWrite(float) { m_open = false; }
void NullRenderer::beginStencilTest(bool) { m_open = false; }
void NullRenderer::endStencil() { m_open = false; }
const Texture2D* NullRenderer::beginOffscreen(int)
{
    m_open = false;
    return nullptr;
}
void NullRenderer::endOffscreen() { m_open = false; }

std::vector<uint8_t> NullRenderer::readPixels(int& width, int& height)
{
    width = 0;
    height = 0;
    return {};
}

} // namespace engine
