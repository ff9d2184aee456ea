#pragma once
// Opacity and visibility over time.
//
// FadeTo goes from the node's opacity when it starts to the given opacity
// (rounded to whole steps, exact at the end). FadeIn is FadeTo 255 and
// FadeOut is FadeTo 0; both start from the current opacity, so fading in a
// node that is already opaque changes nothing. With a duration of 0 they act
// on their first step ("fade in at once"). Their reverse fades back to the
// opacity the original started from (StartMemo.h): FadeIn from 0 reverses
// to a fade out.
//
// Blink toggles visibility `times` times over the duration (hidden in the
// first half of each blink, shown in the second) and leaves the node as
// visible as it found it when it ends or is stopped. It is its own reverse.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/ToAction.h"

namespace engine {

class FadeTo : public ToAction<uint8_t> {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity) { return initTo(duration, opacity); }

    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void update(float t) override;

protected:
    uint8_t read(const Node* target) const override;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
};

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    bool init(float duration, unsigned times);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    unsigned m_times = 1;
    bool m_wasVisible = true;
};

} // namespace engine
