#pragma once
// Scaling of x and y (Node::setScaleX / setScaleY).
//
// ScaleTo ends on exactly the given scales; its reverse scales back to the
// scales the original started from (StartMemo.h). ScaleBy multiplies the
// start scales by its factors; its reverse multiplies by their inverses. A
// factor of 0 cannot be undone: its reverse keeps that axis as it is (and
// logs an assertion).
#include "engine/actions/Action.h"
#include "engine/actions/ToAction.h"
#include "engine/base/Geometry.h"

namespace engine {

// Scales are kept as a Vec2 of (x scale, y scale).
class ScaleTo : public ToAction<Vec2> {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY) { return initTo(duration, {scaleX, scaleY}); }

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void update(float t) override;

protected:
    Vec2 read(const Node* target) const override;
};

class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_factor;
    Vec2 m_from;
};

} // namespace engine
