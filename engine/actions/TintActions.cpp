/*
 * Changes a node's colour towards a given one or by deltas. TintTo interpolates between ends that
 * ToAction keeps, while TintBy stores the start colour itself and works in wrapping bytes. Both
 * compute from the stored start on each update, so the rounding of one frame is not carried into
 * the next.
 */
#include "engine/actions/TintActions.h"

#include <cmath>

#include "engine/actions/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return createAutoreleased<TintTo>(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAutoreleased<TintTo>(duration, color);
}

TintTo* TintTo::clone() const
{
    return linked(create(m_duration, m_end), false);
}

TintTo* TintTo::reverse() const
{
    return linked(create(m_duration, m_end), true);
}

Color3B TintTo::read(const Node* target) const
{
    return target->getColor();
}

void TintTo::update(float t)
{
    if (m_target) m_target->setColor(tween(m_from, m_to, t));
}

namespace {
// from + delta × t in byte arithmetic (wrapping), whole delta at t >= 1.
uint8_t wrapChannel(uint8_t from, int16_t delta, float t)
{
    // Rounds the step and not the sum, so the start byte stays exact.
    const long step = t >= 1.f ? delta : std::lround(static_cast<float>(delta) * t);
    // The mask wraps in both directions: 250 + 10 = 260 becomes 4, and the reverse's 4 - 10 = -6
    // becomes 250 again. Partway through, a channel can therefore jump, as 255 + 1 shows 0.
    return static_cast<uint8_t>((static_cast<long>(from) + step) & 0xFF);
}
} // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    m_dr = deltaRed;
    m_dg = deltaGreen;
    m_db = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const
{
    return create(m_duration, m_dr, m_dg, m_db);
}

TintBy* TintBy::reverse() const
{
    // Negation widens the value to int, hence the casts back to the delta's type.
    return create(m_duration, static_cast<int16_t>(-m_dr), static_cast<int16_t>(-m_dg),
                  static_cast<int16_t>(-m_db));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Must be read before the first update, which overwrites the node's colour.
    m_from = target->getColor();
}

void TintBy::update(float t)
{
    if (!m_target) return;
    m_target->setColor({wrapChannel(m_from.r, m_dr, t), wrapChannel(m_from.g, m_dg, t), wrapChannel(m_from.b, m_db, t)});
}

} // namespace engine
