/*
 * Fills the content rectangle with one untextured quad whose corners are transformed here, reading
 * the displayed colour and opacity at draw time so that nothing needs rebuilding when they change.
 */
#include "engine/render/LayerColor.h"

#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleased<LayerColor>(color, width, height);
}

// Opacity starts at 0, so draw submits nothing until it is raised.
bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color)
{
    if (!Layer::init()) {
        return false;
    }
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    if (!init(color)) {
        return false;
    }
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer& r, const AffineTransform& m)
{
    const Size& s = getContentSize();
    if (getDisplayedOpacity() == 0 || s.width <= 0.f || s.height <= 0.f) {
        return;
    }
    const Color4B c(getDisplayedColor(), getDisplayedOpacity());
    auto corner = [&m, &c](float x, float y) {
        const Vec2 p = m.apply({x, y});
        return Vertex{p.x, p.y, 0.f, 0.f, c};
    };
    // Corners go in as bottom left, bottom right, top left, top right, with y pointing up.
    const Quad q{corner(0.f, 0.f), corner(s.width, 0.f), corner(0.f, s.height), corner(s.width, s.height)};
    r.drawQuad(nullptr, m_blend, q);
}

} // namespace engine
