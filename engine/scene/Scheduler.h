#pragma once
// Timers and per-frame updates, stepped once per frame by the Director.
//
// Targets are any Ref (nodes and plain objects). The scheduler does NOT retain
// them: a target must unschedule everything (unscheduleAllForTarget) before it
// dies. Node does so in its destructor.
//
// One update(dt):
//  1. timers, target by target in the order the targets first got something
//     scheduled, each target's timers in the order they were scheduled;
//  2. per-frame updates, lower priority first; equal priorities run in the
//     order they were scheduled.
// Both passes walk a snapshot: entries removed during the pass are skipped,
// entries added during the pass first run in the next update().
//
// Timer timing (interval, repeat, delay):
//  - The first call comes once `delay` seconds have passed, or `interval`
//    seconds when delay is 0. Later calls come every `interval` seconds; an
//    interval of 0 means every frame. `repeat` counts the calls after the
//    first one (repeat 0 = once, 3 = four calls); kRepeatForever never ends.
//  - The callback receives the time accumulated since the previous call (or
//    since scheduling, for the first call).
//  - Catch-up: at most one call per timer per update. After a long frame the
//    time beyond one interval is dropped, so the next call is one interval
//    later; missed calls are never replayed in a burst. Time is accumulated in
//    double precision with a microsecond tolerance, so sixty 1/60 s frames
//    fire a 1 s timer on the sixtieth frame.
//  - Scheduling a key that the target already has replaces that timer in
//    place: new callback, interval, repeat and delay, and its time restarts.
//    A replacement made during update() first runs in the next update().
//  - Unscheduling is safe at any time, including from inside the callback
//    being run (the callback object stays alive until it returns).
//
// Pausing is per target: a paused target's timers and update do not run (time
// does not accumulate either). `paused` in schedule()/scheduleUpdate() sets the
// state of a target that is new to the scheduler; a target that already has
// something scheduled (or was paused) keeps its state. One timer can also be
// paused on its own (pauseTimer); it runs only when neither it nor its target
// is paused.
//
// Per-frame updates: scheduling an update for a target that already has one
// replaces its callback and priority (it then runs after the others of that
// priority); it never duplicates.
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

constexpr unsigned kRepeatForever = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Ref* target, std::function<void(float)> fn, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void schedule(std::function<void(float)> fn, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, Ref* target);
    // Timers and the update of the target, and its paused state.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;
    // Whether the scheduler holds anything (timers, an update, a pause) for it.
    bool hasTarget(const Ref* target) const { return find(target) != nullptr; }
    // One timer alone; no effect when the target has no such timer.
    void pauseTimer(const std::string& key, Ref* target);
    void resumeTimer(const std::string& key, Ref* target);

    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry;

    TargetEntry* find(const Ref* target) const;
    TargetEntry& findOrAdd(Ref* target, bool paused);
    void dropIfEmpty(TargetEntry& entry);
    void dropTarget(TargetEntry& entry);
    void removeUpdate(TargetEntry& entry);

    // Entries are shared so that a pass over a snapshot survives removals.
    std::vector<std::shared_ptr<TargetEntry>> m_targets;   // first-use order
    std::unordered_map<const Ref*, std::shared_ptr<TargetEntry>> m_index;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;    // priority order, stable
};

} // namespace engine
