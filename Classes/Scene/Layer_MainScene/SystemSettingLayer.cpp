/*
 * Shows the two sound switches and leads to other screens. The visibility of the two marks serves
 * as the switches' state: onNodeLoaded() sets it from the music manager, and a press flips the
 * mark and writes the opposite of its visibility back. The layer takes touches itself and passes
 * them on if the menu accepted their start, with m_menuClaimed carrying that answer from the
 * beginning of a touch to its end.
 */
#include "Classes/Scene/Layer_MainScene/SystemSettingLayer.h"

#include "Classes/Progress/MusicManager.h"
#include "Classes/Scene/ScreenSupport.h"

namespace Zephra {

float SystemSettingLayer::s_CurMaxVolume = 1.f;

SystemSettingLayer::~SystemSettingLayer()
{
    releaseMember(m_ForbidMusic);
    releaseMember(m_ForbidEffect);
}

bool SystemSettingLayer::init()
{
    return CBaseLayer<SystemSettingLayer>::init();
}

engine::MenuCallback SystemSettingLayer::onResolveMenuItemSelector(engine::Ref* target, const std::string& name)
{
    ENGINE_UI_BIND_SELECTOR(target, name, "OnMusic", onMusic);
    ENGINE_UI_BIND_SELECTOR(target, name, "OnEffect", onEffect);
    ENGINE_UI_BIND_SELECTOR(target, name, "OnAbout", onAbout);
    ENGINE_UI_BIND_SELECTOR(target, name, "OnHelp", onHelp);
    ENGINE_UI_BIND_SELECTOR(target, name, "OnClose", onClose);
    return {};
}

bool SystemSettingLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "ForbidMusic", engine::Sprite, m_ForbidMusic);
    ENGINE_UI_BIND_MEMBER(target, name, node, "ForbidEffect", engine::Sprite, m_ForbidEffect);
    return bindTouchMenu(target, name, node);
}

void SystemSettingLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    MusicManager* music = shareMusicManager();
    if (m_ForbidMusic != nullptr) m_ForbidMusic->setVisible(!music->getBackgroundFlag());
    if (m_ForbidEffect != nullptr) m_ForbidEffect->setVisible(!music->getEffectMusicFlag());
}

void SystemSettingLayer::onEnter()
{
    CModalBaseLayer<SystemSettingLayer>::onEnter();
    setVisible(true);   // takes the touches while on screen
}

void SystemSettingLayer::onExit()
{
    // Undoes onEnter() in reverse order: hidden first, then the base class leaves.
    setVisible(false);
    CModalBaseLayer<SystemSettingLayer>::onExit();
}

bool SystemSettingLayer::onTouchBegan(engine::Touch* touch)
{
    // Remembers whether the menu took the touch. The layer claims it either way, so a touch beside
    // the buttons stops here too.
    m_menuClaimed = m_pTouchMenu != nullptr && m_pTouchMenu->onTouchBegan(touch);
    return true;
}

void SystemSettingLayer::onTouchMoved(engine::Touch* touch)
{
    // A true flag implies a menu that is not null, because onTouchBegan() tests the pointer before
    // asking the menu.
    if (m_menuClaimed) m_pTouchMenu->onTouchMoved(touch);
}

void SystemSettingLayer::onTouchEnded(engine::Touch* touch)
{
    if (m_menuClaimed) m_pTouchMenu->onTouchEnded(touch);
    // Cleared so that a later move or end without a new start is not passed to the menu.
    m_menuClaimed = false;
}

void SystemSettingLayer::onTouchCancelled(engine::Touch* touch)
{
    if (m_menuClaimed) m_pTouchMenu->onTouchCancelled(touch);
    m_menuClaimed = false;
}

void SystemSettingLayer::onMusic(engine::Ref* /*sender*/)
{
    // Without the mark there is no state to flip, so the press changes nothing.
    if (m_ForbidMusic == nullptr) return;
    m_ForbidMusic->setVisible(!m_ForbidMusic->isVisible());
    // With music on the mark is hidden; a press shows it and passes false, and the next press
    // hides it and passes true.
    shareMusicManager()->setBackgroundFlag(!m_ForbidMusic->isVisible());
}

void SystemSettingLayer::onEffect(engine::Ref* /*sender*/)
{
    if (m_ForbidEffect == nullptr) return;
    m_ForbidEffect->setVisible(!m_ForbidEffect->isVisible());
    // Reads the mark after the flip, so a mark that has just appeared turns the effects off.
    shareMusicManager()->setEffectMusicFlag(!m_ForbidEffect->isVisible());
}

void SystemSettingLayer::onAbout(engine::Ref* /*sender*/)
{
    switchScreen(GL_ABOUT);
}

void SystemSettingLayer::onHelp(engine::Ref* /*sender*/)
{
    switchScreen(GL_HELP);
}

void SystemSettingLayer::onClose(engine::Ref* /*sender*/)
{
    switchScreen(GL_LOGO);
}

} // namespace Zephra
