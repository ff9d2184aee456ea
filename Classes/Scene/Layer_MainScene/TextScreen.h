#pragma once
// The about and help screens: a text from the UI file over a touch menu
// ("TouchMenu") whose "onBack" item — like the back key, where the UI file
// switches key input on — returns to the title menu.
#include "Classes/Scene/BaseLayer.h"
#include "Classes/Scene/ScreenSupport.h"

namespace Zephra {

template <typename T>
class CTextScreen : public CModalBaseLayer<T>,
                    public engine::UiSelectorResolver,
                    public engine::UiMemberAssigner,
                    public engine::UiNodeLoadedListener {
public:
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override
    {
        ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onClose);
        return {};
    }
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override
    {
        return this->bindTouchMenu(target, name, node);
    }
    void onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/) override {}

    void onClose(engine::Ref* /*sender*/) { switchScreen(GL_LOGO); }
    void onBack(engine::Ref* sender) { onClose(sender); }
};

} // namespace Zephra
