/*
 * Changes a node's opacity or visibility as progress runs from 0 to 1. The fades blend between two
 * opacities held by their base class, while Blink works out visibility from the progress alone and
 * keeps only the state it must put back. That state is captured at each start, so a restarted
 * blink captures it anew.
 */
#include "engine/actions/FadeActions.h"

#include <cmath>

#include "engine/actions/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

FadeTo* FadeTo::clone() const
{
    return linked(create(m_duration, m_end), false);
}

FadeTo* FadeTo::reverse() const
{
    return linked(create(m_duration, m_end), true);
}

uint8_t FadeTo::read(const Node* target) const
{
    return target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target) m_target->setOpacity(tweenByte(m_from, m_to, t));
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const
{
    return linked(create(m_duration), false);
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const
{
    return linked(create(m_duration), false);
}

Blink* Blink::create(float duration, unsigned times)
{
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times)
{
    m_times = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const
{
    return create(m_duration, m_times);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (!m_target) return;
    // Tested before the phase: at t = 1 the remainder could be 0 and leave the node hidden, and
    // zero blinks would divide by zero.
    if (t >= 1.f || m_times == 0) {
        m_target->setVisible(m_wasVisible);
        return;
    }
    const float slice = 1.f / static_cast<float>(m_times);
    const float phase = std::fmod(t, slice);
    // With 2 blinks a slice is 0.5: t = 0.3 shows the node, t = 0.6 has phase 0.1 and hides it.
    m_target->setVisible(phase >= slice / 2.f);
}

void Blink::stop()
{
    // Restored before the base class stops, while m_target is still set.
    if (m_target) m_target->setVisible(m_wasVisible);
    ActionInterval::stop();
}

} // namespace engine
