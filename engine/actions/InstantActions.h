#pragma once
// Actions that happen at once, usually as steps of a Sequence.
//
// A call-back runs when the step before it in a sequence ends (in the same
// frame). It may remove its node, stop its own action or any other: the
// manager keeps the node and the actions alive until the frame's actions
// are done, and the rest of a stopped sequence never runs.
//
// Reverses: Show and Hide reverse into each other; CallFunc, CallFuncN and
// RemoveSelf reverse into a copy of themselves.
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class Show : public ActionInstant {
public:
    ENGINE_CREATE_FUNC(Show)
    bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    ENGINE_CREATE_FUNC(Hide)
    bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void execute() override;
};

// Removes the node from its parent, by default with cleanup (its actions and
// timers stop, this one included).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    void execute() override;

private:
    bool m_cleanup = true;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void()> m_fn;
};

// The call-back receives the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*)> m_fn;
};

} // namespace engine
