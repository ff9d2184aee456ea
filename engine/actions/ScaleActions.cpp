/*
 * Scales a node's two axes independently, to given scales or by factors. ScaleTo takes its start,
 * destination and way back from ToAction and supplies the reading and the writing. ScaleBy stores
 * the scales found at the start, and update derives its goal from them, never from the node's
 * current scale, so the factor is not applied again on later frames.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/actions/Tween.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
void applyScale(Node* target, const Vec2& scale)
{
    target->setScaleX(scale.x);
    target->setScaleY(scale.y);
}

float inverseFactor(float factor)
{
    ENGINE_ASSERT(factor != 0.f, "ScaleBy::reverse: a factor of 0 cannot be reversed");
    return factor != 0.f ? 1.f / factor : 1.f;
}

Vec2 readScale(const Node* target)
{
    return {target->getScaleX(), target->getScaleY()};
}
} // namespace

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const
{
    // linked with false hands on an existing way back, so the clone of a reverse still returns to
    // the recorded scales instead of heading for m_end.
    return linked(create(m_duration, m_end.x, m_end.y), false);
}

ScaleTo* ScaleTo::reverse() const
{
    return linked(create(m_duration, m_end.x, m_end.y), true);
}

Vec2 ScaleTo::read(const Node* target) const
{
    return readScale(target);
}

void ScaleTo::update(float t)
{
    if (m_target) applyScale(m_target, tween(m_from, m_to, t));
}

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return createAutoreleased<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    m_factor = {factorX, factorY};
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::clone() const
{
    return create(m_duration, m_factor.x, m_factor.y);
}

ScaleBy* ScaleBy::reverse() const
{
    // Undoes by division from the scale found when the reverse starts: a factor of 1.5 takes 2 to
    // 3, and 1 / 1.5 takes 3 back to 2, give or take float rounding.
    return create(m_duration, inverseFactor(m_factor.x), inverseFactor(m_factor.y));
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = readScale(target);
}

void ScaleBy::update(float t)
{
    // The scale moves in a straight line to start x factor: from 2 by 1.5 it is 2.5 at t = 0.5.
    if (m_target) applyScale(m_target, tween(m_from, {m_from.x * m_factor.x, m_from.y * m_factor.y}, t));
}

} // namespace engine
