/*
 * Fires a volley whose bullets share one muzzle and differ in heading: m_direction is turned by
 * patternOffset in degrees, so a count of 3 with spread 15 gives 0, +15 and -15.
 */
#include "Classes/BulletEmitter/FanBulletEmitter.h"

#include "Classes/BulletEmitter/Math.h"

namespace Zephra {

void FanBulletEmitter::fire()
{
    const int count = m_bulletCfg->count;
    if (count < 1) return;
    const Vector2 from = muzzle(volleyOrigin(true));
    const float flight = range();
    const auto spread = static_cast<float>(m_bulletCfg->spread);
    for (int k = 0; k < count; ++k) {
        const float degrees = patternOffset(k, count, spread);
        spawnBullet(from, m_direction.randomDeviant(Math::DegreesToRadians(degrees)).normalisedCopy(), flight);
    }
}

} // namespace Zephra
