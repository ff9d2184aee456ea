#pragma once
// Straight and curved moves. They set the position through the virtual
// Node::setPosition, so node classes that follow their moves (bodies,
// batched sprites) see every step.
//
// "To" moves start from wherever the node is when the action starts; their
// reverse goes back there (StartMemo.h). "By" moves add a delta to that
// start; their reverse is the opposite delta. At progress 1 a "to" move puts
// the node exactly on its end point.
#include "engine/actions/Action.h"
#include "engine/actions/ToAction.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveTo : public ToAction<Vec2> {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position) { return initTo(duration, position); }

    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void update(float t) override;

protected:
    Vec2 read(const Node* target) const override;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_delta;
    Vec2 m_from;
};

// A cubic Bézier: from the start position through the two control points'
// pull to the end point.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// Point on the cubic Bézier from `from` with `c` at progress t (exactly the
// end point at t = 1).
Vec2 bezierPoint(const Vec2& from, const BezierConfig& c, float t);

// Absolute end and control points. The reverse retraces the curve: it goes
// back to the original's start with the control points swapped.
class BezierTo : public ToAction<Vec2> {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void update(float t) override;

protected:
    Vec2 read(const Node* target) const override;

private:
    BezierConfig m_config;   // as given; the end actually used is m_to
};

// End and control points relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig m_config;
    Vec2 m_from;
};

} // namespace engine
