#pragma once
// Every missile of the volley at the plane's position; the emitter moves
// nothing (a missile's own skill, e.g. an action task, flies it).
#include "Classes/MissileEmitter/MissileEmitter.h"

namespace Zephra {

class NormalMissileEmitter : public MissileEmitter {
public:
    void fire() override;
};

} // namespace Zephra
