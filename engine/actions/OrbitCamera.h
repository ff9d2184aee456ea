#pragma once
// The turn of a card seen by a camera orbiting it. We draw in 2D, so the look is
// made with the node's rotation about its own axes, which narrows the picture by the
// cosine of the angle: the z-angle (the camera's angle around the node's vertical
// axis) becomes the node's rotation about y, the x-angle its rotation about x.
// Radius and radius change only matter for perspective and are kept but unused.
//
// From z 0 by 90 the card narrows to an edge; from -90 by -90 it widens again
// mirrored (cos < 0), so a card whose x scale was set to -1 at the edge shows its
// face the right way round.
#include "engine/actions/Action.h"

namespace engine {

class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
              float deltaAngleX);

    OrbitCamera* clone() const override;
    OrbitCamera* reverse() const override;
    void update(float t) override;

private:
    float m_radius = 1.f, m_deltaRadius = 0.f;
    float m_angleZ = 0.f, m_deltaAngleZ = 0.f;
    float m_angleX = 0.f, m_deltaAngleX = 0.f;
};

} // namespace engine
