#pragma once
// A progress bar over a sprite's picture (bar type only).
//
// The visible part is a rectangle in the picture's unit square. Along an axis whose
// change rate is 1 it has length percentage/100; along an axis whose rate is 0 it is
// whole. The midpoint says where the bar grows from: 0 = the left/bottom edge, 1 =
// the right/top edge, 0.5 = from the middle outwards. So midpoint (0,0) with rate
// (1,0) fills from the left, rate (0,1) from the bottom.
//
// - The sprite is held, not a child: only its picture, colour, flip and blend are
//   used, drawn at the timer's origin. The content size is the sprite's.
// - Anchor (0.5, 0.5) by default, like a sprite.
// - Percentage is clamped to [0, 100]; it starts at 0.
// - Colour and opacity of the timer multiply those of the sprite.
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_rate; }
    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(Sprite* sprite);

    // The visible rectangle in the unit square (for tests and the debug overlay).
    Rect getVisibleFraction() const;

    void draw(Renderer& r, const AffineTransform& nodeToWorld) override;

private:
    using Node::init;
    RefPtr<Sprite> m_sprite;
    float m_percentage = 0.f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_rate{1.f, 1.f};
};

} // namespace engine
