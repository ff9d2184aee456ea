/*
 * Moves a node along a straight line or a cubic curve. Each update computes the position afresh
 * from the start point and the progress, so rounding errors do not build up from frame to frame.
 * The "to" classes get their start and end from the shared base class, while the "by" classes
 * record the start themselves and must therefore be started before they are updated.
 */
#include "engine/actions/MoveActions.h"

#include "engine/actions/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

// --- MoveTo

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

MoveTo* MoveTo::clone() const
{
    return linked(create(m_duration, m_end), false);
}

MoveTo* MoveTo::reverse() const
{
    // The flag is what sets this apart from clone(): the same end is passed, but the copy is
    // linked as a reverse.
    return linked(create(m_duration, m_end), true);
}

Vec2 MoveTo::read(const Node* target) const
{
    return target->getPosition();
}

void MoveTo::update(float t)
{
    if (m_target) m_target->setPosition(tween(m_from, m_to, t));
}

// --- MoveBy

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const
{
    return create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const
{
    return create(m_duration, -m_delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
}

void MoveBy::update(float t)
{
    // Measured from the recorded start and not from the current position, so a position set by
    // other code during the move is overwritten at the next update.
    if (m_target) m_target->setPosition(tween(m_from, m_from + m_delta, t));
}

// --- Bézier

Vec2 bezierPoint(const Vec2& from, const BezierConfig& c, float t)
{
    // Returns the end point itself, free of rounding, and keeps progress above 1 from running past
    // it.
    if (t >= 1.f) return c.endPosition;
    const float u = 1.f - t;
    // The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125, so the
    // control points pull hardest mid-way.
    const float a = u * u * u;
    const float b = 3.f * t * u * u;
    const float d = 3.f * t * t * u;
    const float e = t * t * t;
    return {a * from.x + b * c.controlPoint1.x + d * c.controlPoint2.x + e * c.endPosition.x,
            a * from.y + b * c.controlPoint1.y + d * c.controlPoint2.y + e * c.endPosition.y};
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    m_config = config;
    // The base class gets the end point for its own start and end handling; m_config keeps the
    // control points, which it does not know.
    return initTo(duration, config.endPosition);
}

BezierTo* BezierTo::clone() const
{
    return linked(create(m_duration, m_config), false);
}

BezierTo* BezierTo::reverse() const
{
    // Retrace: the control points in the opposite order.
    return linked(create(m_duration, {m_config.endPosition, m_config.controlPoint2, m_config.controlPoint1}), true);
}

Vec2 BezierTo::read(const Node* target) const
{
    return target->getPosition();
}

void BezierTo::update(float t)
{
    // Uses m_to in place of the configured end, since a reverse ends where the original started.
    // The braces follow the field order of BezierConfig: end first, then the controls.
    if (m_target) m_target->setPosition(bezierPoint(m_from, {m_to, m_config.controlPoint1, m_config.controlPoint2}, t));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    m_config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const
{
    return create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const
{
    // Seen from the end point, the way back runs through the controls in
    // the opposite order and ends at minus the end offset.
    const Vec2 end = m_config.endPosition;
    // With end (100, 0) and controls (20, 50) and (80, 50), the reverse gets end (-100, 0) and
    // controls (-20, 50) and (-80, 50).
    return create(m_duration, {-end, m_config.controlPoint2 - end, m_config.controlPoint1 - end});
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getPosition();
}

void BezierBy::update(float t)
{
    if (!m_target) return;
    // bezierPoint() expects absolute points, so the start is added to all three offsets.
    const BezierConfig absolute{m_from + m_config.endPosition, m_from + m_config.controlPoint1,
                                m_from + m_config.controlPoint2};
    m_target->setPosition(bezierPoint(m_from, absolute, t));
}

} // namespace engine
