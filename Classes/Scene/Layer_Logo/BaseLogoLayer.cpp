/*
 * Runs the splash as one action sequence on a colour layer, started as soon as the layout is
 * loaded. The sprites fade in through actions of their own, launched from that sequence, and its
 * last step leaves for the next screen.
 */
#include "Classes/Scene/Layer_Logo/BaseLogoLayer.h"

#include "Classes/Progress/Sign.h"
#include "Classes/Scene/ScreenSupport.h"
#include "engine/actions/Actions.h"

namespace Zephra {

namespace {
// The sprite is prepared when the call runs, not when it is created, so it stays hidden until its
// turn. A missing sprite skips its fade while the sequence keeps its timing.
engine::CallFunc* fadeInCall(engine::Sprite* sprite, float seconds)
{
    return engine::CallFunc::create([sprite, seconds] {
        if (sprite == nullptr) return;
        sprite->setVisible(true);
        sprite->setOpacity(0);
        sprite->runAction(engine::FadeIn::create(seconds));
    });
}
} // namespace

BaseLogoLayer::~BaseLogoLayer()
{
    releaseMember(m_Logo);
    releaseMember(m_LogoText);
    releaseMember(m_Base);
}

engine::MenuCallback BaseLogoLayer::onResolveMenuItemSelector(engine::Ref* /*target*/, const std::string& /*name*/)
{
    return {};
}

bool BaseLogoLayer::onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node)
{
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Logo", engine::Sprite, m_Logo);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_LogoText", engine::Sprite, m_LogoText);
    ENGINE_UI_BIND_MEMBER(target, name, node, "m_Base", engine::LayerColor, m_Base);
    return false;
}

void BaseLogoLayer::onNodeLoaded(engine::Node* /*root*/, engine::NodeLoader* /*loader*/)
{
    if (m_Logo != nullptr) m_Logo->setVisible(false);
    if (m_LogoText != nullptr) m_LogoText->setVisible(false);
    m_fade = engine::LayerColor::create(engine::Color4B{255, 255, 255, 255}, 640.f, 1136.f);
    m_fade->setAnchorPoint({0.f, 0.f});
    m_fade->setPosition(0.f, 0.f);
    addChild(m_fade, -1);
    // A call ends at once, so each delay has to match the fade started before it: 0.5 + 1 + 2
    // gives 3.5 s until the switch.
    m_fade->runAction(engine::Sequence::create(
        engine::TintTo::create(0.5f, 0, 0, 0), fadeInCall(m_Logo, 1.f), engine::DelayTime::create(1.f),
        fadeInCall(m_LogoText, 2.f), engine::DelayTime::create(2.f), engine::CallFunc::create([] {
            // The sign-in state is read at the end of the splash, not at load.
            switchScreen(CSign::getSingleton().AlreadySign() ? GL_LOGO : GL_SIGN_REWARD);
        })));
}

} // namespace Zephra
