#pragma once
// Scaling of x and y (Node::setScaleX / setScaleY).
//
// ScaleTo ends on exactly the given scales; its reverse scales back to the
// scales the original started from (StartMemo.h). ScaleBy multiplies the
// start scales by its factors; its reverse multiplies by their inverses. A
// factor of 0 cannot be undone: its reverse keeps that axis as it is (and
// logs an assertion).
#include "engine/actions/Action.h"
#include "engine/actions/StartMemo.h"
#include "engine/base/Geometry.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end;    // x and y scales as given
    Vec2 m_from;
    Vec2 m_to;
    StartMemo<Vec2> m_memo;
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
