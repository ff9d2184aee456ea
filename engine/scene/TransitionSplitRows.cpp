/*
 * Draws the incoming scene whole, then draws the outgoing scene again for each row on top of it,
 * clipped to that row and shifted sideways.
 */
#include "engine/scene/TransitionSplitRows.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* incoming)
{
    return createAutoreleased<TransitionSplitRows>(duration, incoming);
}

void TransitionSplitRows::drawTransition(Renderer& r, const AffineTransform& parentToWorld, float t)
{
    getInScene()->visit(r, parentToWorld, true);
    Scene* out = getOutScene();
    if (out == nullptr || t >= 1.f) {
        return;
    }
    const Size win = Director::getInstance()->getWinSize();
    const float rowH = win.height / kRows;
    // Squaring t makes the rows start slowly: at t = 0.5 they have moved a quarter of the width,
    // at t = 0.9 about four fifths.
    const float travel = win.width * t * t;
    for (int i = 0; i < kRows; ++i) {
        const float dx = (i % 2 == 0 ? travel : -travel);
        // Mark the row where it now is, then draw the shifted outgoing screen inside it.
        const float y0 = rowH * static_cast<float>(i);
        auto corner = [&](float x, float y) {
            const Vec2 p = parentToWorld.apply({x + dx, y});
            return Vertex{p.x, p.y, 0.f, 0.f, Color4B(255, 255, 255, 255)};
        };
        const Quad row{corner(0, y0), corner(win.width, y0), corner(0, y0 + rowH), corner(win.width, y0 + rowH)};
        r.beginStencilWrite(1.f);
        r.drawQuad(nullptr, BlendFunc::alphaNormal(), row);
        r.beginStencilTest(false);
        // The scene moves by the same dx as its mask, so each strip carries its own part of the
        // picture along.
        AffineTransform shift;
        shift.tx = dx;
        out->visit(r, shift.concat(parentToWorld), true);
        r.endStencil();
    }
}

} // namespace engine
