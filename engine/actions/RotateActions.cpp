/*
 * Turns a node to an angle or by an angle. RotateTo leaves the start, the destination and the way
 * back to ToAction and adds only the signed turn between them. RotateBy records its own start, as
 * one rotation or as separate x and y angles depending on which init ran. In both, update relies
 * on values that startWithTarget has stored.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/actions/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// The signed turn in (-180, 180] that takes `from` onto `to` modulo 360.
float shortestTurn(float from, float to)
{
    // fmod keeps the sign of the difference, so the result lies between -360 and 360 and one
    // correction is enough: 10 to 350 gives 340, then -20. Exactly -180 becomes 180, which settles
    // the tie.
    float turn = std::fmod(to - from, 360.f);
    if (turn > 180.f) turn -= 360.f;
    if (turn <= -180.f) turn += 360.f;
    return turn;
}
} // namespace

RotateTo* RotateTo::create(float duration, float angle)
{
    return createAutoreleased<RotateTo>(duration, angle);
}

RotateTo* RotateTo::clone() const
{
    return linked(create(m_duration, m_end), false);
}

RotateTo* RotateTo::reverse() const
{
    // The angle passed on is not where the reverse goes: once linked, it takes its destination
    // from the recorded start.
    return linked(create(m_duration, m_end), true);
}

float RotateTo::read(const Node* target) const
{
    return target->getRotation();
}

void RotateTo::startWithTarget(Node* target)
{
    // Must come first, as it fills m_from and m_to, and for a reverse m_to is known only now.
    ToAction::startWithTarget(target);
    m_turn = shortestTurn(m_from, m_to);
}

void RotateTo::update(float t)
{
    // m_from + m_turn may be only an equivalent angle: from 350 to 10 it reaches 370, so the last
    // step sets m_to itself.
    if (m_target) m_target->setRotation(t >= 1.f ? m_to : m_from + m_turn * t);
}

RotateBy* RotateBy::create(float duration, float angle)
{
    return createAutoreleased<RotateBy>(duration, angle);
}

RotateBy* RotateBy::create(float duration, float angleX, float angleY)
{
    return createAutoreleased<RotateBy>(duration, angleX, angleY);
}

bool RotateBy::init(float duration, float angle)
{
    m_separate = false;
    m_angleX = m_angleY = angle;
    return initWithDuration(duration);
}

bool RotateBy::init(float duration, float angleX, float angleY)
{
    m_separate = true;
    m_angleX = angleX;
    m_angleY = angleY;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const
{
    // The overload carries the form over; two equal angles in the separate form must not become a
    // single rotation.
    return m_separate ? create(m_duration, m_angleX, m_angleY) : create(m_duration, m_angleX);
}

RotateBy* RotateBy::reverse() const
{
    return m_separate ? create(m_duration, -m_angleX, -m_angleY) : create(m_duration, -m_angleX);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (m_separate) {
        m_fromX = target->getRotationX();
        m_fromY = target->getRotationY();
    } else {
        m_fromX = m_fromY = target->getRotation();
    }
}

void RotateBy::update(float t)
{
    if (!m_target) return;
    if (m_separate) {
        m_target->setRotationX(tween(m_fromX, m_fromX + m_angleX, t));
        m_target->setRotationY(tween(m_fromY, m_fromY + m_angleY, t));
    } else {
        m_target->setRotation(tween(m_fromX, m_fromX + m_angleX, t));
    }
}

} // namespace engine
