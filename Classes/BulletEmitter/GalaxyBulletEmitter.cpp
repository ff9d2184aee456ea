/*
 * Sends out a single stream whose heading is kept in m_angle from shot to shot. The base update
 * sets the rhythm and calls the shoot override, which turns the angle before fire reads it.
 */
#include "Classes/BulletEmitter/GalaxyBulletEmitter.h"

#include "Classes/BulletEmitter/Math.h"

namespace Zephra {

int GalaxyBulletEmitter::startAngle() const
{
    // With spread 30, count 20 and interval 0.5 this gives 20; the first shoot adds 10 and fires
    // at 30.
    return static_cast<int>(static_cast<float>(m_bulletCfg->spread) -
                            static_cast<float>(m_bulletCfg->count) * m_param.effectCfg->interval);
}

bool GalaxyBulletEmitter::init(const BulletEmitterParam& param)
{
    if (!BulletEmitter::init(param)) return false;
    m_angle = startAngle();
    return true;
}

void GalaxyBulletEmitter::update(float dt)
{
    BulletEmitter::update(dt);
    // The reset has to happen during the rest, because the base update that ends a pause also
    // fires the first shot.
    if (!m_firing) m_angle = startAngle();
}

void GalaxyBulletEmitter::shoot()
{
    const float interval = m_param.effectCfg->interval;
    if (m_shotTime >= interval) {
        m_angle = static_cast<int>(static_cast<float>(m_angle) + interval * static_cast<float>(m_bulletCfg->count));
        fire();
        m_shotTime -= interval;
    }
}

void GalaxyBulletEmitter::fire()
{
    const Vector2 from = muzzle(volleyOrigin(false));
    const Vector2 direction = m_direction.randomDeviant(-Math::DegreesToRadians(static_cast<float>(m_angle)));
    spawnBullet(from, direction.normalisedCopy(), range());
}

} // namespace Zephra
