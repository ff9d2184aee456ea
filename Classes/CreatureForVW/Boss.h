#pragma once
// Boss: a monster spawned by a boss team (collision type 3, a monster's
// filter). Differences from GameMonster:
// - hit points: in the boss challenge A × (700 − A) with A the hero's
//   attack (at least 1: an attack of 700 or more would leave nothing to
//   fight), otherwise the row's; power is the row's in both cases;
// - a boss whose spawn point shows hit points plays the boss music (16) on
//   entering and the stage music (1) again when it is destroyed. The flag is
//   read once on entering, so destruction never reaches a team that may be
//   gone (battle teardown) or absent (challenge previews).
#include "Classes/CreatureForVW/GameMonster.h"

namespace Zephra {

class Boss : public GameMonster {
public:
    static constexpr int kBossMusic = 16;
    static constexpr int kStageMusic = 1;
    static constexpr int kChallengeBase = 700;

    static Boss* create(int monsterId);

    Boss() : GameMonster(CST_BOSS) {}
    ~Boss() override;

    void initAttrib() override;
    void initialized() override;
    void uninitialized() override;
    void hurt(int damage) override;

    // Kept for the HUD's old synchronisation hook: does nothing.
    void onSynchroBossHp(engine::Ref* event);

    // The challenge hit points for an attack (never below 1).
    static int challengeHp(int attack);
    bool showsHp() const { return m_showHp; }

private:
    bool m_showHp = false;   // cached when entering the stage
};

} // namespace Zephra
