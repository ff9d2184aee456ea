#pragma once
// Text drawn with a TrueType font (SDL2_ttf). The font name goes through the font
// map (FontMap.h), so "Arial", "Helvetica", "宋体" ... all reach the bundled
// CJK-capable font.
//
// - Anchor (0.5, 0.5) by default. The content size is the dimensions when they are
//   set (text wrapped to the width, aligned inside the box), else the text's size.
// - The picture is rebuilt when the text, font, size, dimensions, alignment or
//   outline change. Colour tints the plain text through the vertex colour; with an
//   outline the text colour is baked into the picture (so the outline keeps its own
//   colour) and a colour change rebuilds it.
// - A font that cannot be opened leaves the label empty (logged), never a crash.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class Label : public Sprite {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                         TextVAlignment vAlign = TextVAlignment::Top);
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlign; }
    TextVAlignment getVerticalAlignment() const { return m_style.vAlign; }
    // Outline stroke around the glyphs; width in design units (0 removes it).
    void enableOutline(const Color4B& color, int width);
    void disableOutline();

    void setColor(const Color3B& color) override;
    void draw(Renderer& r, const AffineTransform& nodeToWorld) override;

private:
    using Sprite::init;
    void rebuild();

    std::string m_text;
    std::string m_fontName;
    TextStyle m_style;
};

} // namespace engine
