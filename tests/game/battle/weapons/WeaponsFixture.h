#pragma once
// Shared set-up of the weapon and skill tests: the shipped tables and
// pictures of the build's resource folder (loaded once per program), a
// running scene on a fresh director, every battle manager emptied around
// each test, and the game's log lines collected with their levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/Collision/BulletIndex.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Support/Log.h"
#include "engine/scene/Scene.h"

namespace ztest {

// A plain battle unit that records the guns its skills start and stop and
// the hits it takes. As a monster (type 2, filter 2/2/2) it takes every
// contact and loses the other's power.
class TestUnit : public Zephra::DynamicSprite {
public:
    static TestUnit* create(int type = Zephra::CST_DEFAULT, const std::string& shape = "");
    explicit TestUnit(int type) : Zephra::DynamicSprite(type) {}
    bool collision(Zephra::CollisionSprite* other) override;
    void getCollisionFilter(b2Filter& filter) override;
    int getPower() override { return power; }
    void destroyWithExplode() override { removeFromParent(); }
    void startFire(int key, const Zephra::beCfg* row) override;
    void stopFire(int key) override;

    int power = 10;
    std::vector<int> hurts;                                   // power of each hit taken
    std::vector<std::pair<int, const Zephra::beCfg*>> guns;   // running, by key
    std::vector<std::string> fireLog;                         // "start <row>" / "stop"
};

class WeaponsFixture : public ::testing::Test, public Zephra::LogListener {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    void messageLogged(const std::string& message, Zephra::LogMessageLevel level, bool maskDebug,
                       const std::string& logName) override;

    // A battle world for the test: contact filter and listener installed,
    // the shipped shape files loaded, and its bullet index as in a battle
    // (bullets are entries, not bodies); stepped by frames() after the units,
    // the index's contacts after the step.
    b2World* makeWorld();
    void frames(int count, float dt = 0.025f);
    // The world step, then the bullet index's contacts.
    void stepPhysics(float dt);
    bool logged(const std::string& text) const;
    // Lines at warning level or above.
    std::vector<std::string> errorLines() const;

    engine::Scene* m_scene = nullptr;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<b2ContactFilter> m_filter;
    std::unique_ptr<b2ContactListener> m_listener;
    std::unique_ptr<Zephra::BulletIndex> m_bulletIndex;   // after the world: destroyed first
    std::vector<std::pair<Zephra::LogMessageLevel, std::string>> m_lines;
};

} // namespace ztest
