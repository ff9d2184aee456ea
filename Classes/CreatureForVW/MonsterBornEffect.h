#pragma once
// MonsterBornEffect: the entrance of a monster whose spawn point names a
// birth effect (BornEffect.csv). While it runs the monster is invincible
// (types 1-4); when it ends the monster's BornEffectEnd() starts its skills.
//
// Types (d = duration, p = parameter): 1 scale from p to 1 over d; 2 fade in
// over d; 3 a ripple on the monster's parent (d s, grid 32 × 24, radius 240,
// 4 waves, amplitude 160); 4 a wipe: a bar progress timer of the monster's
// picture on the parent (tag 5023) fills over d from the side p names (2
// right, 3 top, 4 bottom, else left) while moving to the end point, the
// monster hidden; at the end the monster moves to the timer, shows, and the
// timer goes. The row's action task, when above 0, runs on the monster with
// action tag 6 during the effect. Any other type does nothing.
//
// Owned by its monster; holds the monster by handle and never keeps a
// destroyed one alive.
#include "Classes/CreatureForVW/UnitSprite.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ProgressTimer.h"

namespace engine {
class Node;
class ProgressTimer;
} // namespace engine

namespace Zephra {

class DynamicSprite;
struct BornEffectCfg;

class MonsterBornEffect : public engine::Ref {
public:
    static constexpr int kTaskTag = 6;
    static constexpr int kEffectTag = 7;
    static constexpr int kWipeTag = 5023;

    explicit MonsterBornEffect(DynamicSprite* owner);
    ~MonsterBornEffect() override;

    // Starts the effect; false when the row's type makes no effect.
    bool init(int bornEffectId);
    // The end of the effect (node: the node whose action ended).
    void BornEffectEnd(engine::Node* node);

    const BornEffectCfg* getCfg() const { return m_cfg; }
    bool isRunning() const { return m_running; }
    // A running wipe shows the timer instead of the monster.
    bool hidesOwner() const;

private:
    void removeWipe();

    UnitHandle<DynamicSprite> m_owner;
    const BornEffectCfg* m_cfg = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_wipe;   // on the parent while the wipe runs
    bool m_running = false;
};

} // namespace Zephra
