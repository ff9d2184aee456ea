#pragma once
// Actions: timed changes of a node (move, fade, tint, ...) and the
// composites that chain them. An action is run on a node with
// Node::runAction; the ActionManager steps it every frame until it is done.
//
// Life of an action:
//   startWithTarget(node)  captures what it needs from the node (start states);
//   step(dt)               called once per frame by whoever drives it;
//   update(t)              applies progress t in [0, 1] (0 = start, 1 = end);
//   stop()                 lets go of the node. Called when the action finishes
//                          and also when it is removed early (stop by tag,
//                          stop all, node cleanup); afterwards getTarget() is
//                          nullptr. An action object runs on one node at a
//                          time; to run "the same" action twice, clone() it.
//
// Timing: every step(dt), including the first one after the action is run,
// adds dt to the elapsed time, so a 1 s action stepped at 0.25 s ends on its
// fourth step. A duration of 0 (or less) completes on the first step, which
// applies the end state: FadeIn of 0 s makes a node opaque "at once". Elapsed
// time is kept in double precision and an action counts as complete within a
// microsecond of its duration, so sixty steps of 1/60 s finish a 1 s action.
//
// Actions only hold their target weakly: the ActionManager keeps every node
// with running actions alive (retained) while they run.
#include <climits>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // "No tag": the default, never used by game code.
    static constexpr int kTagInvalid = INT_MIN;

    // A fresh, unstarted copy (autoreleased); tags are not copied.
    virtual Action* clone() const = 0;
    // The action that plays this one backwards (autoreleased). "By" actions
    // reverse their delta; "to" actions go back to where the original
    // started (see StartMemo.h for the exact rule).
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);

    // The node the action currently runs on (nullptr once stopped).
    Node* getTarget() const { return m_target; }
    // The node it was last started on; kept after stop() so the manager can
    // find the action's list.
    Node* getOriginalTarget() const { return m_originalTarget; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kTagInvalid;
};

// An action with a known duration in seconds. A duration of +infinity marks
// an action that never ends (RepeatForever); composites accept such a child
// and simply never get past it.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    bool isNeverEnding() const;

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float m_duration = 0.f;
};

// An action spread over time; step() turns elapsed time into progress.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    float getElapsed() const { return static_cast<float>(m_elapsed); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    double m_elapsed = 0.0;
};

// An action that happens at once: its first step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    // What the action does; called once per run.
    virtual void execute() = 0;

private:
    bool m_done = false;
};

} // namespace engine
