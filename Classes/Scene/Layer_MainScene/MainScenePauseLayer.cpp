/*
 * Runs the pause dialog's buttons. Continue hands control back to the HUD through two
 * notifications, while Back resumes the game layer itself and changes screen without a countdown.
 * The sound state is read when the dialog's nodes are loaded; later presses flip that copy and
 * write it to the music manager.
 */
#include "Classes/Scene/Layer_MainScene/MainScenePauseLayer.h"

#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

engine::MenuCallback MainScenePauseLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onContinue", onContinue);
    ENGINE_UI_BIND_SELECTOR(target, name, "onCloseMusic", onCloseMusic);
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool MainScenePauseLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    return bindTouchMenu(target, name, node);
}

void MainScenePauseLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    m_soundOn = shareMusicManager()->getBackgroundFlag();
}

void MainScenePauseLayer::onContinue(engine::Ref* /*sender*/)
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification(kEventTouchEabled);
    setVisible(false);
    // Posted after the menu is switched on: the countdown keeps the HUD's menu off, and the other
    // order would switch it on again.
    center->postNotification(kEventResume);
}

void MainScenePauseLayer::onCloseMusic(engine::Ref* /*sender*/)
{
    // The start value comes from the music flag alone, so with music on and effects off the first
    // press turns both off.
    m_soundOn = !m_soundOn;
    MusicManager* music = shareMusicManager();
    music->setBackgroundFlag(m_soundOn);
    music->setEffectMusicFlag(m_soundOn);
}

void MainScenePauseLayer::onBack(engine::Ref* /*sender*/)
{
    engine::NotificationCenter::getInstance()->postNotification(kEventTouchEabled);
    setVisible(false);
    // Resumed directly, as no countdown follows here to do it.
    CreatureManager::shareCreatureManager()->resumeGameLayer();
    if (StageManager::getSingleton().gameMode == StageManager::kModeChallenge) {
        shareChallengeTaskManager()->challengeIndex = 0;
    }
    switchScreen(GL_CHOOSE_EQUIP);
}

} // namespace Zephra
