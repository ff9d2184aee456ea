#pragma once
// The stage-won dialog ("Congratulations.ccbi"), read afresh by the HUD for
// every stage won: this battle's gold, the hero's lifetime score and kills,
// the gold before the reward, and the grade of this battle's score against
// the stage's score target (column 16 of the stage table):
//   score > target × 0.95            three marks, grade 4
//   score ≥ round(target × 0.9)      S, grade 3
//   score ≥ round(target × 0.85)     A, grade 2
//   otherwise                        B, grade 1
// (rounding to a whole number, halves and up from .4 upwards as the game's
// Math::round does). The reward is grade × 100 gold, paid once, by "confirm1",
// which then opens the card flip ("Reward.ccbi", z-order 10001).
//
// Without a current battle the labels stay as in the UI file and nothing is
// paid; without a stage record no grade shows and the reward stays 0. The
// back key goes to the title screen.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class PassStageSuccessLayer : public CModalBaseLayer<PassStageSuccessLayer>,
                              public engine::UiSelectorResolver,
                              public engine::UiMemberAssigner,
                              public engine::UiNodeLoadedListener {
public:
    static constexpr int kCardFlipZOrder = 10001;
    static constexpr const char* kCardFlipFile = "Reward.ccbi";

    ENGINE_CREATE_FUNC(PassStageSuccessLayer)
    ~PassStageSuccessLayer() override;
    bool init() override { return engine::Layer::init(); }

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    // The grade of a score against a target: 1 … 4 as above.
    static int gradeOf(double score, double target);

    void onConfirm(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    int getGrade() const { return m_grade; }
    int getGradeReward() const { return m_gradeReward; }
    engine::Node* getCardFlip() const { return m_cardFlip; }

private:
    void showGrade(int grade);

    engine::Label* m_Money = nullptr;
    engine::Label* m_Score = nullptr;
    engine::Label* m_diedEnimys = nullptr;
    engine::Label* m_TotalMoney = nullptr;
    engine::Sprite* m_oneS = nullptr;
    engine::Sprite* m_twoS = nullptr;
    engine::Sprite* m_threeS = nullptr;
    engine::Sprite* m_pingjiaS = nullptr;
    engine::Sprite* m_pingjiaA = nullptr;
    engine::Sprite* m_pingjiaB = nullptr;
    engine::Label* m_jiangliGold = nullptr;
    int m_grade = 0;
    int m_gradeReward = 0;
    bool m_paid = false;
    engine::Node* m_cardFlip = nullptr;   // child
};

ZEPHRA_SCREEN_LOADER(PassStageSuccessLayerLoader, PassStageSuccessLayer);

} // namespace Zephra
