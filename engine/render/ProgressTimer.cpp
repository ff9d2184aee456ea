/*
 * Draws a cut-out of a sprite's quad whose size follows a percentage. The setters clamp their
 * input, getVisibleFraction turns it into a rectangle inside the unit square, and draw maps that
 * rectangle onto the quad the sprite builds. Nothing is cached between frames, so a changed
 * percentage, midpoint or rate shows at the next draw.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite)
{
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

// Null is ignored and keeps the present sprite, so once init has succeeded there is one.
void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == nullptr) return;
    m_sprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_rate = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
}

// The midpoint shares out the hidden part: at 25 % with rate (1,0), w is 0.25 and h is 1, and
// midpoint x 0, 0.5 or 1 puts the left edge at 0, 0.375 or 0.75. The far edge cannot pass 1.
Rect ProgressTimer::getVisibleFraction() const
{
    const float alpha = m_percentage / 100.f;
    const float w = (1.f - m_rate.x) + alpha * m_rate.x;
    const float h = (1.f - m_rate.y) + alpha * m_rate.y;
    return {m_midpoint.x * (1.f - w), m_midpoint.y * (1.f - h), w, h};
}

void ProgressTimer::draw(Renderer& r, const AffineTransform& nodeToWorld)
{
    Quad full;
    // The timer's own matrix goes in, so the sprite's position and scale have no effect here.
    if (!m_sprite || !m_sprite->buildQuad(nodeToWorld, full)) {
        return;
    }
    const Rect f = getVisibleFraction();
    if (f.size.width <= 0.f || f.size.height <= 0.f) {
        return;
    }
    // The sprite's quad is a parallelogram: interpolate positions and texture
    // coordinates bilinearly (exact for an affine map).
    auto lerp = [&full](float s, float t) {
        Vertex v;
        auto mix = [s, t](float bl, float br, float tl, float tr) {
            return (1.f - t) * ((1.f - s) * bl + s * br) + t * ((1.f - s) * tl + s * tr);
        };
        // The sprite has already swapped its texture corners for a flip, so the picture is
        // mirrored but the bar still grows from the same side.
        v.x = mix(full.bl.x, full.br.x, full.tl.x, full.tr.x);
        v.y = mix(full.bl.y, full.br.y, full.tl.y, full.tr.y);
        v.u = mix(full.bl.u, full.br.u, full.tl.u, full.tr.u);
        v.v = mix(full.bl.v, full.br.v, full.tl.v, full.tr.v);
        return v;
    };
    Quad q;
    q.bl = lerp(f.getMinX(), f.getMinY());
    q.br = lerp(f.getMaxX(), f.getMinY());
    q.tl = lerp(f.getMinX(), f.getMaxY());
    q.tr = lerp(f.getMaxX(), f.getMaxY());
    const Color3B& mine = getDisplayedColor();
    const Color3B& theirs = m_sprite->getColor();
    const Color4B c(static_cast<uint8_t>(mine.r * theirs.r / 255), static_cast<uint8_t>(mine.g * theirs.g / 255),
                    static_cast<uint8_t>(mine.b * theirs.b / 255),
                    static_cast<uint8_t>(getDisplayedOpacity() * m_sprite->getOpacity() / 255));
    // lerp leaves colours unset, so all four corners get the product here; 128 times 128 gives 128
    // * 128 / 255 = 64.
    q.bl.color = q.br.color = q.tl.color = q.tr.color = c;
    r.drawQuad(m_sprite->getTexture(), m_sprite->getBlendFunc(), q);
}

} // namespace engine
