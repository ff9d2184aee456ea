#pragma once
// The stage selection (GL_CHOOSE_STAGE): the stage map ("Stage.ccbi",
// StageLayerClass) in a vertical scroll view of 480 × 800 over 480 × 1600,
// and a back button to the plane screen (also the back key).
//
// After the first stage won at the start of a run (the HUD sets
// "canIndirectLevelUp"), the first visit shows once a tip on the back button
// ("haveIndirectLevelUp" then stays true). "event_touch_eabled" switches the
// frame's menu back on.
#include "Classes/Scene/BaseLayer.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace Zephra {

class ChooseStageLayerClass : public CBaseLayer<ChooseStageLayerClass>,
                              public engine::UiSelectorResolver,
                              public engine::UiMemberAssigner,
                              public engine::UiNodeLoadedListener {
public:
    static constexpr const char* kCanReturnTipKey = "canIndirectLevelUp";
    static constexpr const char* kReturnTipShownKey = "haveIndirectLevelUp";

    ENGINE_CREATE_FUNC(ChooseStageLayerClass)
    ~ChooseStageLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onBack(engine::Ref* sender);
    void resetTouchEabled();

    engine::Menu* getMenuBase() const { return m_MenuBase; }
    engine::ScrollView* getScrollView() const { return m_ScrollView; }
    engine::MenuItemImage* getBackButton() const { return backButton; }

private:
    engine::Menu* m_MenuBase = nullptr;
    engine::ScrollView* m_ScrollView = nullptr;
    engine::MenuItemImage* backButton = nullptr;
};

ZEPHRA_SCREEN_LOADER(ChooseStageLayerClassLoader, ChooseStageLayerClass);

} // namespace Zephra
