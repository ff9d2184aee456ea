#pragma once
// Actions built from other actions, and the plain wait.
//
// Sequence runs its steps one after the other; a step starts (and captures
// its start state) when the one before it ends, in the same frame, and time
// left over from a step carries into the next, so instant steps such as a
// CallFunc run in the frame the step before them ends. A step that never
// ends (a RepeatForever) holds the sequence there for good: later steps
// never run. Reverse: the reversed steps in the opposite order.
//
// Spawn starts all its parts together and lasts as long as the longest.
// Reverse: each part reversed, the shorter ones delayed so that all end
// together, as the originals all started together.
//
// Repeat plays its inner action `times` times (0 = not at all); each round
// restarts the same inner action, so "to" steps capture their start anew.
// Reverse: the reversed inner action, the same number of times.
//
// RepeatForever restarts its inner action as soon as it ends, carrying the
// overshoot into the next round; an inner action of zero duration runs once
// per frame. It never finishes (duration +infinity) and can only be stopped.
//
// Null parts are logged as assertion failures and left out.
//
// Stopping a composite (stop by tag, node cleanup, or a call-back inside it
// removing the node) stops the part that is running and nothing after it
// runs.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& steps);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

private:
    // Brings the steps up to `time` seconds into the sequence; `complete`
    // finishes every remaining finite step.
    void advanceTo(double time, bool complete);

    std::vector<RefPtr<FiniteTimeAction>> m_steps;
    std::vector<double> m_starts;   // start time of each step
    std::size_t m_current = 0;      // the step running or next to start
    bool m_currentStarted = false;
    double m_clock = 0.0;           // time already fed to a never-ending step
};

class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More*... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& parts);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

private:
    void advanceTo(double time, bool complete);

    std::vector<RefPtr<FiniteTimeAction>> m_parts;
    std::vector<bool> m_finished;
    double m_clock = 0.0;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_round = 0;   // rounds finished
    bool m_innerStarted = false;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
};

} // namespace engine
