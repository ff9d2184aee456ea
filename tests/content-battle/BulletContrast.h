#pragma once
// How well a bullet stands out from what it flies over, in the terms of the
// contrast ratio of legibility guidelines: (L1 + 0.05) / (L2 + 0.05) of the
// relative luminances, 1 for no difference up to 21 for white on black.
//
// A bullet is read by its solid part (pixels at least half opaque), drawn
// over a ground colour with ordinary alpha blending. Its core is the mean
// luminance of the brightest quarter of that part, its rim the mean of the
// darkest quarter. Over a dark ground the bright core carries it, over a
// bright one the dark rim: the reading is the better of the two ratios.
//
// The grounds are a background's darkest and brightest regions: the mean
// colours of the darkest and brightest square windows (bullet-sized, laid
// every half window).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace contrast {

struct Colour {
    double r = 0, g = 0, b = 0; // sRGB, 0..1
};

inline double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(const Colour& c)
{
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline double ratio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Straight-alpha RGBA pixels, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Colour colour(int x, int y) const
    {
        const std::size_t i = (std::size_t(y) * width + x) * 4;
        return {rgba[i] / 255.0, rgba[i + 1] / 255.0, rgba[i + 2] / 255.0};
    }
    double alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3] / 255.0; }
};

// The part of `from` at (x, y) of size w x h (clipped to it).
inline Picture cut(int fromWidth, int fromHeight, const std::vector<uint8_t>& from, int x, int y, int w, int h)
{
    Picture p;
    p.width = std::max(0, std::min(w, fromWidth - x));
    p.height = std::max(0, std::min(h, fromHeight - y));
    p.rgba.reserve(std::size_t(p.width) * p.height * 4);
    for (int row = 0; row < p.height; ++row) {
        const auto* start = from.data() + (std::size_t(y + row) * fromWidth + x) * 4;
        p.rgba.insert(p.rgba.end(), start, start + std::size_t(p.width) * 4);
    }
    return p;
}

struct Ground {
    Colour colour;
    double luminance = 0;
    int x = 0, y = 0; // top-left corner of its window
};

struct Grounds {
    Ground darkest;
    Ground brightest;
};

inline Grounds darkestAndBrightest(const Picture& background, int window)
{
    Grounds g;
    g.darkest.luminance = 2;
    g.brightest.luminance = -1;
    const int step = std::max(1, window / 2);
    for (int y = 0; y + window <= background.height; y += step) {
        for (int x = 0; x + window <= background.width; x += step) {
            Colour sum;
            for (int yy = y; yy < y + window; ++yy) {
                for (int xx = x; xx < x + window; ++xx) {
                    const Colour c = background.colour(xx, yy);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            const double n = double(window) * window;
            const Ground here{{sum.r / n, sum.g / n, sum.b / n}, 0, x, y};
            const double l = luminance(here.colour);
            if (l < g.darkest.luminance) g.darkest = {here.colour, l, x, y};
            if (l > g.brightest.luminance) g.brightest = {here.colour, l, x, y};
        }
    }
    return g;
}

struct Reading {
    double core = 1; // ratio of the bright core to the ground
    double rim = 1;  // ratio of the dark rim to the ground
    double best() const { return std::max(core, rim); }
};

inline Reading measure(const Picture& bullet, const Colour& ground)
{
    std::vector<double> body;
    for (int y = 0; y < bullet.height; ++y) {
        for (int x = 0; x < bullet.width; ++x) {
            const double a = bullet.alpha(x, y);
            if (a < 0.5) continue;
            const Colour c = bullet.colour(x, y);
            body.push_back(luminance({a * c.r + (1 - a) * ground.r, a * c.g + (1 - a) * ground.g,
                                      a * c.b + (1 - a) * ground.b}));
        }
    }
    Reading r;
    if (body.empty()) return r;
    std::sort(body.begin(), body.end());
    const std::size_t quarter = std::max<std::size_t>(1, body.size() / 4);
    double dark = 0, bright = 0;
    for (std::size_t i = 0; i < quarter; ++i) {
        dark += body[i];
        bright += body[body.size() - 1 - i];
    }
    const double g = luminance(ground);
    r.core = ratio(bright / quarter, g);
    r.rim = ratio(dark / quarter, g);
    return r;
}

} // namespace contrast
