#pragma once
// A picture inside a texture: the rectangle it occupies (in texture pixels), whether
// it is stored turned by 90 degrees clockwise, and how it sits in its untrimmed
// original size (offset of the trimmed rectangle's centre from the original's centre,
// y up).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // rect: the frame's unrotated size at its place in the texture (a rotated frame
    // occupies rect.size.height x rect.size.width pixels starting at rect.origin).
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = {}, const Size& originalSize = {});
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace engine
