#pragma once
// Rotations, in degrees clockwise.
//
// RotateTo turns the shorter way round (at most 180°, clockwise on a tie)
// and ends on exactly the angle given, not on an equivalent one: from 350°
// "rotate to 10°" turns 20° clockwise and reads back 10. Its reverse turns
// back to the angle the original started from (StartMemo.h).
//
// RotateBy adds its angle to the start rotation and does not wrap: a wheel
// turned by 1000° reads back start + 1000. The two-angle form turns the
// node's x and y rotations (Node::setRotationX / setRotationY) separately;
// 0° about x and 180° about y shows the node's back, mirrored left to right.
#include "engine/actions/Action.h"
#include "engine/actions/ToAction.h"

namespace engine {

class RotateTo : public ToAction<float> {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle) { return initTo(duration, angle); }

    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float read(const Node* target) const override;

private:
    float m_turn = 0.f;   // signed shortest turn from m_from to m_to
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    static RotateBy* create(float duration, float angleX, float angleY);
    bool init(float duration, float angle);
    bool init(float duration, float angleX, float angleY);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    bool m_separate = false;   // x and y angles instead of the rotation
    float m_angleX = 0.f;      // the single angle when not separate
    float m_angleY = 0.f;
    float m_fromX = 0.f;
    float m_fromY = 0.f;
};

} // namespace engine
