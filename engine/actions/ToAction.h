#pragma once
// Common ground of the "to" actions (MoveTo, BezierTo, RotateTo, ScaleTo,
// FadeTo, TintTo): one property of the node goes from its value at the start
// (m_from) to a destination (m_to). m_to is the value given (m_end), or for a
// reverse the value the original started from (StartMemo.h).
#include "engine/actions/Action.h"
#include "engine/actions/StartMemo.h"

namespace engine {

template <typename V>
class ToAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        m_from = read(target);
        m_memo.record(m_from);
        m_to = m_memo.isReverse() ? m_memo.returnPoint(m_from) : m_end;
    }

protected:
    bool initTo(float duration, const V& end)
    {
        m_end = end;
        return initWithDuration(duration);
    }

    // The property's current value on the node.
    virtual V read(const Node* target) const = 0;

    // Hands a fresh copy (from the subclass's create()) the way back to this
    // action's start (reversed) or this action's own way back (a clone).
    template <typename Derived>
    Derived* linked(Derived* copy, bool reversed) const
    {
        static_cast<ToAction*>(copy)->m_memo = reversed ? m_memo.forReverse() : m_memo.forClone();
        return copy;
    }

    V m_end{};
    V m_from{};
    V m_to{};

private:
    StartMemo<V> m_memo;
};

} // namespace engine
