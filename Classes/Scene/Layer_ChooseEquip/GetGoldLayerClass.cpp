/*
 * Closes the notice from its button, telling the owner through an event unless the sender's tag
 * asks for silence.
 */
#include "Classes/Scene/Layer_ChooseEquip/GetGoldLayerClass.h"

#include "engine/scene/NotificationCenter.h"

namespace Zephra {

engine::MenuCallback GetGoldLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool GetGoldLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    return bindTouchMenu(target, name, node);
}

void GetGoldLayerClass::onBack(engine::Ref* sender)
{
    const auto* node = dynamic_cast<engine::Node*>(sender);
    // A null sender, or one that is not a node, casts to null and therefore posts the event too.
    if (node == nullptr || node->getTag() != kSilentCloseTag) {
        engine::NotificationCenter::getInstance()->postNotification(kEventTouchEabled);
    }
    setVisible(false);
}

} // namespace Zephra
