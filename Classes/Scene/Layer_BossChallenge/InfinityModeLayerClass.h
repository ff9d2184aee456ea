#pragma once
// The "endless mode is closed" notice (GL_INFINITY_MODE_OFF, UI class name
// "InfinityModeOff"). No screen opens it by itself: it is registered so it can
// be shown by id or embedded in another UI file. Its two buttons ("onBack",
// "confirm1") and the back key close it: "event_touch_eabled" is posted and
// the notice hides.
#include "Classes/Scene/BaseLayer.h"

namespace Zephra {

class InfinityModeLayerClass : public CModalBaseLayer<InfinityModeLayerClass>,
                               public engine::UiSelectorResolver,
                               public engine::UiMemberAssigner,
                               public engine::UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(InfinityModeLayerClass)
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onBack(engine::Ref* sender);
};

ZEPHRA_SCREEN_LOADER(InfinityModeLayerClassLoader, InfinityModeLayerClass);

} // namespace Zephra
