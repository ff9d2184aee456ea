#pragma once
// The split-rows transition: the outgoing screen is cut into three rows that
// slide off sideways in alternating directions (accelerating), uncovering the
// incoming screen underneath. The game uses it with 1.2 s.
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionSplitRows : public TransitionScene {
public:
    static constexpr int kRows = 3;
    static TransitionSplitRows* create(float duration, Scene* incoming);

protected:
    void drawTransition(Renderer& r, const AffineTransform& parentToWorld, float t) override;
};

} // namespace engine
