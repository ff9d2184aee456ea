#pragma once
// Pairs from the wing tips: even missiles start at the right tip (half the
// plane's width − 50, 10 below) turned `spread` degrees clockwise from the
// plane's heading, odd ones at the left tip turned counter-clockwise, each
// deviating by a random angle below `extra` further out. Missile k aims at
// the visible monster k (mod their number): it flies `range` points (screen
// height + 500) from its tip along the line through the monster, over
// range / speed seconds, facing it; with no monster (or none visible, or no
// battle) it flies along its heading. A speed of 0 does not move it.
#include "Classes/MissileEmitter/MissileEmitter.h"

namespace Zephra {

struct PointParam {
    Vector2 start;
    Vector2 direction;
};

class FanMissileEmitter : public MissileEmitter {
public:
    void fire() override;
    const std::vector<PointParam>& getLaunchPoints() const { return m_points; }

private:
    void computeLaunchPoints();
    std::vector<PointParam> m_points;
};

} // namespace Zephra
