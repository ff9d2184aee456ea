/*
 * Bends the progress of an inner action. Starting an ease starts the inner action on the same
 * node, and each update then passes its progress through ease() and hands the result to the inner
 * update. Subclasses supply curve() and the copies that clone() and reverse() make.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::init(ActionInterval* inner)
{
    ENGINE_ASSERT(inner != nullptr, "ActionEase: the inner action is null");
    ENGINE_ASSERT(!inner || !inner->isNeverEnding(), "ActionEase: cannot ease an endless action");
    if (!inner || inner->isNeverEnding()) return false;
    m_inner = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

float ActionEase::ease(float t) const
{
    // The ends are pinned because a curve may miss them: the exponential one gives 0.5 × 2^-10 ≈
    // 0.0005 at t = 0.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // Mirrored with rate 3, half time gives 1 − 0.794 = 0.206.
    return m_mirrored ? 1.f - curve(1.f - t) : curve(t);
}

void ActionEase::update(float t)
{
    m_inner->update(ease(t));
}

void ActionEase::stop()
{
    ActionInterval::stop();
    // An inner action without a target is not running, so it is left alone.
    if (m_inner->getTarget()) m_inner->stop();
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate)
{
    return createAutoreleased<EaseOut>(inner, rate);
}

bool EaseOut::init(ActionInterval* inner, float rate)
{
    ENGINE_ASSERT(rate > 0.f, "EaseOut: the rate must be positive");
    // A rate of zero or below becomes 1, which plays linearly and keeps 1 / m_rate finite.
    m_rate = rate > 0.f ? rate : 1.f;
    return ActionEase::init(inner);
}

EaseOut* EaseOut::clone() const
{
    EaseOut* copy = create(m_inner->clone(), m_rate);
    copy->m_mirrored = m_mirrored;
    return copy;
}

EaseOut* EaseOut::reverse() const
{
    EaseOut* back = create(m_inner->reverse(), m_rate);
    back->m_mirrored = !m_mirrored;
    return back;
}

float EaseOut::curve(float t) const
{
    return std::pow(t, 1.f / m_rate);
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner)
{
    return createAutoreleased<EaseExponentialInOut>(inner);
}

EaseExponentialInOut* EaseExponentialInOut::clone() const
{
    return create(m_inner->clone());
}

EaseExponentialInOut* EaseExponentialInOut::reverse() const
{
    return create(m_inner->reverse());
}

float EaseExponentialInOut::curve(float t) const
{
    const float u = 2.f * t - 1.f;
    // The halves meet at 0.5; t = 0.25 gives u = -0.5 and 0.5 × 2^-5 ≈ 0.016.
    if (t < 0.5f) return 0.5f * std::pow(2.f, 10.f * u);
    return 1.f - 0.5f * std::pow(2.f, -10.f * u);
}

} // namespace engine
