#pragma once
// The pause dialog over the battle ("MainScenePauseLayer.ccbi"), made once by
// the HUD and shown on every pause:
// - "onContinue": posts "event_touch_eabled", hides itself and posts
//   "event_resume" (the HUD counts 3-2-1, then resumes the battle);
// - "onCloseMusic": switches music and sound effects together;
// - "onBack" (also the back key): leaves the battle for the plane screen
//   (the challenge index back to 0 in a boss challenge).
#include "Classes/Scene/BaseLayer.h"

namespace Zephra {

constexpr const char* kEventResume = "event_resume";

class MainScenePauseLayer : public CModalBaseLayer<MainScenePauseLayer>,
                            public engine::UiSelectorResolver,
                            public engine::UiMemberAssigner,
                            public engine::UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(MainScenePauseLayer)
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onContinue(engine::Ref* sender);
    void onCloseMusic(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    bool isSoundOn() const { return m_soundOn; }

private:
    bool m_soundOn = true;
};

ZEPHRA_SCREEN_LOADER(MainScenePauseLayerLoader, MainScenePauseLayer);

} // namespace Zephra
