/*
 * Drives a timer's percentage in a straight line between two ends. ProgressFromTo does the
 * interpolation for both classes; ProgressTo only changes where m_from comes from, so its
 * startWithTarget has to run before the first update.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/render/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage)
{
    m_from = fromPercentage;
    m_to = toPercentage;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_from, m_to); }

ProgressFromTo* ProgressFromTo::reverse() const { return create(m_duration, m_to, m_from); }

void ProgressFromTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        timer->setPercentage(m_from + (m_to - m_from) * t);
    }
}

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return createAutoreleased<ProgressTo>(duration, percentage);
}

// The 0 is a placeholder start that holds until startWithTarget reads the real one.
bool ProgressTo::init(float duration, float percentage) { return ProgressFromTo::init(duration, 0.f, percentage); }

// m_from is left out because the copy reads its own start from the timer it runs on.
ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }

ProgressTo* ProgressTo::reverse() const { return create(m_duration, m_from); }

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    // Replaces the start only for a timer; with another target m_from keeps its old value, and
    // update skips that target as well.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        m_from = timer->getPercentage();
    }
}

} // namespace engine
