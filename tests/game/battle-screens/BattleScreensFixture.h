#pragma once
// Battle-screen tests over the shipped resources: the game started as a
// player starts it, then a real stage-11 battle with its HUD, built the way
// the scene manager builds every battle.
#include <string>

#include "Classes/Scene/GameSceneManager.h"
#include "game/startup/GameFixture.h"

namespace engine {
class Sprite;
} // namespace engine

namespace Zephra {
class MainSceneLayer;
} // namespace Zephra

namespace ztest {

class BattleScreensFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string shippedResources();
    // The game up on the shipped resources (skips the test when they are not built).
    void startShippedGame();
    // Stage `stage` running with its HUD; nullptr when it could not start.
    Zephra::MainSceneLayer* startBattle(int stage = 11);
    static Zephra::MainSceneLayer* hud();
    void showScreen(Zephra::EGameLayer id, unsigned long frames = 2);
    static bool battlePaused();
    static int currentScreenId() { return Zephra::CGameSceneManager::getSingleton().getCurrentLayer(); }
    // The design point at the centre of a node's bounding box in world space.
    static engine::Vec2 centreOf(const engine::Node* node);
    void tapNode(const engine::Node* node);
    void tapAt(float x, float y) { tap(x, y); }
};

} // namespace ztest
