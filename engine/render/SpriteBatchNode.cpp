/*
 * Keeps the link between a batch and its direct sprite children in step with the node tree. The
 * child overrides wrap the base class calls: a sprite's batch pointer is set after an add and
 * cleared before a removal, because afterwards the parent link, and perhaps the child itself, is
 * gone.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, std::size_t capacity)
{
    return createAutoreleased<SpriteBatchNode>(fileName, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity)
{
    return createAutoreleased<SpriteBatchNode>(texture, capacity);
}

bool SpriteBatchNode::init(const std::string& fileName, std::size_t capacity)
{
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture != nullptr && init(texture, capacity);
}

bool SpriteBatchNode::init(Texture2D* texture, std::size_t capacity)
{
    if (texture == nullptr || !Node::init()) {
        return false;
    }
    m_texture = texture;
    // Zero is raised to 1 because addChild grows the capacity by doubling, and doubling zero would
    // never end.
    m_capacity = capacity > 0 ? capacity : 1;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag)
{
    if (child == nullptr || child->getParent() != nullptr) {
        Node::addChild(child, localZOrder, tag); // logs the misuse
        return;
    }
    Node::addChild(child, localZOrder, tag);
    if (auto* sprite = dynamic_cast<Sprite*>(child)) {
        sprite->setBatchNode(this);
    }
    // With the default capacity of 29, the 30th child raises it to 58.
    while (getChildrenCount() > m_capacity) {
        m_capacity *= 2;
    }
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup)
{
    if (auto* sprite = dynamic_cast<Sprite*>(child); sprite != nullptr && sprite->getParent() == this) {
        sprite->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildren()
{
    for (Node* child : getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            sprite->setBatchNode(nullptr);
        }
    }
    Node::removeAllChildren();
}

} // namespace engine
