#pragma once
// ExplodeEffect: an explosion of Explode.csv — the row's ".plist" animation,
// additive, at the row's scale and a random turn. With a repeat count of 1 or
// more it fades out over the row's fade time and removes itself when done;
// with 0 or less it loops until its container removes it. A fade-in time
// above 0 fades it in meanwhile.
#include "Classes/Config/ExplodeEffectLoader.h"
#include "Classes/CreatureForVW/UnitSprite.h"

namespace Zephra {

class ExplodeEffect : public UnitSprite {
public:
    static constexpr int kAnimationTag = 1;

    // Null (logged) when the row is missing or names no ".plist" animation.
    static ExplodeEffect* create(int explodeId);
    bool init(int explodeId);
    const explodeCfg* getExplodeCfg() const { return m_cfg; }

private:
    using UnitSprite::init;
    const explodeCfg* m_cfg = nullptr;
};

} // namespace Zephra
