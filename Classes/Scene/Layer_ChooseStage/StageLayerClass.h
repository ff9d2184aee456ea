#pragma once
// The stage map (GL_STAGE, class name "Stage"), inside the stage selection's
// scroll view: the button with tag t (0 … 19) in "m_MenuBase" starts stage
// 11 + t, the map's child with tag t + 20 covers button t while it is locked,
// and "infinity1" starts the continuous run from the stage progression's
// runStageId without the unlock test.
//
// Every entry shows the buttons up to the hero's UnlockedStage (each shown
// one flips once) and hides their covers; stage 11's button always shows.
// The first visit ever shows a tip on the first stage ("yindaochuji1").
// The back key does nothing here (the frame answers it).
#include "Classes/Scene/BaseLayer.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

class StageLayerClass : public CBaseLayer<StageLayerClass>,
                        public engine::UiSelectorResolver,
                        public engine::UiMemberAssigner,
                        public engine::UiNodeLoadedListener {
public:
    static constexpr int kButtonCount = 20;
    static constexpr int kCoverTagOffset = 20;
    static constexpr const char* kFirstStageTipKey = "yindaochuji1";

    ENGINE_CREATE_FUNC(StageLayerClass)
    ~StageLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnter() override;

    void onStage(engine::Ref* sender);
    void onLevel(engine::Ref* sender);
    void ResetStageVisible();
    void resetTouchEabled();
    void onBack(engine::Ref* /*sender*/) {}

    engine::Menu* getMenuBase() const { return m_MenuBase; }
    engine::MenuItemImage* getFirstStage() const { return stage1; }

private:
    engine::Menu* m_MenuBase = nullptr;
    engine::MenuItemImage* stage1 = nullptr;
};

ZEPHRA_SCREEN_LOADER(StageLayerClassLoader, StageLayerClass);

} // namespace Zephra
