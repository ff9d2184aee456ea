#pragma once
// The title menu (GL_LOGO): start the stage mode or the boss challenge, reach
// the strengthen and achievement screens, switch sound, and leave the game
// with two presses of the back key.
//
// Sound: the app shell's "isOpenMusic" decides at set-up (sound ends up on
// exactly when it answers true; without the method the stored switches stay).
// "openMusic" is visible exactly while sound is on.
//
// m_flag counts back presses across every title screen of the run: the
// first shows prompt 11, the second moves the app to the background.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

class LogoLayerClass : public CBaseLayer<LogoLayerClass>,
                       public engine::UiSelectorResolver,
                       public engine::UiMemberAssigner,
                       public engine::UiNodeLoadedListener {
public:
    static constexpr int kBackPrompt = 11;
    static constexpr float kBlinkPeriod = 4.f;

    ENGINE_CREATE_FUNC(LogoLayerClass)
    ~LogoLayerClass() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void onStartGame(engine::Ref* sender);
    void onBossChallenge(engine::Ref* sender);
    void onStrength(engine::Ref* sender);
    void onAchivement(engine::Ref* sender);
    void onSystem(engine::Ref* sender);
    void onMore(engine::Ref* sender);
    void onGameCenter(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    bool isSoundOn() const { return m_soundOn; }
    engine::Sprite* getOpenMusic() const { return m_openMusic; }
    engine::Sprite* getMoveBeijing2() const { return m_MoveBeijing2; }

    static int m_flag;

private:
    void startLogoAnimation();

    engine::MenuItemImage* m_start = nullptr;
    engine::MenuItemImage* m_Strength = nullptr;
    engine::MenuItemImage* m_BossChallenge = nullptr;
    engine::MenuItemImage* m_Achivement = nullptr;
    engine::MenuItemImage* m_GameCenter = nullptr;
    engine::Sprite* m_openMusic = nullptr;
    engine::Sprite* m_MoveBeijing = nullptr;
    engine::Sprite* m_MoveBeijing2 = nullptr;
    engine::Sprite* mBackImage = nullptr;
    engine::Label* mTips = nullptr;
    bool m_soundOn = true;
    float m_elapsed = 0.f;
    bool m_updating = false;
};

ZEPHRA_SCREEN_LOADER(LogoLayerLoader, LogoLayerClass);

} // namespace Zephra
