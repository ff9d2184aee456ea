/*
 * Wires up the stage choice screen: a tall scroll view, a base menu and a back button that leads
 * to the equipment screen. Members are bound by name while the layout loads, and onNodeLoaded then
 * configures whichever of them were found. From init until destruction the screen listens for the
 * event that switches its menu back on.
 */
#include "Classes/Scene/Layer_ChooseStage/ChooseStageLayerClass.h"

#include "Classes/Scene/GameLayer/RectangleLayer.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

ChooseStageLayerClass::~ChooseStageLayerClass()
{
    // The observer's callback captures this, so it has to be removed before the object is gone.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    releaseMember(m_MenuBase);
    releaseMember(m_ScrollView);
    releaseMember(backButton);
}

bool ChooseStageLayerClass::init()
{
    // The observer is added after the base has succeeded, so a failed init registers nothing.
    if (!CBaseLayer<ChooseStageLayerClass>::init()) return false;
    engine::NotificationCenter::getInstance()->addObserver(this, kEventTouchEabled,
                                                           [this](engine::Ref*) { resetTouchEabled(); });
    return true;
}

engine::MenuCallback ChooseStageLayerClass::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "onBack", onBack);
    return {};
}

bool ChooseStageLayerClass::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_MenuBase", engine::Menu, m_MenuBase);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_ScrollView", engine::ScrollView, m_ScrollView);
    ENGINE_UI_BIND_MEMBER(target, name, node, "backButton", engine::MenuItemImage, backButton);
    return false;
}

void ChooseStageLayerClass::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    if (m_ScrollView != nullptr) {
        m_ScrollView->setBounceable(false);
        m_ScrollView->setViewSize({480.f, 800.f});
        // The content is as wide as the view and twice as high, which leaves 800 to scroll
        // vertically and nothing sideways.
        m_ScrollView->setContentSize({480.f, 1600.f});
        m_ScrollView->setTouchEnabled(true);
    }
    if (m_MenuBase != nullptr) m_MenuBase->setTouchEnabled(true);

    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // Both keys default to false, so the tip waits until kCanReturnTipKey has been set. Once it
    // has been shown, kReturnTipShownKey blocks it for good, even if the first key is set again.
    if (defaults->getBoolForKey(kCanReturnTipKey, false) && !defaults->getBoolForKey(kReturnTipShownKey, false)) {
        RectangleLayer::showTip(this, backButton, "shouye-fanhui.png", "请点击左侧返回图标，回到主界面。", false,
                                {60.f, -20.f}, engine::Node::kTagInvalid);
        defaults->setBoolForKey(kCanReturnTipKey, false);
        defaults->setBoolForKey(kReturnTipShownKey, true);
    }
}

void ChooseStageLayerClass::onBack(engine::Ref* /*sender*/)
{
    switchScreen(GL_CHOOSE_EQUIP);
}

void ChooseStageLayerClass::resetTouchEabled()
{
    // The event can arrive when no menu was bound, hence the null check.
    if (m_MenuBase != nullptr) m_MenuBase->setTouchEnabled(true);
}

} // namespace Zephra
