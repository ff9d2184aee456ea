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
