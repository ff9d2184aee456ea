/*
 * Shows a texture, or a region of one, as a quad in the node's space. Files, textures, sprite
 * frames and plain rectangles all end in setPicture, which stores the region, places it in the
 * content size and has updateTexCoords compute the corner coordinates. buildQuad later combines
 * these with the matrix, flips and displayed colour, and draw submits the result. Texture
 * coordinates are therefore worked out only when the picture changes, positions at each draw.
 */
#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& fileName)
{
    return createAutoreleased<Sprite>(fileName);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createAutoreleased<Sprite>(texture);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logAt(LogLevel::Error, "sprite: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// A file wins over a frame of the same name, but a file that exists and cannot be loaded still
// falls through to the frame. An empty name skips the file check.
Sprite* Sprite::createWithFileOrFrame(const std::string& name)
{
    if (!name.empty() && FileUtils::getInstance()->isFileExist(name)) {
        if (Sprite* s = create(name)) {
            return s;
        }
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        return createWithSpriteFrame(frame);
    }
    logAt(LogLevel::Error, "sprite: %s is neither an image file nor a sprite frame", name.c_str());
    return nullptr;
}

bool Sprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& fileName)
{
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture != nullptr && init(texture);
}

// The null check comes before init(), so a failed call leaves the node untouched.
bool Sprite::init(Texture2D* texture)
{
    if (texture == nullptr || !init()) {
        return false;
    }
    setTexture(texture);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    if (frame == nullptr || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// On failure the sprite keeps the picture it had.
bool Sprite::setTexture(const std::string& fileName)
{
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

// Takes the whole texture, upright and untrimmed, and drops any sprite frame, since the picture no
// longer comes from it.
void Sprite::setTexture(Texture2D* texture)
{
    if (texture == nullptr) {
        return;
    }
    const Size s = texture->getContentSize();
    setPicture(texture, Rect({0.f, 0.f}, s), false, {}, s);
    m_frame = nullptr;
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logAt(LogLevel::Error, "sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) {
        return;
    }
    m_frame = frame;
    setPicture(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
               frame->getOriginalSize());
}

// Same search order as createWithFileOrFrame, but on a living sprite: when both lookups fail, the
// old picture stays and the error is logged.
bool Sprite::setPictureFromFileOrFrame(const std::string& name)
{
    if (!name.empty() && FileUtils::getInstance()->isFileExist(name) && setTexture(name)) {
        return true;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
        setSpriteFrame(frame);
        return true;
    }
    logAt(LogLevel::Error, "sprite: %s is neither an image file nor a sprite frame", name.c_str());
    return false;
}

// The rectangle is in texture pixels counted from the top-left corner, and its size becomes the
// content size. Without a texture the call does nothing.
void Sprite::setTextureRect(const Rect& rect)
{
    if (!m_texture) {
        return;
    }
    setPicture(m_texture.get(), rect, false, {}, rect.size);
    m_frame = nullptr;
}

// The texture must not be null, as updateTexCoords reads its size. `rect` keeps the upright width
// and height even when the region is stored rotated.
void Sprite::setPicture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& original)
{
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    // Centres the region in the original size, then shifts it by the offset. A 60 x 40 region of a
    // 100 x 80 original with offset (5, -10) starts at (25, 10), so trimmed borders still count in
    // the content size.
    m_quadOrigin = {(original.width - rect.size.width) / 2.f + offset.x,
                    (original.height - rect.size.height) / 2.f + offset.y};
    m_warnedMismatch = false;
    setContentSize(original);
    updateTexCoords();
}

void Sprite::updateTexCoords()
{
    const float tw = static_cast<float>(m_texture->getPixelsWide());
    const float th = static_cast<float>(m_texture->getPixelsHigh());
    const float x = m_rect.origin.x;
    const float y = m_rect.origin.y;
    const float w = m_rect.size.width;
    const float h = m_rect.size.height;
    if (!m_rotated) {
        // bl, br, tl, tr; v grows downwards in the image
        const float l = x / tw, r = (x + w) / tw, t = y / th, b = (y + h) / th;
        // In a 256 x 256 texture, a 128 x 64 region at (64, 32) gives u 0.25 to 0.75 and v 0.125
        // to 0.375; the bottom corners take the larger v.
        m_u[0] = l; m_v[0] = b;
        m_u[1] = r; m_v[1] = b;
        m_u[2] = l; m_v[2] = t;
        m_u[3] = r; m_v[3] = t;
    } else {
        // Stored turned clockwise: the picture's top row is the region's right column.
        const float l = x / tw, r = (x + h) / tw, t = y / th, b = (y + w) / th;
        // Width and height trade places in the texture: an upright 60 x 40 picture fills 40 across
        // and 60 down. Slots keep the upright order bl, br, tl, tr, so buildQuad needs no rotated
        // case.
        m_u[0] = l; m_v[0] = t;
        m_u[1] = l; m_v[1] = b;
        m_u[2] = r; m_v[2] = t;
        m_u[3] = r; m_v[3] = b;
    }
}

void Sprite::setBatchNode(SpriteBatchNode* batch)
{
    m_batch = batch;
    m_warnedMismatch = false;
}

// Also called by ProgressTimer with its own matrix. It returns false and leaves `q` alone when
// there is no texture; opacity 0 still yields a quad, so callers decide whether to skip it.
bool Sprite::buildQuad(const AffineTransform& m, Quad& q) const
{
    if (!m_texture) {
        return false;
    }
    const float x0 = m_quadOrigin.x;
    const float y0 = m_quadOrigin.y;
    const float x1 = x0 + m_rect.size.width;
    const float y1 = y0 + m_rect.size.height;
    const Color3B& c = getDisplayedColor();
    const Color4B color(c, getDisplayedOpacity());
    Vertex* v[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    const float xs[4] = {x0, x1, x0, x1};
    const float ys[4] = {y0, y0, y1, y1};
    // Flips exchange texture corners, not positions, so the quad stays where it is. With both set
    // the order becomes 3, 2, 1, 0: the bottom-left corner shows the picture's top right.
    int idx[4] = {0, 1, 2, 3};
    if (m_flipX) {
        std::swap(idx[0], idx[1]);
        std::swap(idx[2], idx[3]);
    }
    if (m_flipY) {
        std::swap(idx[0], idx[2]);
        std::swap(idx[1], idx[3]);
    }
    for (int i = 0; i < 4; ++i) {
        v[i]->x = m.a * xs[i] + m.c * ys[i] + m.tx;
        v[i]->y = m.b * xs[i] + m.d * ys[i] + m.ty;
        v[i]->u = m_u[idx[i]];
        v[i]->v = m_v[idx[i]];
        v[i]->color = color;
    }
    return true;
}

void Sprite::draw(Renderer& r, const AffineTransform& nodeToWorld)
{
    Quad q;
    if (!buildQuad(nodeToWorld, q) || getDisplayedOpacity() == 0) {
        return;
    }
    BlendFunc blend = m_blend;
    if (m_batch != nullptr) {
        // Inside a batch the batch's blend function replaces the sprite's own.
        blend = m_batch->getBlendFunc();
        // Warned once rather than every frame; a new picture or a new batch arms the warning
        // again. The sprite's own texture is submitted either way, so the right picture appears.
        if (m_batch->getTexture() != m_texture.get() && !m_warnedMismatch) {
            logAt(LogLevel::Warning, "batch: a child's picture is not on the batch's texture; drawn on its own");
            m_warnedMismatch = true;
        }
    }
    r.drawQuad(m_texture.get(), blend, q);
}

} // namespace engine
