// The autopilot plays a real battle (battle layer and HUD, as the stage
// selection starts it) from an empty data folder: its touches are a finger's,
// inside the window, and every move it makes is one the battle takes.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Autoplay/Autopilot.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameSceneManager.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "game/startup/GameFixture.h"

using namespace Zephra;

namespace {

class AutopilotTest : public ztest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(ZEPHRA_BUILD_DIR) + "/resources");
    }
};

} // namespace

TEST_F(AutopilotTest, EveryMoveIsAFingersAndTheBattleTakesIt)
{
    startGame();
    engine::srand48(5);
    StageManager& stages = StageManager::getSingleton();
    stages.gameMode = StageManager::kModeStage;
    stages.runStageId = 12;
    CGameSceneManager::getSingleton().runGameLayer(12);

    Autopilot pilot;
    engine::Director* director = engine::Director::getInstance();
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    const engine::Size win = director->getWinSize();
    const float volume = shareUserCustomData()->getOperatorVolume();
    bool down = false;
    engine::Vec2 finger;
    int moves = 0, taken = 0, taps = 0;
    for (int frame = 0; frame < 2400; ++frame) {
        GameLayer* layer = creatures->getCurrentGameLayer();
        SuperPlane* plane = layer ? layer->getMainRolePlane() : nullptr;
        const engine::Vec2 before = plane ? plane->getPosition() : engine::Vec2();
        engine::Vec2 fingerMoved;
        bool moved = false;
        for (const engine::ScriptEvent& e : pilot.decide(m_runner->getFrame())) {
            // One finger, on the glass, in whole units.
            ASSERT_GE(e.position.x, 0.f);
            ASSERT_LE(e.position.x, win.width);
            ASSERT_GE(e.position.y, 0.f);
            ASSERT_LE(e.position.y, win.height);
            ASSERT_EQ(e.position.x, std::round(e.position.x));
            using Kind = engine::ScriptEvent::Kind;
            if (e.kind == Kind::TouchDown) {
                ASSERT_FALSE(down) << "a second finger at frame " << frame;
                down = true;
                finger = e.position;
            } else {
                ASSERT_TRUE(down) << "a move or lift without a finger at frame " << frame;
                if (e.kind == Kind::TouchMove) {
                    fingerMoved += e.position - finger;
                    moved = true;
                    ++moves;
                } else {
                    down = false;
                    ++taps;
                }
                finger = e.position;
            }
            const auto phase = e.kind == Kind::TouchDown   ? engine::Director::TouchPhase::Began
                               : e.kind == Kind::TouchMove ? engine::Director::TouchPhase::Moved
                                                           : engine::Director::TouchPhase::Ended;
            director->queueTouch(phase, 0, director->convertDesignToFrame(e.position));
        }
        m_runner->step();
        SuperPlane* after = layer && creatures->getCurrentGameLayer() == layer ? layer->getMainRolePlane() : nullptr;
        if (moved && plane != nullptr && after == plane && !creatures->IsPause()) {
            // The plane went exactly where the finger took it: the control
            // rectangle let the move through.
            const engine::Vec2 went = after->getPosition() - before;
            EXPECT_NEAR(went.x, fingerMoved.x * volume, 1e-3f) << "frame " << frame;
            EXPECT_NEAR(went.y, fingerMoved.y * volume, 1e-3f) << "frame " << frame;
            if (std::fabs(went.x - fingerMoved.x * volume) < 1e-3f) ++taken;
            EXPECT_TRUE(creatures->getControlRect().containsPoint(after->getPosition()));
        }
    }
    EXPECT_GT(moves, 500);
    EXPECT_EQ(taken, moves);
    // The steering guide and the item tips were answered with taps, so the
    // battle went on: enemies died.
    EXPECT_GT(taps, 0);
    GameLayer* layer = creatures->getCurrentGameLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->getGameLayerHelp()->getKillCount(), 10);
}
