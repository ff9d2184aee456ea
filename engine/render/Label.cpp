/*
 * Keeps a text and its style, and turns them into a texture that is drawn as a sprite. Property
 * setters compare with the stored value first, because each call to rebuild rasterises the whole
 * text again. Outlined text takes a second route through setColor, rebuild and draw, since its
 * colour lives in the pixels and not in the vertices.
 */
#include "engine/render/Label.h"

#include "engine/render/FontMap.h"

namespace engine {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign)
{
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Sprite::init()) {
        return false;
    }
    // The fields are filled directly and not through the setters, so creation rasterises once.
    m_text = text;
    m_fontName = fontName;
    m_style.fontFile = FontMap::getInstance().resolve(fontName);
    m_style.fontSize = fontSize;
    m_style.dimensions = dimensions;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    rebuild();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text != m_text) {
        m_text = text;
        rebuild();
    }
}

void Label::setFontName(const std::string& fontName)
{
    if (fontName != m_fontName) {
        m_fontName = fontName;
        m_style.fontFile = FontMap::getInstance().resolve(fontName);
        rebuild();
    }
}

void Label::setFontSize(float size)
{
    if (size != m_style.fontSize) {
        m_style.fontSize = size;
        rebuild();
    }
}

void Label::setDimensions(const Size& dimensions)
{
    if (dimensions != m_style.dimensions) {
        m_style.dimensions = dimensions;
        rebuild();
    }
}

void Label::setHorizontalAlignment(TextHAlignment a)
{
    if (a != m_style.hAlign) {
        m_style.hAlign = a;
        rebuild();
    }
}

void Label::setVerticalAlignment(TextVAlignment a)
{
    if (a != m_style.vAlign) {
        m_style.vAlign = a;
        rebuild();
    }
}

// A width of zero or less turns the outline off, which also returns the picture to white for
// tinting.
void Label::enableOutline(const Color4B& color, int width)
{
    m_style.outline = width > 0;
    m_style.outlineColor = color;
    m_style.outlineWidth = width;
    rebuild();
}

void Label::disableOutline() { enableOutline({0, 0, 0, 255}, 0); }

void Label::setColor(const Color3B& color)
{
    // The base has to store the colour first, since rebuild reads it back through getColor.
    Sprite::setColor(color);
    if (m_style.outline) {
        rebuild();
    }
}

void Label::rebuild()
{
    // With no font file the node still takes the requested box as its size, which is zero when no
    // dimensions were given.
    if (m_style.fontFile.empty()) {
        setContentSize(m_style.dimensions);
        return;
    }
    // Outlined text carries its own colours in the picture; plain text is white and
    // tinted by the vertex colour.
    m_style.textColor = m_style.outline ? Color4B(getColor(), 255) : Color4B(255, 255, 255, 255);
    TextImage image;
    if (!rasterizeText(m_text, m_style, image)) {
        setContentSize(m_style.dimensions);
        return;
    }
    // The reference from new is dropped below whether or not the pixels were accepted.
    auto* texture = new Texture2D();
    if (texture->initWithPixels(std::move(image.rgba), image.width, image.height)) {
        setTexture(texture);
    }
    texture->release();
}

void Label::draw(Renderer& r, const AffineTransform& nodeToWorld)
{
    // Sprite's own draw would tint the baked colour a second time: a channel of 128 would come out
    // near 64.
    if (!m_style.outline) {
        Sprite::draw(r, nodeToWorld);
        return;
    }
    // The text colour is in the picture: only opacity goes through the vertices.
    Quad q;
    if (!buildQuad(nodeToWorld, q) || getDisplayedOpacity() == 0) {
        return;
    }
    for (Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        v->color = Color4B(255, 255, 255, getDisplayedOpacity());
    }
    r.drawQuad(getTexture(), getBlendFunc(), q);
}

} // namespace engine
