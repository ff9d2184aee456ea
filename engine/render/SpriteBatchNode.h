#pragma once
// A container of sprites that share one texture and one blend function.
//
// Its children are drawn in the usual z-order with the batch's blend function,
// so, with the renderer's batching, a batch of sprites on its texture costs one
// draw call. Capacity is only a reservation hint: it doubles whenever the children
// outgrow it, and there is no limit. A child whose picture is not on the batch's
// texture is still drawn correctly with its own texture (a warning is logged once
// for it); non-sprite children are drawn as ordinary nodes.
//
// addChild/removeChild are the Node virtuals, so subclasses see every change.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& fileName, std::size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);
    using Node::init;
    bool init(const std::string& fileName, std::size_t capacity);
    bool init(Texture2D* texture, std::size_t capacity);

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = texture; }
    void setBlendFunc(const BlendFunc& b) { m_blend = b; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    std::size_t getCapacity() const { return m_capacity; }

private:
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend = BlendFunc::alphaNormal();
    std::size_t m_capacity = kDefaultCapacity;
};

} // namespace engine
