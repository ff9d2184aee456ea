#pragma once
// SceneEffect: animated scenery of the stage map (SceneEffect.csv) that
// rides the scrolling map (a StaticSprite). Runs the row's ".plist"
// animation (action tag 1) with the row's repeat count, speed and pause after
// each cycle; a repeat count of 1 or more then fades out over the row's fade
// time and removes it, otherwise it loops until the battle culls it. A
// fade-in time above 0 fades it in. A speed of 0 or less plays at 1.0
// (warned once per row).
#include "Classes/Config/SceneEffectLoader.h"
#include "Classes/CreatureForVW/StaticSprite.h"

namespace Zephra {

class SceneEffect : public StaticSprite {
public:
    static constexpr int kAnimationTag = 1;

    // Null (logged) when the row is missing.
    static SceneEffect* create(int sceneEffectId);
    bool init(int sceneEffectId);
    // Scenery does nothing of its own each frame: the map moves it.
    void update(float /*dt*/) override {}
    const seCfg* getSceneEffectCfg() const { return m_cfg; }

private:
    using StaticSprite::init;
    const seCfg* m_cfg = nullptr;
};

} // namespace Zephra
