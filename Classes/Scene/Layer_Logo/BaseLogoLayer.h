#pragma once
// The logo splash (GL_BASE_LOGO): white fades to black, the logo and its text
// fade in, then the title menu (sign-in calendar when today's sign-in is open).
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class BaseLogoLayer : public engine::Layer,
                      public engine::UiSelectorResolver,
                      public engine::UiMemberAssigner,
                      public engine::UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(BaseLogoLayer)
    ~BaseLogoLayer() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    engine::LayerColor* getFadeLayer() const { return m_fade; }

private:
    engine::Sprite* m_Logo = nullptr;
    engine::Sprite* m_LogoText = nullptr;
    engine::LayerColor* m_Base = nullptr;
    engine::LayerColor* m_fade = nullptr;   // a child
};

ZEPHRA_SCREEN_LOADER(BaseLogoLayerLoader, BaseLogoLayer);

} // namespace Zephra
