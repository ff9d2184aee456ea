#pragma once
// MonsterAiHelp: the fight script of a monster with an AI id (bosses in
// practice), from its BossAi row. Owned by its monster, created when the
// monster's skills start, deleted when it leaves the stage.
//
// update(dt), every frame after the monster's own update:
// - time triggers (seconds → skill): the earliest remaining one fires once
//   the elapsed time reaches it, replacing the skill of the previous time
//   trigger; at most one per frame;
// - hit-point triggers (percent → skill): the lowest remaining threshold at
//   or above the owner's getHpPercent() fires, replacing the skill of the
//   previous hit-point trigger; at most one per frame. So falling past
//   several thresholds at once plays them lowest first, one per frame, and
//   the highest one passed is left running.
// Triggers are consumed; a skill of 0 or less plays nothing. The two kinds
// replace only skills of their own kind. Deleting the driver stops the
// current skills of both kinds on the owner.
//
// The owner is held by handle: a driver whose owner is gone does nothing.
#include <map>

#include "Classes/CreatureForVW/UnitSprite.h"

namespace Zephra {

class DynamicSprite;

class MonsterAiHelp {
public:
    explicit MonsterAiHelp(DynamicSprite* owner);
    virtual ~MonsterAiHelp();
    MonsterAiHelp(const MonsterAiHelp&) = delete;
    MonsterAiHelp& operator=(const MonsterAiHelp&) = delete;

    // Copies the triggers of the AI row; false (logged) for an absent id.
    bool init(int aiId);
    void update(float dt);

    int getCurrentHpSkill() const { return m_currentHpSkill; }
    int getCurrentTimeSkill() const { return m_currentTimeSkill; }
    float getElapsed() const { return m_elapsed; }
    std::size_t getRemainingHpTriggers() const { return m_hpTriggers.size(); }
    std::size_t getRemainingTimeTriggers() const { return m_timeTriggers.size(); }

private:
    UnitHandle<DynamicSprite> m_owner;
    std::map<int, int> m_hpTriggers;
    std::map<float, int> m_timeTriggers;
    int m_currentHpSkill = 0;
    int m_currentTimeSkill = 0;
    float m_elapsed = 0.f;
};

} // namespace Zephra
