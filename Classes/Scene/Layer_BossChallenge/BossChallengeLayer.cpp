/*
 * Offers the boss step at the challenge index and takes the entry fee when the player starts it.
 * Loading the UI binds the labels, after which onNodeLoaded fills them and puts up the preview
 * boss that update moves. onStart checks step and gold, settles the fee or the free first try,
 * then hands over to the challenge manager. From then on m_starting blocks all three buttons.
 */
#include "Classes/Scene/Layer_BossChallenge/BossChallengeLayer.h"

#include "Classes/Config/BossChallengeLoader.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/PropertyChangeEvent.h"
#include "Classes/Scene/Layer_BossChallenge/BossPreview.h"
#include "Classes/Scene/Layer_BossChallenge/ChallengeScreens.h"
#include "Classes/Scene/ScreenSupport.h"
#include "Classes/Support/GameLog.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

// Removes the observer, whose lambda captures this, and releases each label and sprite bound in
// onAssignMember; the two lists must stay in step.
BossChallengeLayer::~BossChallengeLayer()
{
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_Background);
    releaseMember(m_title);
    releaseMember(m_cost);
    releaseMember(m_reward);
    releaseMember(m_money);
}

bool BossChallengeLayer::init()
{
    if (!engine::Layer::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(this, kEventPropertyChange, [this](engine::Ref* event) {
        ChallengeScreens::onPropertyChange(event, m_money);
    });
    // Done in init, ahead of onNodeLoaded, so the preload has been requested before the preview
    // boss is built. It adds one user to the sheet count.
    shareGamePreloadManager()->preloadEquipLayerResource();
    return true;
}

engine::MenuCallback BossChallengeLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    // The UI file calls this button "onBegin" although the handler is onStart; the string has to
    // follow the file.
    ENGINE_UI_BIND_SELECTOR(target, name, "onBegin", onStart);
    ENGINE_UI_BIND_SELECTOR(target, name, "onStrench", onStrench);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool BossChallengeLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Background", engine::Sprite, m_Background);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_title", engine::Label, m_title);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_cost", engine::Label, m_cost);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_reward", engine::Label, m_reward);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_money", engine::Label, m_money);
    return false;
}

void BossChallengeLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    scheduleUpdate();
    if (m_Background != nullptr) m_Background->setLocalZOrder(-100);
    const int index = ChallengeScreens::currentIndex();
    const BossChallengeUnit* step = ChallengeScreens::currentStep();
    // Without a step there is no preview and the reward below reads 0, but title, cost and gold
    // are still filled in.
    if (step != nullptr) m_preview = BossPreview::show(this, *step, kPreviewScale);
    ChallengeScreens::showGold(m_money);
    if (m_title != nullptr) m_title->setString(ChallengeScreens::titleOf(index));
    if (m_cost != nullptr) m_cost->setString(std::to_string(ChallengeScreens::entryCost()));
    if (m_reward != nullptr) m_reward->setString(std::to_string(step != nullptr ? step->reward : 0));
}

void BossChallengeLayer::update(float dt)
{
    BossPreview::update(this, dt);
}

// Everything that can refuse the start comes before the first change to gold or storage, so a
// refused tap costs nothing and can be repeated.
void BossChallengeLayer::onStart(engine::Ref* /*sender*/)
{
    if (m_starting) return;
    ChallengeTaskManager* challenge = shareChallengeTaskManager();
    if (ChallengeScreens::currentStep() == nullptr) {
        gameLog(LML_WARNING, "BossChallengeLayer::onStart: no challenge step %d, nothing taken or started",
                challenge->challengeIndex);
        return;
    }
    CHero& hero = CHero::getSingleton();
    CLocalStorage& storage = CLocalStorage::getSingleton();
    const int gold = hero.GetInt(HeroProperty::Gold);
    const int cost = ChallengeScreens::entryCost();
    // A stored value below 1 means the free first try is still open; 1 means it has been used.
    const int first = storage.GetItem<int>(kStorageId, kFirstChallengeKey);
    // With the free try used, 300 gold against a cost of 500 stops here, while exactly 500 passes
    // and leaves 0. With the free try open, 300 gold is enough because the fee is skipped.
    if (first >= 1 && gold < cost) return;
    if (first > 0) {
        hero.AddInt(HeroProperty::Gold, -cost);
    } else {
        // Written in place of a payment, so the next start takes the fee.
        storage.SetItem<int>(kStorageId, kFirstChallengeKey, 1);
    }
    // Set after the checks, so a refusal keeps the buttons working, and before the switch, so a
    // second tap cannot pay again.
    m_starting = true;
    challenge->switchChallengeStage();
}

void BossChallengeLayer::onStrench(engine::Ref* /*sender*/)
{
    if (m_starting) return;
    switchScreen(GL_STRENGTHEN);
}

// Before a start nothing has been paid, so leaving needs no refund. After one, the guard keeps the
// player from walking away from a fight already paid for.
void BossChallengeLayer::onBack(engine::Ref* /*sender*/)
{
    if (m_starting) return;
    switchScreen(GL_LOGO);
}

} // namespace Zephra
