#pragma once
// A fan: `count` bullets from the muzzle, spread by `spread` degrees around
// the emitter's direction — 0, +s, -s, +2s, ... for an odd count, ±s/2,
// ±3s/2, ... for an even one (counter-clockwise positive).
#include "Classes/BulletEmitter/BulletEmitter.h"

namespace Zephra {

class FanBulletEmitter : public BulletEmitter {
public:
    void fire() override;
};

} // namespace Zephra
