/*
 * Sets a node's y and x rotation from the progress of the action. init stores a start and a change
 * for both angles, and update works them out afresh from t, so no error adds up between frames and
 * whatever rotation the node had before is overwritten.
 */
#include "engine/actions/OrbitCamera.h"

#include "engine/scene/Node.h"

namespace engine {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX)
{
    return createAutoreleased<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX)
{
    m_radius = radius;
    m_deltaRadius = deltaRadius;
    m_angleZ = angleZ;
    m_deltaAngleZ = deltaAngleZ;
    m_angleX = angleX;
    m_deltaAngleX = deltaAngleX;
    return initWithDuration(duration);
}

OrbitCamera* OrbitCamera::clone() const
{
    return create(m_duration, m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ, m_angleX, m_deltaAngleX);
}

OrbitCamera* OrbitCamera::reverse() const
{
    // Begins at the far end and negates the changes: z from 0 by 90 becomes from 90 by -90, which
    // reads 0 at t = 1.
    return create(m_duration, m_radius + m_deltaRadius, -m_deltaRadius, m_angleZ + m_deltaAngleZ, -m_deltaAngleZ,
                  m_angleX + m_deltaAngleX, -m_deltaAngleX);
}

void OrbitCamera::update(float t)
{
    if (m_target == nullptr) return;
    m_target->setRotationY(m_angleZ + m_deltaAngleZ * t);
    m_target->setRotationX(m_angleX + m_deltaAngleX * t);
}

} // namespace engine
