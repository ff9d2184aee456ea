#pragma once
// Easing: an inner action played along a curve of its progress. The ease
// lasts as long as the inner action, which must have an end (a
// RepeatForever cannot be eased; create() returns nullptr and logs).
//
// EaseOut(rate): progress t^(1/rate): fast at first, slowing to the end
// (rate 3 → 0.5^(1/3) ≈ 0.794 at half time).
// EaseExponentialInOut: 0.5 × 2^(10(2t − 1)) in the first half and
// 1 − 0.5 × 2^(−10(2t − 1)) in the second; exactly 0 at t = 0 and 1 at t = 1.
//
// The reverse plays the reversed inner action along the mirrored curve
// 1 − f(1 − t), so every frame of the reverse matches a frame of the
// original played backwards (the exponential curve is its own mirror).
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }
    // The curve as played (mirrored for a reverse).
    float ease(float t) const;

protected:
    virtual float curve(float t) const = 0;

    RefPtr<ActionInterval> m_inner;
    bool m_mirrored = false;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);

    EaseOut* clone() const override;
    EaseOut* reverse() const override;

protected:
    float curve(float t) const override;

private:
    float m_rate = 1.f;
};

class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);

    EaseExponentialInOut* clone() const override;
    EaseExponentialInOut* reverse() const override;

protected:
    float curve(float t) const override;
};

} // namespace engine
