#include "engine/actions/Action.h"

#include <cmath>

namespace engine {

namespace {
// Tolerance for "elapsed reached the duration": float frame times summed over
// many frames drift by far less than this, and no action is timed finer.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

bool Action::isDone() const
{
    return true;
}

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_originalTarget = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

bool FiniteTimeAction::isNeverEnding() const
{
    return std::isinf(m_duration);
}

bool ActionInterval::initWithDuration(float seconds)
{
    m_duration = seconds;
    m_elapsed = 0.0;
    return true;
}

bool ActionInterval::isDone() const
{
    if (isNeverEnding()) return false;
    return m_elapsed + kTimeEpsilon >= static_cast<double>(m_duration);
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt)
{
    m_elapsed += static_cast<double>(dt);
    if (m_duration <= 0.f || isDone()) {
        update(1.f);
        return;
    }
    const double t = m_elapsed / static_cast<double>(m_duration);
    update(static_cast<float>(t < 0.0 ? 0.0 : t));
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float /*dt*/)
{
    update(1.f);
}

void ActionInstant::update(float /*t*/)
{
    // Composites may call update() more than once; the action happens once.
    if (m_done) return;
    m_done = true;
    execute();
}

} // namespace engine
