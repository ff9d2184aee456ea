/*
 * Routes one finger's touch to registered delegates and announces its start and end through
 * NotificationCenter. touchBegan creates the Touch, asks the handlers in order and marks those
 * that claim it; moves, ends and cancels then go through dispatchToClaimers, and finishTouch
 * clears the claims and gives up the Touch. Handlers may change the registration or the active
 * touch while being called, so loops that call them walk copies, test flags and compare
 * m_activeTouch again.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/PointObject.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

// The dispatcher holds delegates by raw pointer, so this removal prevents a call into a destroyed
// object. The test covers a Director that has no dispatcher.
TouchDelegate::~TouchDelegate()
{
    if (TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher()) dispatcher->removeDelegate(this);
}

bool TouchDelegate::onTouchBegan(Touch* /*touch*/)
{
    // Claims nothing by default, so the other callbacks stay silent until a subclass overrides
    // this one.
    return false;
}

void TouchDelegate::onTouchMoved(Touch* /*touch*/) {}
void TouchDelegate::onTouchEnded(Touch* /*touch*/) {}
void TouchDelegate::onTouchCancelled(Touch* /*touch*/) {}

struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool swallows = false;
    bool removed = false;
    bool claimed = false;   // claims the active touch
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher()
{
    // Gives back the reference of a touch still down; claimers get no cancel.
    if (m_activeTouch) m_activeTouch->release();
}

void TouchDispatcher::insertSorted(std::shared_ptr<Handler> handler)
{
    // Before the first handler of the same or a higher priority number.
    auto pos = std::find_if(m_handlers.begin(), m_handlers.end(),
                            [&handler](const std::shared_ptr<Handler>& h) { return h->priority >= handler->priority; });
    // With priorities 0, 5, 5, a new 5 goes to index 1, ahead of its equals. If no handler
    // qualifies, it goes to the end.
    m_handlers.insert(pos, std::move(handler));
}

bool TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    // One record per delegate is what lets removeDelegate and setPriority stop at the first match.
    if (!delegate || isRegistered(delegate)) return false;
    auto handler = std::make_shared<Handler>();
    handler->delegate = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    insertSorted(std::move(handler));
    return true;
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [delegate](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; });
    if (it == m_handlers.end()) return;
    (*it)->removed = true;
    m_handlers.erase(it);
}

void TouchDispatcher::removeAllDelegates()
{
    for (auto& handler : m_handlers) handler->removed = true;
    m_handlers.clear();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate)
{
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [delegate](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; });
    if (it == m_handlers.end()) return;
    // Holds the record across the erase. Reinserting the same one keeps its claim on the current
    // touch, but moves it ahead of its equals even when the priority is unchanged.
    std::shared_ptr<Handler> handler = *it;
    m_handlers.erase(it);
    handler->priority = priority;
    insertSorted(std::move(handler));
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [delegate](const std::shared_ptr<Handler>& h) { return h->delegate == delegate; });
}

void TouchDispatcher::touchBegan(int id, const Vec2& location)
{
    if (m_activeTouch) {
        if (m_activeTouch->getId() != id) return;   // a second finger
        // Passing the touch's own location makes the cancel skip moveTo, so no false movement is
        // reported.
        touchCancelled(id, m_activeTouch->getLocation());
    }
    Touch* touch = new Touch(id, location);
    // Takes over the reference from new, which finishTouch later releases. Set before the handlers
    // run, so they can see the touch through getActiveTouch.
    m_activeTouch = touch;
    for (auto& handler : m_handlers) handler->claimed = false;

    const std::vector<std::shared_ptr<Handler>> handlers = m_handlers;
    for (const auto& handler : handlers) {
        if (handler->removed) continue;
        if (!handler->delegate->onTouchBegan(touch)) continue;
        if (handler->removed) continue;   // removed itself while claiming
        handler->claimed = true;
        // Handlers further down keep claimed false and so get none of this touch's later events.
        if (handler->swallows) break;
    }
    touch->retain();   // the notification's observers must not end the touch's life
    NotificationCenter::getInstance()->postNotification("cctouchBegan", touch);
    touch->release();
}

void TouchDispatcher::dispatchToClaimers(Phase phase)
{
    Touch* touch = m_activeTouch;
    // A handler may end or cancel this touch itself, which would free it during the loop.
    touch->retain();
    const std::vector<std::shared_ptr<Handler>> handlers = m_handlers;
    for (const auto& handler : handlers) {
        if (handler->removed || !handler->claimed) continue;
        // A touch began inside a handler could replace the active touch.
        if (m_activeTouch != touch) break;
        switch (phase) {
        case Phase::Moved: handler->delegate->onTouchMoved(touch); break;
        case Phase::Ended: handler->delegate->onTouchEnded(touch); break;
        case Phase::Cancelled: handler->delegate->onTouchCancelled(touch); break;
        }
    }
    touch->release();
}

void TouchDispatcher::finishTouch()
{
    for (auto& handler : m_handlers) handler->claimed = false;
    Touch* touch = m_activeTouch;
    // Cleared before the release, so getActiveTouch cannot hand out a freed touch.
    m_activeTouch = nullptr;
    if (touch) touch->release();
}

void TouchDispatcher::touchMoved(int id, const Vec2& location)
{
    if (!m_activeTouch || m_activeTouch->getId() != id) return;
    // Update before dispatching, so getDelta describes this move: from (10,10) to (13,14) handlers
    // read (3,4).
    m_activeTouch->moveTo(location);
    dispatchToClaimers(Phase::Moved);
}

void TouchDispatcher::touchEnded(int id, const Vec2& location)
{
    if (!m_activeTouch || m_activeTouch->getId() != id) return;
    // Calling moveTo with an unchanged location would set the previous location equal to it and
    // wipe out the last move's delta.
    if (m_activeTouch->getLocation() != location) m_activeTouch->moveTo(location);
    Touch* touch = m_activeTouch;
    touch->retain();
    dispatchToClaimers(Phase::Ended);
    // A handler may already have finished this touch or begun another; finishing then would
    // discard the wrong one.
    if (m_activeTouch == touch) finishTouch();
    touch->release();
    // Built from the argument, as the touch may be gone by now. Posting after finishTouch lets an
    // observer begin a new touch.
    PointObject end(location);
    NotificationCenter::getInstance()->postNotification("cctouchend", &end);
}

void TouchDispatcher::touchCancelled(int id, const Vec2& location)
{
    if (!m_activeTouch || m_activeTouch->getId() != id) return;
    if (m_activeTouch->getLocation() != location) m_activeTouch->moveTo(location);
    Touch* touch = m_activeTouch;
    touch->retain();
    dispatchToClaimers(Phase::Cancelled);
    // As in touchEnded, a touch begun by a handler must survive.
    if (m_activeTouch == touch) finishTouch();
    touch->release();
}

} // namespace engine
