#pragma once
// A galaxy: one bullet per volley whose angle (degrees, clockwise from the
// emitter's direction) turns by interval × count before every shot, so the
// count column is a turn rate in degrees per second (negative: the other
// way) and the stream draws a spiral. Every burst starts again at the angle
// spread − count × interval, so its first shot leaves at `spread`. No sound.
#include "Classes/BulletEmitter/BulletEmitter.h"

namespace Zephra {

class GalaxyBulletEmitter : public BulletEmitter {
public:
    bool init(const BulletEmitterParam& param) override;
    void update(float dt) override;
    void shoot() override;
    void fire() override;
    int getCurrentAngle() const { return m_angle; }

private:
    int startAngle() const;
    int m_angle = 0;   // whole degrees
};

} // namespace Zephra
