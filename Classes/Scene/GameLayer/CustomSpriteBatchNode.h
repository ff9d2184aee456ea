#pragma once
// CustomSpriteBatchNode: the batch that draws bullets and drops and keeps the
// battle's unit lists in step with its children.
//
// - Adding a child: a collision sprite first gets the batch's physics world;
//   with a GameLayerHelp set, tag 5003 joins the player-bullet list, 5004 the
//   monster-bullet list, 5013 the drop list. Removing takes it out of the
//   matching list first.
// - Per-frame update: every child gets its own update (over a copy).
// - checkChildValid(rect): unit children outside rect fade out.
//   checkChildValid(): inactive collision children are destroyWithExplode()d
//   (active ones check their own children).
// - Each walk runs over a copy of the child list; a nested walk is logged as
//   "loop child before, mLoopChild must be false" and goes on.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/SpriteBatchNode.h"

class b2World;

namespace Zephra {

class GameLayerHelp;

class CustomSpriteBatchNode : public engine::SpriteBatchNode {
public:
    static CustomSpriteBatchNode* create(const std::string& fileName, std::size_t capacity = kDefaultCapacity);

    void setCollisionWorld(b2World* world) { m_world = world; }
    b2World* getCollisionWorld() const { return m_world; }
    void setLayerHelp(GameLayerHelp* help) { m_help = help; }
    GameLayerHelp* getLayerHelp() const { return m_help; }

    void checkChildValid(const engine::Rect& rect);
    void checkChildValid();
    // Every child's moveSprite(delta) (drops that ride the map follow it).
    void moveChildren(const engine::Vec2& delta);

    using engine::SpriteBatchNode::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void update(float dt) override;

private:
    bool beginWalk(const char* function, int line);

    b2World* m_world = nullptr;        // the battle's; not owned
    GameLayerHelp* m_help = nullptr;   // the battle's; not owned
    bool m_loopChild = false;
};

} // namespace Zephra
