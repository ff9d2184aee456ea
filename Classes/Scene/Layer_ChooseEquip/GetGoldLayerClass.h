#pragma once
// The not-enough-gold notice (GL_NO_GOLD, "NoGold.ccbi"): a dialog that the
// plane, wing-man and strengthen screens open when a purchase is refused for
// want of gold. It is kept hidden in its owner between uses.
//
// "onBack" (its button and the back key while it is shown) hides it and posts
// "event_touch_eabled" so the owner switches its menu back on — unless the
// sender carries tag 119, which closes it without telling the owner.
#include "Classes/Scene/BaseLayer.h"

namespace Zephra {

class GetGoldLayerClass : public CModalBaseLayer<GetGoldLayerClass>,
                          public engine::UiSelectorResolver,
                          public engine::UiMemberAssigner,
                          public engine::UiNodeLoadedListener {
public:
    static constexpr int kSilentCloseTag = 119;

    ENGINE_CREATE_FUNC(GetGoldLayerClass)
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/) override {}

    void onBack(engine::Ref* sender);
};

ZEPHRA_SCREEN_LOADER(GetGoldLayerClassLoader, GetGoldLayerClass);

} // namespace Zephra
