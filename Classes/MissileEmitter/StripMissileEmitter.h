#pragma once
// A strip: each missile first drops in 0.5 s to a staging point behind the
// plane — `extra` points out, fanned by `spread` degrees per step (0, −s, +s,
// −2s, ... around straight behind for an odd count; offset by s/2 for an
// even one), lengthened by 1 / cos(step) — then swoops over `speed` seconds
// along a random curve to a random point just above the valid area. A step
// whose cosine is 0 has no staging point: that missile swoops from the plane.
#include "Classes/MissileEmitter/MissileEmitter.h"

namespace Zephra {

class StripMissileEmitter : public MissileEmitter {
public:
    void fire() override;
    // Nothing: the double-channel pattern never shipped.
    void ShuangTongDaoDanMu() {}
    // Staging points of the last volley (none for a step whose cosine is 0).
    const std::vector<Vector2>& getStagingPoints() const { return m_stages; }
    const std::vector<bool>& getHasStage() const { return m_hasStage; }

private:
    void computeStagingPoints();
    std::vector<Vector2> m_stages;
    std::vector<bool> m_hasStage;
};

} // namespace Zephra
