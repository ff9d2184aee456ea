#pragma once
// LineBombSprite: the vertical beam from the plane (its parent) to the top
// of the bomb rectangle. Anchored at its bottom centre; the picture is
// stretched to reach the top, and the body is rebuilt every frame as a box
// LineBombCollisionWidth wide up to the top, so every overlapping monster is
// hurt every frame. No body is built in a frame where the beam is under 1
// point high or the half width is under 1 (a degenerate box is refused by
// the physics engine); the picture is stretched only when its base height is
// above 0.
#include "Classes/CreatureForVW/BombSprite.h"

namespace Zephra {

class LineBombSprite : public BombSprite {
public:
    static LineBombSprite* create(int bombId);

    bool init(int bombId);
    void createB2Body() override;
    void update(float dt) override;

    const engine::Size& getBaseSize() const { return m_baseSize; }
    bool hasBody() const;

protected:
    using BombSprite::init;

private:
    engine::Size m_baseSize;
};

} // namespace Zephra
