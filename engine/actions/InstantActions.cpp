/*
 * Performs one-off effects on a node: changing its visibility, removing it from its parent or
 * running a call-back. Each class puts its effect in execute(), and those that act on the node do
 * nothing without a target. Clones are built through create() from the stored arguments, so a copy
 * shares no action state with its original.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/scene/Node.h"

namespace engine {

Show* Show::clone() const
{
    return create();
}

ActionInstant* Show::reverse() const
{
    // The reverse does not recall the earlier visibility: reversing a Show hides even a node that
    // was visible beforehand.
    return Hide::create();
}

void Show::execute()
{
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::execute()
{
    if (m_target) m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    m_cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(m_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const
{
    return clone();
}

void RemoveSelf::execute()
{
    if (m_target) m_target->removeFromParentAndCleanup(m_cleanup);
}

CallFunc* CallFunc::create(std::function<void()> fn)
{
    return createAutoreleased<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn)
{
    m_fn = std::move(fn);
    return true;
}

CallFunc* CallFunc::clone() const
{
    // Copies the function object, so values it captured are duplicated while captured pointers
    // still refer to the same objects.
    return create(m_fn);
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

void CallFunc::execute()
{
    // Calling an empty std::function would throw, so an empty call-back does nothing.
    if (m_fn) m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    return createAutoreleased<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn)
{
    m_fn = std::move(fn);
    return true;
}

CallFuncN* CallFuncN::clone() const
{
    return create(m_fn);
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

void CallFuncN::execute()
{
    if (m_fn && m_target) m_fn(m_target);
}

} // namespace engine
