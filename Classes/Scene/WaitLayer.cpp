/*
 * Builds the overlay that blocks input while the game waits. Creation makes the colour layer, adds
 * the turning picture and registers for touches, which the touch handler then claims.
 */
#include "Classes/Scene/WaitLayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"

namespace Zephra {

WaitLayer* WaitLayer::create(const engine::Color4B& color)
{
    auto* layer = new WaitLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    // The caller gets no reference of its own and must add the layer to a parent or retain it.
    layer->autorelease();
    return layer;
}

bool WaitLayer::initWithColor(const engine::Color4B& color)
{
    if (!engine::LayerColor::init(color)) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_spinner = engine::Sprite::create(kPicture);
    // Without the picture the overlay still works as a touch barrier.
    if (m_spinner != nullptr) {
        m_spinner->setPosition(win.width / 2.f, win.height / 2.f);
        m_spinner->setScale(0.5f);
        m_spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
        addChild(m_spinner, 1000);
    }
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool WaitLayer::onTouchBegan(engine::Touch* /*touch*/)
{
    // Claiming the touch is what lets the swallowing set above take effect.
    return true;
}

} // namespace Zephra
