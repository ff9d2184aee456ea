/*
 * Binds the map's buttons from the layout, then redraws the locks on every entry from the hero's
 * UnlockedStage. Node tags carry the mapping: a press reads its button's tag to choose the stage,
 * and the lock pass finds buttons and covers by related numbers. The choice goes to the shared
 * StageManager, where continuousMode tells the two kinds of run apart.
 */
#include "Classes/Scene/Layer_ChooseStage/StageLayerClass.h"

#include "Classes/Progress/Hero.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

StageLayerClass::~StageLayerClass()
{
    // The observer's callback captures this, so it has to go before the object does.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_MenuBase);
    releaseMember(stage1);
}

bool StageLayerClass::init()
{
    if (!CBaseLayer<StageLayerClass>::init()) return false;
    // The frame hears the back key; the map inside it does not.
    setKeypadEnabled(false);
    engine::NotificationCenter::getInstance()->addObserver(this, kEventTouchEabled,
                                                           [this](engine::Ref*) { resetTouchEabled(); });
    return true;
}

engine::MenuCallback StageLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onStage", onStage);
    ENGINE_UI_BIND_SELECTOR(target, name, "infinity1", onLevel);
    return {};
}

bool StageLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_MenuBase", engine::Menu, m_MenuBase);
    ENGINE_UI_BIND_MEMBER(target, name, node, "stage1", engine::MenuItemImage, stage1);
    return false;
}

void StageLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // A missing key reads as true, so a fresh install gets the tip; storing false ends it for
    // good.
    if (defaults->getBoolForKey(kFirstStageTipKey, true)) {
        RectangleLayer::showTip(this, stage1, "xuanzeguanqia-jiemian2.png", "点击第一关，进入战斗模式。", false,
                                {40.f, -20.f}, engine::Node::kTagInvalid);
        defaults->setBoolForKey(kFirstStageTipKey, false);
    }
    engine::Sprite* fire = engine::Sprite::create();
    fire->setPosition(121.f, 312.f);
    AnimaionPara para;
    para.speed = 0.5f;
    if (engine::Action* animation = CreatureManager::shareCreatureManager()->createActionByPlist("Fire_1.plist", para)) {
        fire->runAction(animation);
    }
    addChild(fire, 0);
}

void StageLayerClass::onEnter()
{
    CBaseLayer<StageLayerClass>::onEnter();
    ResetStageVisible();
}

// Locks buttons 1 to 19 first and then opens what the hero has reached, so a repeated entry does
// not depend on the state left by the last one. Without the menu nothing changes.
void StageLayerClass::ResetStageVisible()
{
    if (m_MenuBase == nullptr) return;
    const int unlocked = CHero::getSingleton().GetInt(HeroProperty::UnlockedStage);
    for (int t = 1; t < kButtonCount; ++t) {
        if (engine::Node* button = m_MenuBase->getChildByTag(t)) button->setVisible(false);
        if (engine::Node* cover = getChildByTag(t + kCoverTagOffset)) cover->setVisible(true);
    }
    // Stage s opens the button of the stage after it: with UnlockedStage 13, s takes 11 and 12,
    // which shows tags 1 and 2 (stages 12 and 13) and hides covers 21 and 22.
    for (int s = StageManager::kFirstStage; s <= StageManager::kMaxStage - 1 && s < unlocked; ++s) {
        if (engine::Node* button = m_MenuBase->getChildByTag(s - 10)) {
            button->setVisible(true);
            button->runAction(engine::RotateBy::create(0.2f, 0.f, 360.f));
        }
        if (engine::Node* cover = getChildByTag(s + 10)) cover->setVisible(false);
    }
}

// One handler serves the map's stage buttons: tag 3 requests stage 14. A sender that is not a node
// has no tag and is ignored.
void StageLayerClass::onStage(engine::Ref* sender)
{
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    const int t = button->getTag();
    engine::log("iStage====%d", t + 10);
    StageManager& stages = StageManager::getSingleton();
    stages.continuousMode = false;
    stages.runStageId = StageManager::kFirstStage;
    stages.RequestBeginGame(StageManager::kFirstStage + t);
}

// continuousMode stays set during the battle, whose stage-won handler reads it to go straight on
// to the next stage.
void StageLayerClass::onLevel(engine::Ref* /*sender*/)
{
    StageManager& stages = StageManager::getSingleton();
    stages.continuousMode = true;
    CGameSceneManager::getSingleton().runGameLayer(stages.runStageId);
}

void StageLayerClass::resetTouchEabled()
{
    if (m_MenuBase != nullptr) m_MenuBase->setTouchEnabled(true);
}

} // namespace Zephra
