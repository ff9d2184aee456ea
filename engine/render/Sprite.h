#pragma once
// A textured rectangle: a whole image file, a sprite frame from a sheet, or
// nothing yet (an empty sprite, which draws nothing until it gets a picture).
//
// - Anchor (0.5, 0.5) by default; the content size is the picture's untrimmed
//   original size, and a trimmed frame is drawn at its place inside it.
// - Failure is reported, never asserted: create() returns nullptr (with a log
//   line) when the file or frame cannot be found, and setTexture/setSpriteFrame
//   return false leaving the old picture in place.
// - Colour and opacity tint the picture (vertex colour times texel).
// - Inside a SpriteBatchNode the batch's blend function is used; a child whose
//   texture is not the batch's still draws its own picture (costing a separate
//   draw call) and a warning is logged once per sprite.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;

class Sprite : public Node {
public:
    ENGINE_CREATE_FUNC(Sprite)
    // From an image file (through the texture cache).
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From a frame in the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    // An image file of that name if there is one, else the cached frame of that
    // name, else nullptr and an error log line.
    static Sprite* createWithFileOrFrame(const std::string& name);

    bool init() override;
    bool init(const std::string& fileName);
    bool init(Texture2D* texture);
    bool init(SpriteFrame* frame);

    // Picture replacement; false (old picture kept, logged) when not found.
    bool setTexture(const std::string& fileName);
    void setTexture(Texture2D* texture);              // whole texture
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    // File of that name, else frame of that name; false when neither exists.
    bool setPictureFromFileOrFrame(const std::string& name);
    // Shows a part of the current texture (unrotated, untrimmed).
    void setTextureRect(const Rect& rect);

    Texture2D* getTexture() const { return m_texture.get(); }
    // The frame last set (nullptr after setTexture/setTextureRect).
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame != nullptr && frame == m_frame.get(); }
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    void setBlendFunc(const BlendFunc& b) { m_blend = b; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void draw(Renderer& r, const AffineTransform& nodeToWorld) override;
    // The quad draw() submits, for a given node-to-world transform. False for an
    // empty sprite.
    bool buildQuad(const AffineTransform& nodeToWorld, Quad& out) const;

    // Set by the batch node this sprite is a direct child of.
    void setBatchNode(SpriteBatchNode* batch);
    SpriteBatchNode* getBatchNode() const { return m_batch; }

private:
    void setPicture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& original);
    void updateTexCoords();

    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_quadOrigin;         // trimmed rectangle's corner in the content box
    float m_u[4] = {}, m_v[4] = {}; // bl, br, tl, tr
    BlendFunc m_blend = BlendFunc::alphaNormal();
    bool m_flipX = false;
    bool m_flipY = false;
    SpriteBatchNode* m_batch = nullptr;
    bool m_warnedMismatch = false;
};

} // namespace engine
