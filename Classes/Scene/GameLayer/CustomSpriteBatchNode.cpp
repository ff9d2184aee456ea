/*
 * Keeps a batch's children in step with the battle: adding and removing a unit also updates the
 * layer help's lists, chosen by tag. The walks over the children use copies or collected lists, so
 * units may leave during them. World and help should be set before the first child is added.
 */
#include "Classes/Scene/GameLayer/CustomSpriteBatchNode.h"

#include "Classes/CreatureForVW/CollisionSprite.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Support/UnitCast.h"

namespace Zephra {

CustomSpriteBatchNode* CustomSpriteBatchNode::create(const std::string& fileName, std::size_t capacity)
{
    auto* batch = new CustomSpriteBatchNode();
    if (batch->init(fileName, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

// Only the outermost walk gets true and may clear the flag. A nested walk is reported but still
// runs, and must leave the flag to the outer one.
bool CustomSpriteBatchNode::beginWalk(const char* function, int line)
{
    if (m_loopChild) {
        reportNestedChildWalk(__FILE__, function, line);
        return false;
    }
    m_loopChild = true;
    return true;
}

void CustomSpriteBatchNode::addChild(engine::Node* child, int localZOrder, int tag)
{
    auto* unit = dynamic_cast<CollisionSprite*>(child);
    if (unit != nullptr) unit->setCollisionWorld(m_world);
    engine::SpriteBatchNode::addChild(child, localZOrder, tag);
    // The parent is checked after the base call, so a child that was not attached here never
    // enters the lists.
    if (m_help == nullptr || unit == nullptr || child->getParent() != this) return;
    switch (tag) {
    case CreatureManager::kTagPlaneBullet: m_help->addMainRoleBullet(unit); break;
    case CreatureManager::kTagMonsterBullet: m_help->addMonsterBullet(unit); break;
    case CreatureManager::kTagDrop: m_help->addDropItem(unit); break;
    default: break;
    }
}

void CustomSpriteBatchNode::removeChild(engine::Node* child, bool cleanup)
{
    auto* unit = dynamic_cast<CollisionSprite*>(child);
    // Unregistering comes first because the base removal may drop the last reference. The lists
    // are picked by the child's present tag, so it must not change after adding.
    if (m_help != nullptr && unit != nullptr) {
        switch (child->getTag()) {
        case CreatureManager::kTagMonsterBullet: m_help->removeMonsterBullet(unit); break;
        case CreatureManager::kTagDrop: m_help->removeDropItem(unit); break;
        case CreatureManager::kTagPlaneBullet: m_help->removeMainRoleBullet(unit); break;
        default: break;
        }
    }
    engine::SpriteBatchNode::removeChild(child, cleanup);
}

void CustomSpriteBatchNode::removeAllChildren()
{
    engine::RefVector<engine::Node> children = copyChildren();
    // Goes through removeChild so that each unit leaves its list too.
    for (engine::Node* child : children) removeChild(child, true);
}

void CustomSpriteBatchNode::update(float dt)
{
    const bool guarded = beginWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    for (engine::Node* child : children) {
        // An earlier child's update may have removed this one; the copy only keeps it alive.
        if (child->getParent() == this) child->update(dt);
    }
    if (guarded) m_loopChild = false;
}

void CustomSpriteBatchNode::checkChildValid(const engine::Rect& rect)
{
    const bool guarded = beginWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    engine::RefVector<UnitSprite> gone;
    for (engine::Node* child : children) {
        auto* unit = unitCast<UnitSprite>(child);
        if (unit != nullptr && !unit->checkSpriteValid(rect)) gone.pushBack(unit);
    }
    if (guarded) m_loopChild = false;
    // Fading waits until the walk is over and the flag cleared, as it may change the children.
    for (UnitSprite* unit : gone) unit->fadeOut(unit);
}

void CustomSpriteBatchNode::checkChildValid()
{
    const bool guarded = beginWalk(__func__, __LINE__);
    engine::RefVector<CollisionSprite> dead = CollisionSprite::collectInactiveChildren(this);
    if (guarded) m_loopChild = false;
    // Same two phases: collect under the flag, destroy afterwards.
    for (CollisionSprite* unit : dead) unit->destroyWithExplode();
}

void CustomSpriteBatchNode::moveChildren(const engine::Vec2& delta)
{
    engine::RefVector<engine::Node> children = copyChildren();
    for (engine::Node* child : children) {
        if (auto* unit = dynamic_cast<UnitSprite*>(child)) unit->moveSprite(delta);
    }
}

} // namespace Zephra
