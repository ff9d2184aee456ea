#pragma once
// StaticSprite: a unit that rides the scrolling map (scene effects): every
// moveSprite(delta) is added to its position.
#include "Classes/CreatureForVW/UnitSprite.h"

namespace Zephra {

class StaticSprite : public UnitSprite {
public:
    void moveSprite(const engine::Vec2& delta) override { setPosition(getPosition() + delta); }
};

} // namespace Zephra
