#pragma once
// The battle HUD ("MainSceneLayer.ccbi", tag 5011 on the battle scene, above
// the battle layer): the hero's gold, the plane's hit-point bar, the boss
// bar, the bomb and black-hole stocks and buttons, pause, the 3-2-1
// countdown on resume, two one-time item tips, and the end of the battle.
//
// It keeps no battle state: it reads the hero entity and follows exactly
// these notifications (observed from init to the destructor):
//   "event_property_change"  gold, hit points and item stocks
//   "event_boss_hp"          the boss bar (≤ 0 hides it)
//   "event_main_plane_die"   revive while a life is left (posts
//                            "event_hero_revive"), else the stage-lost dialog
//                            (0.9 s later, once the plane's burst is seen)
//   "event_stage_finsh"      the next stage at once in a continuous run while
//                            the next stage exists, else the stage-won dialog
//   "event_touch_eabled"     the HUD's menu back on
//   "event_resume"           count 3-2-1 (3.5 s), then resume the battle
// and, for a desktop player, "engine_key": keys and a game controller
// (MainSceneLayerControls).
// The item buttons post "event_fire_bomb" (kind 3 bomb, 2 black hole) only
// while the stock is above 0; the plane spends the item.
//
// The hit-point bar shows Hp / MaxHp (full when MaxHp is 0 or less). The
// pause dialog and the stage-lost dialog are made once and shown again; the
// stage-won dialog is read when the stage is won. The back key does nothing
// here.
#include <memory>

#include "Classes/Scene/BaseLayer.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayerControls.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/NodeLoader.h"
#include "engine/ui/UiBinding.h"

namespace engine {
class FiniteTimeAction;
} // namespace engine

namespace Zephra {

class MainScenePauseLayer;
class PassStageFailureLayer;

constexpr const char* kEventMainPlaneDie = "event_main_plane_die";
constexpr const char* kEventHeroRevive = "event_hero_revive";

class MainSceneLayer : public engine::Layer,
                       public engine::UiSelectorResolver,
                       public engine::UiMemberAssigner,
                       public engine::UiNodeLoadedListener {
public:
    static constexpr int kDialogZOrder = 10000;
    static constexpr int kLostMusic = 10;
    static constexpr float kLostDialogDelay = 0.9f;   // s: the plane's burst stays in sight
    static constexpr engine::Vec2 kTipFingerOffset{75.f, -20.f};
    static constexpr int kLastContinuousStage = 30;
    static constexpr const char* kPauseFile = "MainScenePauseLayer.ccbi";
    static constexpr const char* kLostFile = "PassStageFailureLayer.ccbi";
    static constexpr const char* kWonFile = "Congratulations.ccbi";
    static constexpr const char* kShieldTipKey = "ISXINSHOUHUDUN";
    static constexpr const char* kBombTipKey = "ISXINSHOUZHADAN";

    ENGINE_CREATE_FUNC(MainSceneLayer)
    ~MainSceneLayer() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onPause(engine::Ref* sender);
    void onBomb(engine::Ref* sender);
    void onHeidong(engine::Ref* sender);

    void showDirectHudun(float dt);
    void showDirectZhadan(float dt);
    void resetTouchEabled();
    void UpDateHp();
    void UpBoosHp(float fraction);
    void updateBombState();
    void Three();
    void two();
    void one();
    void resume();

    // For the desktop controls and tests.
    engine::Menu* getMenuTouch() const { return menuTouch; }
    engine::MenuItemImage* getBombItem() const { return bomb; }
    engine::MenuItemImage* getHeidongItem() const { return hd; }
    engine::MenuItemImage* getBackLayer() const { return m_backLayer; }
    engine::Label* getMoneyLabel() const { return m_Money; }
    engine::Label* getBombLabel() const { return m_LabelBomb; }
    engine::Label* getHeidongLabel() const { return m_LabelHeidong; }
    engine::Sprite* getBossFrame() const { return bossBloodBg; }
    engine::ProgressTimer* getHpBar() const { return m_hpBar; }
    engine::ProgressTimer* getBossBar() const { return m_bossBar; }
    engine::Sprite* getCountdownDigit(int digit) const;
    MainScenePauseLayer* getPauseLayer() const { return m_pauseLayer; }
    MainSceneLayerControls& getControls() { return *m_controls; }
    PassStageFailureLayer* getFailureLayer() const { return m_failureLayer; }
    engine::Node* getSuccessLayer() const { return m_successLayer; }

private:
    void onPropertyChange(engine::Ref* event);
    void onBossHp(engine::Ref* event);
    void onPlaneDie();
    void showFailure();
    void onStageFinish();
    void showItemTip(const char* flagKey, engine::MenuItemImage* item, const char* picture, const char* text);
    void showDigit(engine::Sprite* digit, engine::FiniteTimeAction* after);

    engine::Label* m_Money = nullptr;
    engine::Sprite* m_Hp = nullptr;
    engine::Label* m_LabelHeidong = nullptr;
    engine::Label* m_LabelBomb = nullptr;
    engine::Sprite* bossBloodBg = nullptr;
    engine::Sprite* m_BossBar = nullptr;
    engine::Sprite* one_ = nullptr;
    engine::Sprite* two_ = nullptr;
    engine::Sprite* three_ = nullptr;
    engine::Menu* menuTouch = nullptr;
    engine::MenuItemImage* bomb = nullptr;
    engine::MenuItemImage* hd = nullptr;
    engine::MenuItemImage* m_backLayer = nullptr;

    MainScenePauseLayer* m_pauseLayer = nullptr;       // child
    PassStageFailureLayer* m_failureLayer = nullptr;   // child
    engine::Node* m_successLayer = nullptr;            // child
    engine::ProgressTimer* m_hpBar = nullptr;          // child
    engine::ProgressTimer* m_bossBar = nullptr;        // child
    std::unique_ptr<MainSceneLayerControls> m_controls;
};

ZEPHRA_SCREEN_LOADER(MainSceneLayerLoader, MainSceneLayer);

} // namespace Zephra
