/*
 * Runs child actions one after another, side by side or repeatedly on one node, starting and
 * stopping them itself. A finite composite gets progress through ActionInterval::step(), turns it
 * back into seconds and gives the children their own progress. One with an endless child has
 * infinite duration, so it passes on seconds through step() instead. A call into a child may stop
 * the composite, which clears m_target; the code tests for that before it goes on.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

namespace {
// In seconds, and equal to the tolerance ActionInterval::isDone() uses, so composites and their
// children agree on when a duration is over.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kForever = std::numeric_limits<float>::infinity();

// A negative duration counts as 0, so start times never run backwards. Infinity passes through,
// which is why the composites check isNeverEnding() before computing with lengths.
double lengthOf(const FiniteTimeAction* action)
{
    return std::max(0.0, static_cast<double>(action->getDuration()));
}

// Nulls are left out and the order is kept. RefPtr holds the children after the caller's
// autoreleased references are gone.
std::vector<RefPtr<FiniteTimeAction>> keepNonNull(const std::vector<FiniteTimeAction*>& actions, const char* what)
{
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        ENGINE_ASSERT(action != nullptr, what);
        if (action) kept.emplace_back(action);
    }
    return kept;
}

// Stops a part if it is still attached to a node.
void stopPart(FiniteTimeAction* part)
{
    if (part && part->getTarget()) part->stop();
}
} // namespace

// --- DelayTime

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(m_duration);
}

// A wait is the same in both directions.
DelayTime* DelayTime::reverse() const
{
    return clone();
}

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps)
{
    return createAutoreleased<Sequence>(steps);
}

// Notes when each step begins: steps of 1, 0 and 2 s start at 0, 1 and 1, for a total of 3 s. A
// single endless step makes the whole endless. With no steps the duration is 0 and the sequence is
// done on its first step.
bool Sequence::init(const std::vector<FiniteTimeAction*>& steps)
{
    m_steps = keepNonNull(steps, "Sequence: a step is null");
    double total = 0.0;
    bool forever = false;
    for (const auto& step : m_steps) {
        m_starts.push_back(total);
        if (step->isNeverEnding()) forever = true;
        else total += lengthOf(step.get());
    }
    return initWithDuration(forever ? kForever : static_cast<float>(total));
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& step : m_steps) copies.push_back(step->clone());
    return create(copies);
}

// Undoing needs both the opposite order and the opposite steps: A, B becomes B reversed, then A
// reversed.
Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

// No step starts here. Each one starts in advanceTo() when its turn comes, so it captures the node
// as the steps before it left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
    m_clock = 0.0;
}

void Sequence::step(float dt)
{
    // Dividing by an infinite duration would give progress 0 forever, so an endless sequence
    // counts its seconds here.
    if (!isNeverEnding()) {
        ActionInterval::step(dt);
        return;
    }
    m_elapsed += static_cast<double>(dt);
    advanceTo(m_elapsed, false);
}

void Sequence::update(float t)
{
    // Progress cannot be mapped onto an endless sequence; it advances by step().
    if (isNeverEnding()) return;
    advanceTo(static_cast<double>(t) * static_cast<double>(m_duration), t >= 1.f);
}

// After every call into a step, a null m_target means that the step stopped
// this sequence (say, its call-back removed the node): nothing more may run.
void Sequence::advanceTo(double time, bool complete)
{
    // One call may pass several steps. With steps of 1 s and 2 s, time 1.5 ends the first with
    // update(1), starts the second and gives it (1.5 - 1) / 2 = 0.25.
    while (m_current < m_steps.size()) {
        FiniteTimeAction* current = m_steps[m_current].get();
        const double start = m_starts[m_current];
        if (!m_currentStarted) {
            // Set before the start, so that a stop() set off by it knows this step is running and
            // stops it too.
            m_currentStarted = true;
            // The clock begins at the step's planned start, not at `time`: an endless step due at
            // 1 s and reached at 1.25 s gets its first 0.25 s at once.
            m_clock = start;
            current->startWithTarget(m_target);
            if (!m_target) return;
        }
        if (current->isNeverEnding()) {
            const double delta = time - m_clock;
            m_clock = time;
            current->step(static_cast<float>(delta));
            return;
        }
        const double length = lengthOf(current);
        // `complete` ends every remaining finite step at t = 1, whatever rounding did to `time`. A
        // step of length 0 always ends here, so the division below never sees a zero length.
        if (complete || time + kTimeEpsilon >= start + length) {
            current->update(1.f);
            if (!m_target) return;
            // The sequence moves past the step before stopping it, so a stop() of the sequence
            // from in there does not take it for the running step.
            m_currentStarted = false;
            ++m_current;
            current->stop();
            if (!m_target) return;
            continue;
        }
        current->update(static_cast<float>((time - start) / length));
        return;
    }
}

void Sequence::stop()
{
    // The running step is looked up first, since the next lines wipe what identifies it. It is
    // stopped last, when m_target is already null and m_current is past the end, so an advanceTo()
    // still on the call stack ends.
    FiniteTimeAction* running = m_currentStarted && m_current < m_steps.size() ? m_steps[m_current].get() : nullptr;
    m_currentStarted = false;
    m_current = m_steps.size();
    ActionInterval::stop();
    stopPart(running);
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts)
{
    return createAutoreleased<Spawn>(parts);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& parts)
{
    m_parts = keepNonNull(parts, "Spawn: a part is null");
    // Parts count as finished until started, so stopping a spawn that never ran touches none of
    // them.
    m_finished.assign(m_parts.size(), true);
    double longest = 0.0;
    bool forever = false;
    for (const auto& part : m_parts) {
        if (part->isNeverEnding()) forever = true;
        else longest = std::max(longest, lengthOf(part.get()));
    }
    return initWithDuration(forever ? kForever : static_cast<float>(longest));
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : m_parts) copies.push_back(part->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& part : m_parts) {
        FiniteTimeAction* back = part->reverse();
        // Played backwards, parts must end together where they once began together. In a 3 s spawn
        // a 1 s part was over at 1 s, so its reverse waits 2 s first. An endless spawn has no
        // common end to line up with, so nothing waits.
        const double wait = isNeverEnding() || part->isNeverEnding() ? 0.0 : m_duration - lengthOf(part.get());
        if (wait > kTimeEpsilon) back = Sequence::create(DelayTime::create(static_cast<float>(wait)), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_clock = 0.0;
    // Cleared before the parts start: if one start stops the spawn, stop() goes through them all,
    // and stopPart() skips those not yet attached.
    m_finished.assign(m_parts.size(), false);
    for (const auto& part : m_parts) {
        part->startWithTarget(target);
        if (!m_target) return;
    }
}

void Spawn::step(float dt)
{
    if (!isNeverEnding()) {
        ActionInterval::step(dt);
        return;
    }
    m_elapsed += static_cast<double>(dt);
    advanceTo(m_elapsed, false);
}

void Spawn::update(float t)
{
    if (isNeverEnding()) return;
    advanceTo(static_cast<double>(t) * static_cast<double>(m_duration), t >= 1.f);
}

void Spawn::advanceTo(double time, bool complete)
{
    // Only endless parts use the delta; finite ones get their progress from the total time.
    const double delta = time - m_clock;
    m_clock = time;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* part = m_parts[i].get();
        if (part->isNeverEnding()) {
            part->step(static_cast<float>(delta));
            if (!m_target) return;
            continue;
        }
        const double length = lengthOf(part);
        // Each part ends at its own length. At 1.5 s a 1 s part has had update(1) and its stop(),
        // and is skipped from then on, while a 3 s part gets 0.5.
        if (complete || time + kTimeEpsilon >= length) {
            part->update(1.f);
            if (!m_target) return;
            m_finished[i] = true;
            part->stop();
        } else {
            part->update(static_cast<float>(time / length));
        }
        if (!m_target) return;
    }
}

void Spawn::stop()
{
    // Running parts are gathered and marked finished before any is stopped, so a second stop() set
    // off by one of them finds nothing to do.
    std::vector<FiniteTimeAction*> running;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        if (!m_finished[i]) running.push_back(m_parts[i].get());
        m_finished[i] = true;
    }
    ActionInterval::stop();
    for (FiniteTimeAction* part : running) stopPart(part);
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    ENGINE_ASSERT(action != nullptr, "Repeat: the action is null");
    if (!action) return false;
    m_inner = action;
    m_times = times;
    // Tested before multiplying, because infinity times 0 is not a number.
    if (action->isNeverEnding()) return initWithDuration(kForever);
    return initWithDuration(static_cast<float>(lengthOf(action) * times));
}

Repeat* Repeat::clone() const
{
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const
{
    return create(m_inner->reverse(), m_times);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_round = 0;
    m_innerStarted = false;
    // The first round starts together with the repeat; later rounds start in update(). With 0
    // times the inner action is never started.
    if (m_times == 0) return;
    m_innerStarted = true;
    m_inner->startWithTarget(target);
}

void Repeat::step(float dt)
{
    if (!isNeverEnding()) {
        ActionInterval::step(dt);
        return;
    }
    m_elapsed += static_cast<double>(dt);
    // An endless inner action stays in its first round, so it just receives the time.
    if (m_innerStarted) m_inner->step(dt);
}

void Repeat::update(float t)
{
    if (isNeverEnding()) return;
    const double time = static_cast<double>(t) * static_cast<double>(m_duration);
    const bool complete = t >= 1.f;
    const double length = lengthOf(m_inner.get());
    // With a 0.5 s action repeated 3 times, time 1.2 ends rounds 0 and 1 and gives round 2 a
    // progress of (1.2 - 1.0) / 0.5 = 0.4. Every round starts the action anew, so it captures the
    // node as the last round left it.
    while (m_round < m_times) {
        if (!m_innerStarted) {
            m_innerStarted = true;
            m_inner->startWithTarget(m_target);
            if (!m_target) return;
        }
        const double roundStart = length * m_round;
        if (complete || time + kTimeEpsilon >= roundStart + length) {
            m_inner->update(1.f);
            if (!m_target) return;
            // The round is closed before the stop, so Repeat::stop() called from there does not
            // stop the inner action again.
            m_innerStarted = false;
            ++m_round;
            m_inner->stop();
            if (!m_target) return;
            continue;
        }
        m_inner->update(static_cast<float>((time - roundStart) / length));
        return;
    }
}

void Repeat::stop()
{
    const bool running = m_innerStarted;
    m_innerStarted = false;
    m_round = m_times;
    ActionInterval::stop();
    if (running) stopPart(m_inner.get());
}

// --- RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createAutoreleased<RepeatForever>(action);
}

// With infinite duration isDone() stays false, so the action runs until it is removed.
bool RepeatForever::init(FiniteTimeAction* action)
{
    ENGINE_ASSERT(action != nullptr, "RepeatForever: the action is null");
    if (!action) return false;
    m_inner = action;
    return initWithDuration(kForever);
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    return create(m_inner->reverse());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    m_elapsed += static_cast<double>(dt);
    FiniteTimeAction* inner = m_inner.get();
    inner->step(dt);
    if (!m_target) return;
    const double length = lengthOf(inner);
    // Loops because one long frame may cover several rounds: 0.25 s on a fresh 0.1 s action leaves
    // 0.15 s, then 0.05 s, which begins the third round.
    while (inner->isDone()) {
        // Time the round ran past its end goes into the next round.
        const auto* interval = dynamic_cast<const ActionInterval*>(inner);
        const double over = interval ? static_cast<double>(interval->getElapsed()) - length : 0.0;
        inner->stop();
        if (!m_target) return;
        inner->startWithTarget(m_target);
        if (!m_target) return;
        // An action of length 0 is done after every step, so it gets one round a frame; without
        // this return the loop might not end.
        if (length <= 0.0 || over <= kTimeEpsilon) return;
        inner->step(static_cast<float>(over));
        if (!m_target) return;
    }
}

void RepeatForever::update(float /*t*/)
{
    // Progress means nothing for an endless action; it advances by step().
}

void RepeatForever::stop()
{
    // Clearing m_target first lets a step() still on the call stack see the stop and return
    // instead of starting another round.
    ActionInterval::stop();
    stopPart(m_inner.get());
}

} // namespace engine
