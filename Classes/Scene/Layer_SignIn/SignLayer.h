#pragma once
// The sign-in calendar (GL_SIGN_REWARD): the seven days of the cycle, days
// before today marked as taken and today pulsing. "onLingqu" takes today's
// reward (once a day: CSign refuses a second one), shows its message and goes
// to the title menu; "onSign" goes there without taking it.
#include "Classes/Scene/BaseLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class SignLayer : public engine::Layer,
                  public engine::UiSelectorResolver,
                  public engine::UiMemberAssigner,
                  public engine::UiNodeLoadedListener {
public:
    static constexpr int kDays = 7;
    static constexpr const char* kTakenPicture = "UI_meiridenglu_yilingqu.png";
    // The tag of a day card's reward caption in the UI file (hidden once taken).
    static constexpr int kRewardCaptionTag = 1;

    ENGINE_CREATE_FUNC(SignLayer)
    ~SignLayer() override;

    engine::MenuCallback onResolveMenuItemSelector(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onSign(engine::Ref* sender);
    void onLingqu(engine::Ref* sender);
    void switchToMain();

    // The message shown after taking the reward of a cycle day (1 … 7).
    static const char* messageOfDay(int day);
    engine::Sprite* getDay(int day) const { return day >= 1 && day <= kDays ? m_days[day - 1] : nullptr; }
    engine::Label* getMessageLabel() const { return m_sprite; }

private:
    static int todayInCycle();

    engine::Sprite* m_days[kDays] = {};
    engine::Label* m_sprite = nullptr;
};

ZEPHRA_SCREEN_LOADER(SignInLayerLoader, SignLayer);

} // namespace Zephra
