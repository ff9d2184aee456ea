/*
 * Ties a layer's registration with the touch and key dispatchers to its stay in the running scene.
 * The enabled flags record what is wanted: a running layer acts on a change at once, otherwise
 * onEnter() reads the flags later and onExit() undoes the registration.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/KeyDispatcher.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {
TouchDispatcher* touchDispatcher()
{
    return Director::getInstance()->getTouchDispatcher();
}

KeyDispatcher* keyDispatcher()
{
    return Director::getInstance()->getKeyDispatcher();
}
} // namespace

Layer::~Layer() = default;

bool Layer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.f, 0.f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    touchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
}

void Layer::unregisterTouch()
{
    touchDispatcher()->removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority) return;
    m_touchPriority = priority;
    // The dispatcher is asked rather than isRunning(), because onEnter() registers the layer
    // before Node::onEnter() marks it running.
    if (touchDispatcher()->isRegistered(this)) touchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (m_swallowsTouches == swallows) return;
    m_swallowsTouches = swallows;
    if (touchDispatcher()->isRegistered(this)) {
        // The swallow flag is passed only when registering, so the layer leaves and comes back
        // through the virtual method, which keeps an override's own way of registering.
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        keyDispatcher()->addDelegate(this);
    } else {
        keyDispatcher()->removeDelegate(this);
    }
}

void Layer::onEnter()
{
    if (m_touchEnabled) registerWithTouchDispatcher();
    if (m_keypadEnabled) keyDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (m_touchEnabled) unregisterTouch();
    if (m_keypadEnabled) keyDispatcher()->removeDelegate(this);
    Node::onExit();
}

bool Layer::onTouchBegan(Touch* /*touch*/)
{
    return false;
}

void Layer::onTouchMoved(Touch* /*touch*/) {}
void Layer::onTouchEnded(Touch* /*touch*/) {}
void Layer::onTouchCancelled(Touch* /*touch*/) {}
void Layer::onKeyBackClicked() {}

bool Layer::wantsKeys() const
{
    // Visibility is read at each press, starting with the layer itself, so hiding an ancestor
    // silences the layer without changing its registration.
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

} // namespace engine
