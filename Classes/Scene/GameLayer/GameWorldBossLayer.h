#pragma once
// GameWorldBossLayer: a battle over a world-boss row of "WorldBoss.csv"
// instead of a stage. The row's stage record (getwbglCfg: its map and music,
// nothing else) sets the battle up; without a row, or without a usable map,
// there is no battle (logged). The player's death only forgets the plane:
// nothing is posted, so no result dialog follows. No screen of the game
// starts one.
#include "Classes/Scene/GameLayer/GameLayer.h"

namespace Zephra {

class GameWorldBossLayer : public GameLayer {
public:
    static GameWorldBossLayer* create(int worldBossId);

    void initBackground() override;
    void mainRoleIsDied() override;
};

} // namespace Zephra
