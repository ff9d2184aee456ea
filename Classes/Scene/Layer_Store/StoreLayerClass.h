#pragma once
// The store's showroom (GL_STORE, "StoreLayer.ccbi"): the store animation
// over the picture of its UI file. It sells nothing itself; purchases go
// through the Store on the equipment screens. Only the screen registry
// leads here; its back button and the back key lead to the title.
#include "Classes/Scene/BaseLayer.h"

namespace Zephra {

class StoreLayerClass : public CBaseLayer<StoreLayerClass>,
                        public engine::UiSelectorResolver,
                        public engine::UiMemberAssigner,
                        public engine::UiNodeLoadedListener {
public:
    static constexpr const char* kAnimation = "ziyuananimation.plist";
    static constexpr int kAnimationZOrder = 100;
    static constexpr int kAnimationTag = 100;

    ENGINE_CREATE_FUNC(StoreLayerClass)
    ~StoreLayerClass() override;
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* /*target*/, const std::string& /*name*/, engine::Node* /*node*/) override
    {
        return false;
    }
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onBack(engine::Ref* sender);
    void onBuy(engine::Ref* /*sender*/) {}
    void onBegin(engine::Ref* /*sender*/) {}
    void onPropertyChange(engine::Ref* /*event*/) {}
};

ZEPHRA_SCREEN_LOADER(StoreLayerClassLoader, StoreLayerClass);

} // namespace Zephra
