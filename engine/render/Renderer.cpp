/*
 * Holds the drawing steps that work the same for any renderer. The overlay is kept by manual
 * retain and release, and is walked like a scene when drawOverlay is called. saveScreenshot passes
 * the result of readPixels to the PNG writer, and drawLines turns segments into quads for
 * drawQuads.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Node.h"

namespace engine {

Renderer::~Renderer() { setOverlay(nullptr); }

void Renderer::setOverlay(Node* overlay)
{
    // Retain before release: setting the node that is already the overlay could otherwise destroy
    // it in between.
    if (overlay != nullptr) overlay->retain();
    if (m_overlay != nullptr) m_overlay->release();
    m_overlay = overlay;
}

void Renderer::drawOverlay()
{
    if (m_overlay != nullptr) {
        m_overlay->visit(*this, AffineTransform::identity(), true);
    }
}

bool Renderer::saveScreenshot(const std::string& path, PngPacking packing)
{
    int w = 0;
    int h = 0;
    const std::vector<uint8_t> pixels = readPixels(w, h);
    if (pixels.empty()) {
        logAt(LogLevel::Error, "screenshot %s: the renderer has no pixels", path.c_str());
        return false;
    }
    if (!writePng(path, pixels.data(), w, h, packing)) {
        logAt(LogLevel::Error, "screenshot %s: cannot write the file", path.c_str());
        return false;
    }
    return true;
}

} // namespace engine

namespace engine {

// Points pair up as (0,1), (2,3) and so on; an odd last point is ignored. Colour components must
// lie in 0..1, and a width of 0 or less is drawn as 1.
void Renderer::drawLines(const Vec2* points, std::size_t count, const Color4F& color, float width)
{
    const Color4B c(static_cast<uint8_t>(color.r * 255.f + 0.5f), static_cast<uint8_t>(color.g * 255.f + 0.5f),
                    static_cast<uint8_t>(color.b * 255.f + 0.5f), static_cast<uint8_t>(color.a * 255.f + 0.5f));
    const float half = width > 0.f ? width / 2.f : 0.5f;
    std::vector<Quad> quads;
    quads.reserve(count / 2);
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        Vec2 dir = b - a;
        const float len = dir.length();
        // A zero-length segment gets a fixed direction to avoid dividing by zero; its quad has no
        // area.
        dir = len > 0.f ? dir / len : Vec2(1.f, 0.f);
        // The direction turned a quarter left, half the width long: from (0,0) to (10,0) at width
        // 2 it is (0,1), so the quad spans y -1 to 1.
        const Vec2 n(-dir.y * half, dir.x * half);
        Quad q;
        q.bl.x = a.x - n.x; q.bl.y = a.y - n.y;
        q.br.x = b.x - n.x; q.br.y = b.y - n.y;
        q.tl.x = a.x + n.x; q.tl.y = a.y + n.y;
        q.tr.x = b.x + n.x; q.tr.y = b.y + n.y;
        q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
        quads.push_back(q);
    }
    if (!quads.empty()) {
        drawQuads(nullptr, BlendFunc::alphaNormal(), quads.data(), quads.size());
    }
}

} // namespace engine
