#pragma once
// A line: `count` parallel bullets along the emitter's direction, side by
// side `spread` points apart across it — offsets 0, +d, -d, ... for an odd
// count, ±d/2, ±3d/2, ... for an even one (positive to the right of the
// direction).
#include "Classes/BulletEmitter/BulletEmitter.h"

namespace Zephra {

class LineBulletEmitter : public BulletEmitter {
public:
    void fire() override;
};

} // namespace Zephra
