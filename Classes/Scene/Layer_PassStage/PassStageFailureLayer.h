#pragma once
// The stage-lost dialog ("PassStageFailureLayer.ccbi"), made once per battle
// HUD and refreshed (resetView) before each showing: this battle's score and
// gold. Every button first posts "event_touch_eabled" and hides the dialog:
// - "onChallenge" retries: the same stage again (refused with prompt 513 when
//   it is locked), or the boss-challenge screen after a challenge battle;
// - "onStrengthen": the strengthen screen; "onMainMenu" and "onBack" (also
//   the back key): the title screen. Both reset the challenge index.
// The battle is resumed on the way out, so nothing stays frozen.
#include "Classes/Scene/BaseLayer.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class PassStageFailureLayer : public CModalBaseLayer<PassStageFailureLayer>,
                              public engine::UiSelectorResolver,
                              public engine::UiMemberAssigner,
                              public engine::UiNodeLoadedListener {
public:
    ENGINE_CREATE_FUNC(PassStageFailureLayer)
    ~PassStageFailureLayer() override;
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnter() override;

    // Labels from the current battle; nothing without one.
    void resetView();

    void onBack(engine::Ref* sender);
    void onMainMenu(engine::Ref* sender);
    void onStrengthen(engine::Ref* sender);
    void onChallenge(engine::Ref* sender);

    engine::Label* getScoreLabel() const { return m_Score; }
    engine::Label* getMoneyLabel() const { return m_Money; }

private:
    // What every button does first.
    void close();
    void leaveTo(EGameLayer id);

    engine::Label* m_Score = nullptr;
    engine::Label* m_Money = nullptr;
    engine::Sprite* mQianghua = nullptr;
};

ZEPHRA_SCREEN_LOADER(PassStageFailureLayerLoader, PassStageFailureLayer);

} // namespace Zephra
