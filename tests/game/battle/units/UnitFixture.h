#pragma once
// Shared set-up of the unit tests: the unit fixture tables of
// tests/data/game/battle/units (falling back to the progress and config
// fixtures for the other tables), the progression modules up, the fixture
// shapes in the shape cache, and a battle layer on a running scene that is
// the creature manager's current layer. frame() plays one battle frame the
// way the battle does it: timers and actions, unit updates, the physics step,
// then the removal of inactive units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Scene/GameLayer/GameLayer.h"

namespace Zephra {
class CollisionSprite;
class GameMonster;
class SuperPlane;
}

namespace ztest {

// A battle layer without a stage map: world, contact rules, unit lists and
// the drop batch; the test drives its frames.
class TestBattleLayer : public Zephra::GameLayer {
public:
    static TestBattleLayer* create();
    using Zephra::GameLayer::init;
    bool init(int stageId) override;
    void update(float dt) override;
    using Zephra::GameLayer::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void setPlane(Zephra::SuperPlane* plane) { m_plane = plane; }
};

class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One battle frame of dt seconds.
    void frame(float dt = 1.f / 40.f);
    void frames(int n, float dt = 1.f / 40.f);

    // The battle plane (hero hit points, start invincibility), on the layer.
    Zephra::SuperPlane* addPlane(const engine::Vec2& at = {240.f, 200.f});
    // A monster of the row at the point, on the layer (tag 5002), without a team.
    Zephra::GameMonster* addMonster(int monsterId, const engine::Vec2& at);

    bool logged(const std::string& text) const;
    int countLogged(const std::string& text) const;
    void clearLog() { m_log.clear(); }

    TestBattleLayer* m_layer = nullptr;   // child of the running scene
    std::filesystem::path m_scratch;

private:
    std::vector<std::string> m_log;
};

// Counts the notifications the units post.
class UnitEvents : public engine::Ref {
public:
    UnitEvents();
    ~UnitEvents() override;
    std::vector<float> bossHp;          // "event_boss_hp" ratios
    std::vector<int> superBulletEnds;   // "event_stop_supper_bullet" kinds
    int heroHurt = 0;                   // "HeroHurt"
};

} // namespace ztest
