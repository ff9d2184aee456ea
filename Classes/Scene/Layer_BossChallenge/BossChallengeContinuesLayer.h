#pragma once
// Between two boss fights (GL_BOSS_CHALLENGE_CONTINUE): the next boss in the
// preview frame, its number and reward, the gold collected so far in this
// series, the entry cost and the player's gold.
//
// - "onContinue" starts the step at the challenge index; no cost is taken.
//   Without a step there it does nothing.
// - "onBack" and the back key stop the series: with steps cleared, the
//   collected gold is paid (Reward) and the title menu follows one second
//   later; with none, the title menu comes at once. The index ends at 0.
// Once the screen has started a fight or stopped the series its buttons do
// nothing more, so a second tap can neither pay twice nor start a free fight.
// - Showing the screen at index 10 posts "event_achi_finsh" (condition 12,
//   value 10) once per showing.
// The next step's boss flies in the preview frame (BossPreview) from the end
// of the entry transition to the start of the exit transition.
// Reward() and getRewardMoney() depend on the series only; the challenge
// battle pays a completed series through them too.
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/Scene/BaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

class BossChallengeContinuesLayer : public CBaseLayer<BossChallengeContinuesLayer>,
                                    public engine::UiSelectorResolver,
                                    public engine::UiMemberAssigner,
                                    public engine::UiNodeLoadedListener {
public:
    static constexpr float kPreviewScale = 0.5f;
    static constexpr int kRewardPrompt = 505;
    static constexpr unsigned char kPromptModule = 8;
    static constexpr int kAchievementIndex = 10;
    static constexpr int kAchievementCondition = 12;
    static constexpr int kAchievementValue = 10;
    static constexpr float kLeaveDelay = 1.f;

    ENGINE_CREATE_FUNC(BossChallengeContinuesLayer)
    ~BossChallengeContinuesLayer() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;

    void onContinue(engine::Ref* sender);
    void onStrench(engine::Ref* sender);
    void onBack(engine::Ref* sender);
    void refresh();

    // Gold of the steps cleared in this series.
    static int getRewardMoney();
    // Prompt 505 with the collected gold on a banner, and the gold to the hero.
    static void Reward();
    // Prompt 505 formatted with the amount (at most one number conversion).
    static std::string rewardText(int gold);

    engine::Label* getTitle() const { return m_title; }
    engine::Label* getHasAccquired() const { return m_hasAccquired; }
    engine::Label* getReward() const { return m_reward; }
    engine::Label* getCount() const { return m_count; }
    engine::Label* getMoney() const { return m_money; }
    engine::MenuItem* getContinue() const { return m_Continue; }
    Boss* getPreview() const { return m_preview.get(); }
    bool isLeaving() const { return m_leaving; }

private:
    engine::Sprite* m_Background = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_hasAccquired = nullptr;
    engine::Label* m_reward = nullptr;
    engine::Label* m_count = nullptr;
    engine::Label* m_money = nullptr;
    engine::MenuItem* m_Continue = nullptr;
    engine::RefPtr<Boss> m_preview;   // held: it may fade out of the frame
    bool m_leaving = false;
};

ZEPHRA_SCREEN_LOADER(BossChallengeContinuesLayerLoader, BossChallengeContinuesLayer);

} // namespace Zephra
