/*
 * Shows the score and gold of a lost battle and leads out of it. Once the UI file is loaded,
 * resetView fills the labels, and each button handler then passes through close. Three of the four
 * handlers share leaveTo, while onChallenge branches on the game mode. Both ways see to it that a
 * paused battle is resumed before moving on.
 */
#include "Classes/Scene/Layer_PassStage/PassStageFailureLayer.h"

#include <string>

#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

PassStageFailureLayer::~PassStageFailureLayer()
{
    releaseMember(m_Score);
    releaseMember(m_Money);
    releaseMember(mQianghua);
}

engine::MenuCallback PassStageFailureLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    ENGINE_UI_BIND_SELECTOR(target, name, "onMainMenu", onMainMenu);
    ENGINE_UI_BIND_SELECTOR(target, name, "onStrengthen", onStrengthen);
    ENGINE_UI_BIND_SELECTOR(target, name, "onChallenge", onChallenge);
    return {};
}

bool PassStageFailureLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Score", engine::Label, m_Score);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Money", engine::Label, m_Money);
    ENGINE_UI_BIND_MEMBER(target, name, node, "mQianghua", engine::Sprite, mQianghua);
    // Names not matched above are passed on to the touch-menu binding.
    return bindTouchMenu(target, name, node);
}

void PassStageFailureLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    resetView();
}

// The base class enters first. The sprite then swings between scale 1.0 and 1.1, one second per
// round; if the UI file has no such sprite, nothing pulses.
void PassStageFailureLayer::onEnter()
{
    CModalBaseLayer<PassStageFailureLayer>::onEnter();
    if (mQianghua != nullptr) {
        mQianghua->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f), engine::ScaleTo::create(0.5f, 1.1f))));
    }
}

// Without a current battle the labels keep their earlier text. Each label is tested by itself, as
// the UI file may lack either.
void PassStageFailureLayer::resetView()
{
    const GameLayerHelp* battle = CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
    if (battle == nullptr) return;
    if (m_Money != nullptr) m_Money->setString(std::to_string(battle->getGoldPicked()));
    if (m_Score != nullptr) m_Score->setString(std::to_string(battle->getScore()));
}

void PassStageFailureLayer::close()
{
    engine::NotificationCenter::getInstance()->postNotification(kEventTouchEabled);
    setVisible(false);
}

// Resumes the battle before the screen changes and, unlike onChallenge, without asking IsPause
// first.
void PassStageFailureLayer::leaveTo(EGameLayer id)
{
    close();
    CreatureManager::shareCreatureManager()->resumeGameLayer();
    switchScreen(id);
    shareChallengeTaskManager()->challengeIndex = 0;
}

void PassStageFailureLayer::onBack(engine::Ref* /*sender*/)
{
    leaveTo(GL_LOGO);
}

void PassStageFailureLayer::onMainMenu(engine::Ref* /*sender*/)
{
    leaveTo(GL_LOGO);
}

void PassStageFailureLayer::onStrengthen(engine::Ref* /*sender*/)
{
    leaveTo(GL_STRENGTHEN);
}

void PassStageFailureLayer::onChallenge(engine::Ref* /*sender*/)
{
    close();
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    if (creatures->IsPause()) creatures->resumeGameLayer();
    StageManager& stages = StageManager::getSingleton();
    // A challenge battle clears its index before its screen opens. Otherwise the current stage id
    // is requested again, and this branch switches no screen itself.
    if (stages.gameMode == StageManager::kModeChallenge) {
        shareChallengeTaskManager()->challengeIndex = 0;
        switchScreen(GL_BOSS_CHALLENGE);
    } else {
        stages.RequestBeginGame(stages.getCurrentStageId());
    }
}

} // namespace Zephra
