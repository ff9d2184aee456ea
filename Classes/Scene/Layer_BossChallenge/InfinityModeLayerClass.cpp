/*
 * A notice that closes by announcing it and hiding: both of its buttons resolve to onBack(), which
 * leaves the node in its parent so that it can be shown again.
 */
#include "Classes/Scene/Layer_BossChallenge/InfinityModeLayerClass.h"

#include "engine/scene/NotificationCenter.h"

namespace Zephra {

bool InfinityModeLayerClass::init()
{
    return engine::Layer::init();
}

engine::MenuCallback InfinityModeLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    ENGINE_UI_BIND_SELECTOR(target, name, "confirm1", onBack);
    return {};
}

bool InfinityModeLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    return bindTouchMenu(target, name, node);
}

void InfinityModeLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/) {}

void InfinityModeLayerClass::onBack(engine::Ref* /*sender*/)
{
    // Posted on each close, for screens that switched their menu off while a dialog was up.
    engine::NotificationCenter::getInstance()->postNotification(kEventTouchEabled);
    setVisible(false);
}

} // namespace Zephra
