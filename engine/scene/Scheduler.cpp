/*
 * Runs timers and per-frame callbacks for targets it knows by raw pointer. Each target has one
 * shared entry, held by both m_targets (order) and m_index (lookup), which must change together;
 * its update callback sits in m_updates, sorted by priority. Removal flags an entry before erasing
 * it, and update() walks copies and tests those flags, so callbacks may schedule and unschedule
 * freely. Timers run first, then the per-frame callbacks.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Accumulated float frame times land a hair short of round intervals.
constexpr double kTimeTolerance = 1e-6;
} // namespace

struct Scheduler::Timer {
    std::string key;
    std::function<void(float)> fn;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = kRepeatForever;
    double elapsed = 0.0;
    // Completed calls; zero also marks that the first call, the one that may use the delay, is
    // still to come.
    unsigned timesExecuted = 0;
    bool paused = false;
    bool removed = false;
};

struct Scheduler::TargetEntry {
    Ref* target = nullptr;
    bool paused = false;
    bool removed = false;
    std::vector<std::shared_ptr<Timer>> timers;   // scheduling order
    // Raw on purpose: UpdateEntry::owner already shares this entry, and shared pointers both ways
    // would form a cycle that is never freed.
    UpdateEntry* update = nullptr;                // owned by m_updates
};

struct Scheduler::UpdateEntry {
    std::shared_ptr<TargetEntry> owner;
    std::function<void(float)> fn;
    int priority = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    unscheduleAll();
}

Scheduler::TargetEntry* Scheduler::find(const Ref* target) const
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second.get();
}

// The paused argument counts just for a new entry. Entries live on the heap, so the returned
// reference survives growth of m_targets but not dropTarget.
Scheduler::TargetEntry& Scheduler::findOrAdd(Ref* target, bool paused)
{
    if (TargetEntry* entry = find(target)) return *entry;
    auto entry = std::make_shared<TargetEntry>();
    entry->target = target;
    entry->paused = paused;
    m_targets.push_back(entry);
    m_index[target] = entry;
    return *entry;
}

void Scheduler::dropIfEmpty(TargetEntry& entry)
{
    // A paused entry is kept even when empty, otherwise the pause would be forgotten before the
    // target schedules something.
    if (entry.timers.empty() && entry.update == nullptr && !entry.paused) dropTarget(entry);
}

void Scheduler::dropTarget(TargetEntry& entry)
{
    // An update() in progress may still hold this entry and its timers in its copies; the flags
    // are what make it skip them.
    entry.removed = true;
    for (auto& timer : entry.timers) timer->removed = true;
    entry.timers.clear();
    removeUpdate(entry);
    // Keep `entry` alive until both containers have let go of it.
    const std::shared_ptr<TargetEntry> keep = m_index[entry.target];
    m_index.erase(entry.target);
    auto it = std::find_if(m_targets.begin(), m_targets.end(),
                           [&entry](const std::shared_ptr<TargetEntry>& e) { return e.get() == &entry; });
    if (it != m_targets.end()) m_targets.erase(it);
}

void Scheduler::removeUpdate(TargetEntry& entry)
{
    if (!entry.update) return;
    UpdateEntry* update = entry.update;
    // Cleared before the erase, which may free the update and would leave this pointer dangling.
    entry.update = nullptr;
    update->removed = true;
    auto it = std::find_if(m_updates.begin(), m_updates.end(),
                           [update](const std::shared_ptr<UpdateEntry>& u) { return u.get() == update; });
    if (it != m_updates.end()) m_updates.erase(it);
}

void Scheduler::scheduleUpdate(Ref* target, std::function<void(float)> fn, int priority, bool paused)
{
    ENGINE_ASSERT(target != nullptr, "Scheduler::scheduleUpdate: target must not be null");
    if (!target) return;
    TargetEntry& entry = findOrAdd(target, paused);
    removeUpdate(entry);
    auto update = std::make_shared<UpdateEntry>();
    update->owner = m_index[target];
    update->fn = std::move(fn);
    update->priority = priority;
    entry.update = update.get();
    // upper_bound lands after equal priorities: adding 0 to 0, 0, 5 inserts at index 2, before the
    // 5.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& u) { return p < u->priority; });
    m_updates.insert(pos, std::move(update));
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    TargetEntry* entry = find(target);
    if (!entry) return;
    removeUpdate(*entry);
    dropIfEmpty(*entry);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    const TargetEntry* entry = find(target);
    return entry && entry->update;
}

void Scheduler::schedule(std::function<void(float)> fn, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused)
{
    ENGINE_ASSERT(target != nullptr, "Scheduler::schedule: target must not be null");
    if (!target) return;
    TargetEntry& entry = findOrAdd(target, paused);
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(0.0, static_cast<double>(interval));
    timer->delay = std::max(0.0, static_cast<double>(delay));
    timer->repeat = repeat;
    for (auto& existing : entry.timers) {
        if (existing->key == key) {
            // A replacement inherits the timer's own pause and its slot in the order; elapsed time
            // and call count start again from zero.
            timer->paused = existing->paused;
            existing->removed = true;
            existing = std::move(timer);
            return;
        }
    }
    entry.timers.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    TargetEntry* entry = find(target);
    if (!entry) return;
    auto& timers = entry->timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [&key](const std::shared_ptr<Timer>& t) { return t->key == key; });
    if (it == timers.end()) return;
    (*it)->removed = true;
    // Erase before dropIfEmpty, which looks at whether any timers are left.
    timers.erase(it);
    dropIfEmpty(*entry);
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    if (TargetEntry* entry = find(target)) dropTarget(*entry);
}

// Ends because dropTarget takes the entry out of m_targets; working from the back means no other
// entries shift.
void Scheduler::unscheduleAll()
{
    while (!m_targets.empty()) dropTarget(*m_targets.back());
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    const TargetEntry* entry = find(target);
    if (!entry) return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [&key](const std::shared_ptr<Timer>& t) { return t->key == key; });
}

void Scheduler::pauseTarget(Ref* target)
{
    if (!target) return;
    // Creates an entry for an unknown target so that the pause is remembered. That entry stays
    // until the target is resumed or dropped, even if nothing is ever scheduled. The assignment
    // covers a target that already had an entry.
    findOrAdd(target, true).paused = true;
}

void Scheduler::resumeTarget(Ref* target)
{
    TargetEntry* entry = find(target);
    if (!entry) return;
    entry->paused = false;
    // The pause may have been the sole reason for keeping the entry.
    dropIfEmpty(*entry);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    const TargetEntry* entry = find(target);
    return entry && entry->paused;
}

void Scheduler::pauseTimer(const std::string& key, Ref* target)
{
    if (TargetEntry* entry = find(target)) {
        for (auto& timer : entry->timers) {
            if (timer->key == key) timer->paused = true;
        }
    }
}

void Scheduler::resumeTimer(const std::string& key, Ref* target)
{
    if (TargetEntry* entry = find(target)) {
        for (auto& timer : entry->timers) {
            if (timer->key == key) timer->paused = false;
        }
    }
}

void Scheduler::update(float dt)
{
    // A negative dt must not run timers backwards; per-frame callbacks below still get dt
    // unchanged.
    const double step = std::max(0.0, static_cast<double>(dt));

    const std::vector<std::shared_ptr<TargetEntry>> targets = m_targets;
    for (const auto& entry : targets) {
        if (entry->removed || entry->paused) continue;
        // The copy keeps iteration valid when a callback edits the target's timers, and keeps the
        // running function object alive.
        const std::vector<std::shared_ptr<Timer>> timers = entry->timers;
        for (const auto& timer : timers) {
            // A callback may pause or drop its own target mid-pass.
            if (entry->removed || entry->paused) break;
            if (timer->removed || timer->paused) continue;
            timer->elapsed += step;
            // With delay 2 and interval 0.5, the first call is due at 2 s and later ones 0.5 s
            // apart. A zero delay falls back to the interval for the first call too.
            const double due = (timer->timesExecuted == 0 && timer->delay > 0.0) ? timer->delay : timer->interval;
            if (timer->elapsed + kTimeTolerance < due) continue;

            const double passed = timer->elapsed;
            timer->fn(static_cast<float>(passed));
            if (timer->removed) continue;   // unscheduled or replaced inside its callback

            ++timer->timesExecuted;
            // The count includes the first call: with repeat 3 the fourth call makes it 4 > 3 and
            // the timer goes; with repeat 0 the first call ends it.
            if (timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat) {
                // May drop the whole target when this was its last timer; the copies keep both the
                // entry and the key passed by reference alive.
                unschedule(timer->key, entry->target);
                continue;
            }
            // The remainder carries over to hold the rhythm: interval 1 fired at 1.25 keeps 0.25,
            // so the next call needs 0.75 more. Fired at 2.5, the remainder 1.5 is a full interval
            // or more and becomes 0. It is slightly negative when the tolerance let the timer fire
            // early.
            double left = timer->elapsed - due;
            if (left < 0.0 || left + kTimeTolerance >= timer->interval) left = 0.0;   // no catch-up bursts
            timer->elapsed = left;
        }
    }

    // Copied after the timer pass, so a per-frame callback scheduled by a timer already runs in
    // this frame.
    const std::vector<std::shared_ptr<UpdateEntry>> updates = m_updates;
    for (const auto& update : updates) {
        // The pause is read at the moment of the call, so one set by a timer or an earlier
        // callback counts in this frame.
        if (update->removed || update->owner->paused) continue;
        update->fn(dt);
    }
}

} // namespace engine
