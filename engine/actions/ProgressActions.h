#pragma once
// Percentage changes of a ProgressTimer over time. ProgressTo goes from the
// timer's percentage when it starts to the given one; ProgressFromTo sets both
// ends. A target that is not a ProgressTimer is left alone.
#include "engine/actions/Action.h"

namespace engine {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

protected:
    float m_from = 0.f;
    float m_to = 100.f;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);

    ProgressTo* clone() const override;
    // Back to the percentage the original found when it started (0 before it ran).
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
};

} // namespace engine
