#pragma once
// The boss-challenge start screen (GL_BOSS_CHALLENGE): the next boss flying
// in the preview frame, the challenge number, the entry cost, the step's
// reward and the player's gold.
//
// "onBegin" (onStart) pays and starts the step at the challenge index:
// - without a step there (the table is shorter than the index) nothing is
//   taken and nothing starts (logged);
// - the very first challenge is free and stores "first_challenge" = 1 in the
//   hero's storage; later ones cost the entry cost and do not start with less
//   gold than that;
// - once a start was asked for, further taps on this screen do nothing, so
//   the cost is taken once per fight.
// The step's boss flies in the preview frame (BossPreview) from set-up on.
// "onStrench" opens the strengthen screen; "onBack" and the back key go to
// the title menu. "m_money" follows the hero's gold while the screen lives.
#include "Classes/CreatureForVW/Boss.h"
#include "Classes/Scene/BaseLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class BossChallengeLayer : public CBaseLayer<BossChallengeLayer>,
                           public engine::UiSelectorResolver,
                           public engine::UiMemberAssigner,
                           public engine::UiNodeLoadedListener {
public:
    static constexpr unsigned char kStorageId = 8;
    static constexpr const char* kFirstChallengeKey = "first_challenge";
    static constexpr float kPreviewScale = 0.7f;

    ENGINE_CREATE_FUNC(BossChallengeLayer)
    ~BossChallengeLayer() override;
    bool init() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;
    void update(float dt) override;

    void onStart(engine::Ref* sender);
    void onStrench(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    engine::Label* getTitle() const { return m_title; }
    engine::Label* getCost() const { return m_cost; }
    engine::Label* getReward() const { return m_reward; }
    engine::Label* getMoney() const { return m_money; }
    Boss* getPreview() const { return m_preview.get(); }
    bool isStarting() const { return m_starting; }

private:
    engine::Sprite* m_Background = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_cost = nullptr;
    engine::Label* m_reward = nullptr;
    engine::Label* m_money = nullptr;
    engine::RefPtr<Boss> m_preview;   // held: it may fade out of the frame
    bool m_starting = false;
};

ZEPHRA_SCREEN_LOADER(BossChallengeLayerLoader, BossChallengeLayer);

} // namespace Zephra
