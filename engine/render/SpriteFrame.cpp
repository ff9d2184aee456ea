/*
 * Fills a frame with its picture data and a shared hold on the texture, refusing a null texture.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    if (texture == nullptr) {
        return false;
    }
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    // An original size that is not positive means an untrimmed picture: 0x0 with a 30x50 rect
    // gives 30x50.
    m_originalSize = originalSize.width > 0.f && originalSize.height > 0.f ? originalSize : rect.size;
    return true;
}

} // namespace engine
