#pragma once
// Scenario tests on a real battle: the game's own built resources, and a
// campaign stage's battle started as the stage selection starts it (battle
// layer and HUD).
#include <string>

#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "game/startup/GameFixture.h"

namespace ztest {

class StageBattleFixture : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
    }

    // Starts the game, then asks for the stage's battle in stage mode (its
    // layer becomes the current one within the next frames). A seed of 0 or
    // more restarts the generator before the battle is made.
    void startStageBattle(int stage, long seed = -1)
    {
        startGame();
        if (seed >= 0) engine::srand48(seed);
        Zephra::StageManager& stages = Zephra::StageManager::getSingleton();
        stages.gameMode = Zephra::StageManager::kModeStage;
        stages.runStageId = stage;
        Zephra::CGameSceneManager::getSingleton().runGameLayer(stage);
    }
};

} // namespace ztest
