/*
 * Fires parallel bullets by shifting the muzzle sideways and keeping m_direction for each, so a
 * count of 3 with spread 20 starts them 0, 20 and -20 points to the right.
 */
#include "Classes/BulletEmitter/LineBulletEmitter.h"

namespace Zephra {

void LineBulletEmitter::fire()
{
    const int count = m_bulletCfg->count;
    if (count < 1) return;
    const Vector2 from = muzzle(volleyOrigin(true));
    const Vector2 side = Vector2(m_direction.y, -m_direction.x).normalisedCopy();   // 90° clockwise
    const float flight = range();
    const auto spacing = static_cast<float>(m_bulletCfg->spread);
    for (int k = 0; k < count; ++k) {
        spawnBullet(from + side * patternOffset(k, count, spacing), m_direction, flight);
    }
}

} // namespace Zephra
