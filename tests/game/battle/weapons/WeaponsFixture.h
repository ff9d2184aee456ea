#pragma once
// Shared set-up of the weapon and skill tests: the shipped tables and
// pictures of the build's resource folder (loaded once per program), a
// running scene on a fresh director, every battle manager emptied around
// each test, and the game's log lines collected with their levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Support/Log.h"
#include "engine/scene/Scene.h"

namespace ztest {

// A plain battle unit that records the guns its skills start and stop.
class TestUnit : public Zephra::DynamicSprite {
public:
    static TestUnit* create();
    bool collision(Zephra::CollisionSprite* other) override { return other != nullptr; }
    int getPower() override { return power; }
    void destroyWithExplode() override { removeFromParent(); }
    void startFire(int key, const Zephra::beCfg* row) override;
    void stopFire(int key) override;

    int power = 10;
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

    void frames(int count, float dt = 0.025f);
    bool logged(const std::string& text) const;
    // Lines at warning level or above.
    std::vector<std::string> errorLines() const;

    engine::Scene* m_scene = nullptr;
    std::vector<std::pair<Zephra::LogMessageLevel, std::string>> m_lines;
};

} // namespace ztest
