#pragma once
// Turns a string into an RGBA picture with SDL2_ttf: line breaking to a width,
// alignment inside a box and an optional outline stroke.
//
// Line breaking: explicit "\n" always breaks; otherwise lines break at spaces and
// on either side of any CJK character (Chinese needs no spaces), and a word wider
// than the box is broken between characters. Trailing spaces of a broken line are
// dropped.
//
// Font names go through the font map (see FontMap.h); the picture is made at one
// pixel per design unit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontFile;          // resolved path of a TTF/TTC file
    float fontSize = 20.f;
    Size dimensions;               // 0 width: no wrapping; 0 height: as high as the text
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    Color4B textColor{255, 255, 255, 255};
    bool outline = false;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;
};

struct TextImage {
    std::vector<uint8_t> rgba;     // top row first
    int width = 0;
    int height = 0;
};

// False (logged) when the font cannot be opened; an empty string gives a 1-pixel-wide
// transparent picture of one line's height.
bool rasterizeText(const std::string& utf8, const TextStyle& style, TextImage& out);

// The lines the text is broken into for a given font and width (0 = no limit).
std::vector<std::string> breakTextLines(const std::string& utf8, const std::string& fontFile, float fontSize,
                                        float maxWidth);

} // namespace engine
