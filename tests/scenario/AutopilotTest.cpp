// The autopilot plays a real battle (battle layer and HUD, as the stage
// selection starts it) from an empty data folder: its touches are a finger's,
// inside the window, and every move it makes is one the battle takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/Autoplay/Autopilot.h"
#include "Classes/Config/DropItemLoader.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "Classes/CreatureForVW/DropSprite.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "scenario/StageBattleFixture.h"

using namespace Zephra;

namespace {

class AutopilotTest : public ztest::StageBattleFixture {};

} // namespace

TEST_F(AutopilotTest, EveryMoveIsAFingersAndTheBattleTakesIt)
{
    startStageBattle(12, 5);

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

namespace {

// A unit that moves by a fixed step each frame: the bot reads its speed from
// two frames in a row, as it reads a real unit's.
class Drifter : public CollisionSprite {
public:
    Drifter(int type, const engine::Vec2& step) : CollisionSprite(type), m_step(step) {}
    static engine::RefPtr<Drifter> make(int type, const engine::Vec2& at, const engine::Vec2& step, float size)
    {
        engine::RefPtr<Drifter> d(new Drifter(type, step));
        d->release();
        d->init();
        d->setContentSize(engine::Size(size, size));
        d->setPosition(at);
        return d;
    }
    void step() { setPosition(getPosition() + m_step); }
    bool collision(CollisionSprite*) override { return false; }
    int getPower() override { return 1; }
    void destroyWithExplode() override {}

private:
    engine::Vec2 m_step;
};

// The plane's collision shape (fuselage box and wing) against a circle.
bool touchesPlane(const engine::Vec2& plane, const engine::Vec2& at, float radius)
{
    const float dx = at.x - plane.x, dy = at.y - plane.y;
    const bool body = std::fabs(dx) < 11.f + radius && dy > -32.f - radius && dy < 44.f + radius;
    const bool wing = std::fabs(dx) < 40.f + radius && dy > -10.f - radius && dy < 8.f + radius;
    return body || wing;
}

// Flies look() with the plane going exactly where each plan says (what the
// finger's move makes of it), the units stepping each frame.
struct Flight {
    Autopilot pilot;
    GameLayerHelp help;
    std::vector<engine::RefPtr<Drifter>> units;
    Autopilot::Sight sight;
    engine::Node* holder;
    unsigned long frame = 1;

    // The units go on `holder` (a node of the running scene: on stage they
    // have serials).
    Flight(engine::Node* holder, const engine::Vec2& plane) : holder(holder)
    {
        sight.plane = plane;
        sight.control = engine::Rect(0.f, 82.f, 480.f, 718.f);
        sight.help = &help;
    }
    ~Flight()
    {
        help.removeAllMonsterBullet();
        help.removeAllMonster();
        help.removeAllDropItem();
    }
    void monster(const engine::Vec2& at)
    {
        units.push_back(Drifter::make(CST_MONSTER, at, {0.f, 0.f}, 60.f));
        holder->addChild(units.back().get());
        help.addMosnter(units.back().get());
    }
    void bullet(const engine::Vec2& at, const engine::Vec2& step)
    {
        units.push_back(Drifter::make(CST_BULLET, at, step, 16.f));
        holder->addChild(units.back().get());
        help.addMonsterBullet(units.back().get());
    }
    Autopilot::Plan fly()
    {
        for (auto& u : units) u->step();
        const Autopilot::Plan plan = pilot.look(sight, frame++);
        sight.plane = plan.to;
        return plan;
    }
};

} // namespace

// An enemy high up fires rows of five bullets straight ahead, a new row
// every 25 frames, down the column the plane sits in under it, low on the
// screen: one step aside is still inside the next row, the way out is 100
// units to the left.
// The bot must see past its next step and get out without being touched.
TEST_F(AutopilotTest, ItLeavesABulletColumnWiderThanOneStep)
{
    startGame();
    Flight flight(runningScene(), {400.f, 110.f});
    flight.monster({400.f, 650.f});
    auto row = [&](float y) {
        for (int i = 0; i < 5; ++i) flight.bullet({352.f + 24.f * static_cast<float>(i), y}, {0.f, -6.f});
    };
    for (float y : {270.f, 420.f}) row(y);   // already on their way
    int hits = 0;
    for (int f = 0; f < 240; ++f) {
        if (f % 25 == 0) row(570.f);
        flight.fly();
        for (auto& u : flight.units) {
            if (u->getCollisionSpriteType() == CST_BULLET && touchesPlane(flight.sight.plane, u->getPosition(), 6.f)) {
                ++hits;
            }
        }
    }
    EXPECT_EQ(hits, 0);
    EXPECT_LT(flight.sight.plane.x, 352.f - 6.f - 40.f);   // clear of the column
}

// A coin above the plane, a gun change on the way to it: the bot goes round
// the gun change (a random gun for its own) and fetches the coin.
TEST_F(AutopilotTest, ItFetchesACoinAndGoesRoundAGunChange)
{
    // A battle loads the drops' pictures.
    startStageBattle(12);
    for (int f = 0; f < 200 && CreatureManager::shareCreatureManager()->getCurrentGameLayer() == nullptr; ++f) {
        m_runner->step();
    }
    ASSERT_NE(CreatureManager::shareCreatureManager()->getCurrentGameLayer(), nullptr);
    engine::RefPtr<DropSprite> coin(DropSprite::create(1));
    engine::RefPtr<DropSprite> gun(DropSprite::create(10003));
    ASSERT_TRUE(coin);
    ASSERT_TRUE(gun);
    ASSERT_EQ(gun->getDtCfg()->type, 6);
    coin->setPosition(240.f, 400.f);
    gun->setPosition(240.f, 290.f);
    Flight flight(runningScene(), {240.f, 180.f});
    flight.holder->addChild(coin.get());
    flight.holder->addChild(gun.get());
    flight.help.addDropItem(coin.get());
    flight.help.addDropItem(gun.get());
    const float gunRadius = 22.f;   // the drop_large shape
    bool touchedGun = false;
    float nearest = 1e9f;
    for (int f = 0; f < 120; ++f) {
        flight.fly();
        touchedGun = touchedGun || touchesPlane(flight.sight.plane, gun->getPosition(), gunRadius);
        nearest = std::min(nearest, flight.sight.plane.distance(coin->getPosition()));
    }
    EXPECT_FALSE(touchedGun);
    EXPECT_LT(nearest, 20.f);
}
