/*
 * Matches the map's trigger lines against the scroll position on each logic step, takes out the
 * ones reached or passed, and runs the effect of those reached. initGameArea has to succeed first,
 * since it stores the layer and fills the list that update consumes. The effects act back on the
 * layer: a slow-down, for example, only sets its acceleration, and the layer's own scrolling
 * brings the map to rest. The talk pause has two halves, triggerTalk stopping the director and the
 * sound and restoreScene undoing it from the menu's callback.
 */
#include "Classes/Scene/GameLayer/GameArea.h"

#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/InstantActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace Zephra {

GameArea::~GameArea() = default;

bool GameArea::initGameArea(GameLayer* layer)
{
    if (layer == nullptr) {
        gameLog(LML_WARNING, "GameArea::initGameArea faild");
        return false;
    }
    m_layer = layer;
    engine::TmxMapNode* map = layer->getTileMap();
    if (map == nullptr) {
        gameLog(LML_WARNING, "GameArea::initGameArea: TileMap is null");
        return false;
    }
    const engine::TmxObjectGroup* group = map->getObjectGroup("Areas");
    if (group == nullptr) {
        gameLog(LML_WARNING, "GameArea::initGameArea:objectGroup named(Areas) is not exited");
        return false;
    }
    TileMapData::getAreaObjectGroupData(group, m_areas);
    return true;
}

void GameArea::update(float /*step*/)
{
    if (m_layer == nullptr || m_layer->getTileMap() == nullptr) return;
    // The map's y goes below 0 as it scrolls, so its negative is the distance travelled. At y
    // -1000 on a screen 800 high, a line at 1800 fires, one at 1801 waits and one at 1000 is
    // dropped.
    const int scroll = static_cast<int>(-m_layer->getTileMap()->getPositionY());
    const int h = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
    // Copy first: an area's effect may reach back into the layer.
    std::vector<AreaInfo> fired;
    for (auto it = m_areas.begin(); it != m_areas.end();) {
        if (scroll < it->y && scroll + h >= it->y) {
            fired.push_back(*it);
            it = m_areas.erase(it);
        } else if (it->y <= scroll) {
            it = m_areas.erase(it);
        } else {
            ++it;
        }
    }
    for (const AreaInfo& area : fired) areaTrigger(area);
}

void GameArea::areaTrigger(const AreaInfo& area)
{
    switch (area.kind) {
    case AREA_TALK: triggerTalk(); break;
    case AREA_SLOW_DOWN: triggerSlowDown(static_cast<float>(area.value)); break;
    case AREA_SCENE_OVER: triggerSceneOver(); break;
    case AREA_NOVICE_GUIDE: {
        UserCustomData* user = shareUserCustomData();
        if (user != nullptr && user->GetNoviceGuideFlag() && user->CanTriggerGuideId(area.value)) {
            auto* event = new NoviceGuideEvent(area.value);
            engine::NotificationCenter::getInstance()->postNotification("event_novice_guide", event);
            // Gives up the reference that came with new; an observer that wants the event after
            // the post has to retain it.
            event->release();
        }
        break;
    }
    // A kind not listed here has no effect, and its area is already off the list.
    default: break;
    }
}

void GameArea::triggerTalk()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The callback holds a bare this, so the GameArea has to outlive the menu.
    auto* item = engine::MenuItemLabel::create("trigger talk,click contiue", "Arial", 20.f,
                                               [this](engine::Ref* sender) { restoreScene(static_cast<engine::Node*>(sender)); });
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0.f, 0.f);
    item->setPosition(win.width / 2.f, win.height / 2.f);
    m_layer->addChild(menu, 0, kTalkMenuTag);
    engine::Director::getInstance()->pause();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
}

void GameArea::restoreScene(engine::Node* item)
{
    // The director has to run again first, because the removal below is an action and actions
    // stand still during a pause.
    engine::Director::getInstance()->resume();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    engine::AudioEngine::getInstance()->resumeAllEffects();
    // The menu is handling this very touch: it goes at the next frame.
    if (item != nullptr && item->getParent() != nullptr) item->getParent()->runAction(engine::RemoveSelf::create(true));
}

void GameArea::triggerSlowDown(float seconds)
{
    if (seconds <= 0.f) {
        // No time to slow down in: stop at once rather than divide by zero.
        m_layer->stopRollScene();
        return;
    }
    // With a stage speed of 100 and 4 seconds this gives -25, which takes a map rolling at full
    // speed to 0 in 4 seconds; a slower one stops sooner.
    m_layer->setAcceleration(-m_layer->getRollSpeed() / seconds);
}

void GameArea::triggerSceneOver()
{
    m_layer->triggerSceneOver();
}

} // namespace Zephra
