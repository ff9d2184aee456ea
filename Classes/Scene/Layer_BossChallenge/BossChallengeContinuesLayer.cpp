/*
 * Shows where a boss series stands and lets the player fight on, visit the strengthen screen or
 * take the gold and stop. The UI reader binds buttons and labels by name, then onNodeLoaded fills
 * them through refresh, and a property-change observer handles the gold label afterwards.
 * Per-frame updates, which drive the preview boss, run only between the two transitions. The three
 * button handlers share m_leaving, which is set once and not cleared, so one screen object serves
 * one exit.
 */
#include "Classes/Scene/Layer_BossChallenge/BossChallengeContinuesLayer.h"

#include "Classes/Config/BossChallengeLoader.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/MessageFormat.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Scene/Layer_BossChallenge/BossPreview.h"
#include "Classes/Scene/Layer_BossChallenge/ChallengeScreens.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {
constexpr const char* kLeaveKey = "BossChallengeContinuesLayer::leave";
} // namespace

// The observer captures this, so it has to be removed before the object is gone. Each member bound
// in onAssignMember is released here, and a new one needs a line in both places; m_preview is a
// RefPtr and releases itself.
BossChallengeContinuesLayer::~BossChallengeContinuesLayer()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_Background);
    releaseMember(m_title);
    releaseMember(m_hasAccquired);
    releaseMember(m_reward);
    releaseMember(m_count);
    releaseMember(m_money);
    releaseMember(m_Continue);
}

bool BossChallengeContinuesLayer::init()
{
    if (!engine::Layer::init()) return false;
    // The lambda reads m_money when an event arrives, not now, as the label is bound only later by
    // onAssignMember.
    engine::NotificationCenter::getInstance()->addObserver(this, kEventPropertyChange, [this](engine::Ref* event) {
        ChallengeScreens::onPropertyChange(event, m_money);
    });
    return true;
}

// The strings must match the UI file letter for letter, odd spellings included. A name that
// matches none of them gets an empty callback.
engine::MenuCallback BossChallengeContinuesLayer::onResolveMenuItemSelector(engine::Ref* target,
                                                                            const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onContinue", onContinue);
    ENGINE_UI_BIND_SELECTOR(target, name, "onStrench", onStrench);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool BossChallengeContinuesLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Background", engine::Sprite, m_Background);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_title", engine::Label, m_title);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_hasAccquired", engine::Label, m_hasAccquired);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_reward", engine::Label, m_reward);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_count", engine::Label, m_count);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_money", engine::Label, m_money);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Continue", engine::MenuItem, m_Continue);
    return false;
}

void BossChallengeContinuesLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    if (m_Background != nullptr) m_Background->setLocalZOrder(-100);
    refresh();
    ChallengeScreens::showGold(m_money);
}

void BossChallengeContinuesLayer::onEnterTransitionDidFinish()
{
    CBaseLayer<BossChallengeContinuesLayer>::onEnterTransitionDidFinish();
    scheduleUpdate();
    // Adds a user of the sheets each time an entry transition finishes, so each entry needs its
    // own removeUnUsedResource to balance the count.
    shareGamePreloadManager()->preloadEquipLayerResource();
}

void BossChallengeContinuesLayer::onExitTransitionDidStart()
{
    unscheduleUpdate();
    CBaseLayer<BossChallengeContinuesLayer>::onExitTransitionDidStart();
}

void BossChallengeContinuesLayer::update(float dt)
{
    BossPreview::update(this, dt);
}

// May be called again, as it takes the old preview away before making a new one. Without a step at
// the index no preview is shown and the reward label keeps its text, while title, cost and
// collected gold are still updated.
void BossChallengeContinuesLayer::refresh()
{
    const int index = ChallengeScreens::currentIndex();
    const BossChallengeUnit* step = ChallengeScreens::currentStep();
    // The RefPtr keeps the boss alive even if it has already left its parent, so this call never
    // meets a dangling pointer.
    if (m_preview) m_preview->removeFromParent();
    m_preview = nullptr;
    if (step != nullptr) m_preview = BossPreview::show(this, *step, kPreviewScale);
    if (m_title != nullptr) m_title->setString(ChallengeScreens::titleOf(index));
    if (m_count != nullptr) m_count->setString(std::to_string(ChallengeScreens::entryCost()));
    if (m_hasAccquired != nullptr) m_hasAccquired->setString(std::to_string(getRewardMoney()));
    if (m_reward != nullptr && step != nullptr) m_reward->setString(std::to_string(step->reward));
    // Posts on each call at this index, so an extra refresh during the same showing would post the
    // event again.
    if (index == kAchievementIndex) CAchievementEvent::post(kAchievementCondition, kAchievementValue);
}

int BossChallengeContinuesLayer::getRewardMoney()
{
    return shareChallengeTaskManager()->getCollectedGold();
}

std::string BossChallengeContinuesLayer::rewardText(int gold)
{
    const std::string format =
        TPLSingleton<CConfigureMgr>::getSingleton().GetPromptMessage(kPromptModule, kRewardPrompt);
    return FormatWithNumber(format, gold);
}

// The amount is read once, so the banner and the payment agree. Nothing here ends the series or
// records the payment, so the caller must prevent a second call; onBack does so with m_leaving.
void BossChallengeContinuesLayer::Reward()
{
    const int gold = getRewardMoney();
    CPromptSys::getSingleton().messageWithBackground(rewardText(gold), nullptr);
    CHero::getSingleton().AddInt(HeroProperty::Gold, gold);
}

void BossChallengeContinuesLayer::onContinue(engine::Ref* /*sender*/)
{
    // The step is checked before the flag is set, so a tap that finds no step leaves the other
    // buttons working and the player can still go back.
    if (m_leaving || ChallengeScreens::currentStep() == nullptr) return;
    m_leaving = true;
    shareChallengeTaskManager()->switchChallengeStage();
}

// Leaves the challenge index and the collected gold alone, so this visit does not end the series.
void BossChallengeContinuesLayer::onStrench(engine::Ref* /*sender*/)
{
    if (m_leaving) return;
    switchScreen(GL_STRENGTHEN);
}

void BossChallengeContinuesLayer::onBack(engine::Ref* /*sender*/)
{
    if (m_leaving) return;
    ChallengeTaskManager* challenge = shareChallengeTaskManager();
    // At index 0 no step has been cleared, so there is nothing to pay and no banner to wait for.
    if (challenge->challengeIndex == 0) {
        switchScreen(GL_LOGO);
        return;
    }
    m_leaving = true;
    // Payment comes before the index is cleared, because the sum belongs to the series that the
    // reset ends.
    Reward();
    challenge->challengeIndex = 0;
    // The delay leaves the banner on screen for a moment. The callback captures nothing, so it
    // does not depend on this layer's members.
    scheduleOnce([](float) { switchScreen(GL_LOGO); }, kLeaveKey, kLeaveDelay);
}

} // namespace Zephra
