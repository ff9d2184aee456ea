#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/Collision/BulletIndex.h"
#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/Collision/PhysicsDebugDraw.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "engine/base/AutoreleasePool.h"
#include "game/battle/field/LogCapture.h"

using namespace Zephra;

namespace {

const b2Filter kMonster = GameContactFilter::filterOf(2, 2, 2), kPlayerShot = GameContactFilter::filterOf(3, 1, 1), kEnemyShot = GameContactFilter::filterOf(3, 2, 2);

// A unit that records every unit it met, in order; takes the contact when told.
class Probe : public CollisionSprite {
public:
    Probe(int type, const b2Filter& filter, int id, bool takes)
        : CollisionSprite(type), m_filter(filter), m_id(id), m_takes(takes) {}
    static Probe* make(int type, const b2Filter& filter, const char* shape, int id, bool takes = false)
    {
        auto* p = new Probe(type, filter, id, takes);
        p->init();
        p->setShapeName(shape);
        return p;
    }
    bool collision(CollisionSprite* other) override
    {
        met.push_back(static_cast<Probe*>(other)->m_id);
        if (onMeet) onMeet();
        return m_takes;
    }
    int getPower() override { return 1; }
    void destroyWithExplode() override {}
    void getCollisionFilter(b2Filter& filter) override { filter = m_filter; }
    void setCollisionPoint(const engine::Vec2& point, bool otherTookIt) override
    {
        lastPoint = point;
        otherTook = otherTookIt;
    }
    void follow() { syncBodyToSprite(); }
    int id() const { return m_id; }

    std::vector<int> met;
    std::function<void()> onMeet;
    engine::Vec2 lastPoint;
    bool otherTook = false;

private:
    b2Filter m_filter;
    int m_id;
    bool m_takes;
};

// A round monster (radius 20), a two-part ship (a box and a circle) and a
// 10 x 24 shot, at 32 points per metre.
const char* kShapes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>bodies</key><dict>
  <key>round</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array><dict>
    <key>isSensor</key><true/><key>fixture_type</key><string>CIRCLE</string>
    <key>circle</key><dict><key>radius</key><real>20</real><key>position</key><string>{0,0}</string></dict>
  </dict></array></dict>
  <key>ship</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array>
    <dict><key>isSensor</key><true/><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>
      <array><string>{-30,-8}</string><string>{30,-8}</string><string>{30,8}</string><string>{-30,8}</string></array>
    </array></dict>
    <dict><key>isSensor</key><true/><key>fixture_type</key><string>CIRCLE</string>
      <key>circle</key><dict><key>radius</key><real>12</real><key>position</key><string>{0,14}</string></dict></dict>
  </array></dict>
  <key>shot</key><dict><key>anchorpoint</key><string>{0.5,0.5}</string><key>fixtures</key><array><dict>
    <key>isSensor</key><true/><key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>
      <array><string>{-5,-12}</string><string>{5,-12}</string><string>{5,12}</string><string>{-5,12}</string></array>
    </array>
  </dict></array></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>32</real></dict>
</dict></plist>
)";

class BulletIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("zephra_index_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        std::ofstream(m_dir / "s.plist") << kShapes;
        GB2ShapeCache::sharedGB2ShapeCache()->reset();
        ASSERT_TRUE(GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile((m_dir / "s.plist").string()));
        m_world.SetContactListener(&m_listener);
        m_world.SetContactFilter(&m_filter);
    }
    void TearDown() override
    {
        for (Probe* p : m_units) {
            p->uninitialized();
            p->release();
        }
        m_units.clear();
        m_index.reset();
        engine::AutoreleasePool::current().drain();
        GB2ShapeCache::purgeGB2ShapeCache();
        std::filesystem::remove_all(m_dir);
    }
    Probe* add(int type, const b2Filter& filter, const char* shape, float x, float y, bool takes = false)
    {
        Probe* p = Probe::make(type, filter, shape, static_cast<int>(m_units.size()), takes);
        p->setCollisionWorld(&m_world);
        p->setPosition(x, y);
        p->initialized();
        m_units.push_back(p);
        return p;
    }
    // One battle frame's physics: units follow their sprites, the world
    // steps, the index reports.
    void frame()
    {
        for (Probe* p : m_units) p->follow();
        m_world.Step(0.025f, 1, 1);
        if (m_index) m_index->collide();
    }

    std::filesystem::path m_dir;
    b2World m_world{b2Vec2(0.f, 0.f)};
    GameContactListener m_listener;
    GameContactFilter m_filter;
    std::unique_ptr<BulletIndex> m_index;
    std::vector<Probe*> m_units;
};

} // namespace

TEST_F(BulletIndexTest, AShotMeetsAUnitOnceWhileTheyTouchAndAgainAfterTheyParted)
{
    m_index = std::make_unique<BulletIndex>(&m_world);
    ASSERT_EQ(BulletIndex::of(&m_world), m_index.get());
    Probe* monster = add(CST_MONSTER, kMonster, "round", 100.f, 100.f, true);
    Probe* shot = add(CST_BULLET, kPlayerShot, "shot", 110.f, 100.f);
    Probe* enemyShot = add(CST_BULLET, kEnemyShot, "shot", 100.f, 100.f);   // the monster's side
    Probe* other = add(CST_BULLET, kPlayerShot, "shot", 110.f, 104.f);      // on the first shot: shots never meet
    EXPECT_NE(monster->getB2Body(), nullptr);
    for (Probe* p : {shot, enemyShot, other}) {
        EXPECT_TRUE(p->isIndexed());
        EXPECT_EQ(p->getB2Body(), nullptr);
    }
    EXPECT_EQ(m_world.GetBodyCount(), 1);
    EXPECT_EQ(m_index->size(), 3);

    frame();
    std::vector<int> met = monster->met;
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met, (std::vector<int>{shot->id(), other->id()}));   // both sides asked, per pair
    EXPECT_EQ(shot->met, std::vector<int>{monster->id()});
    EXPECT_TRUE(enemyShot->met.empty());
    EXPECT_TRUE(shot->otherTook);                        // the monster took it
    EXPECT_FALSE(monster->otherTook);                    // shots take nothing here
    EXPECT_NEAR(shot->lastPoint.x, 105.f, 0.01f);        // between the two units
    EXPECT_NEAR(shot->lastPoint.y, 100.f, 0.01f);

    frame();   // still touching: nothing new
    EXPECT_EQ(shot->met.size(), 1u);
    shot->setPosition(200.f, 100.f);
    frame();   // apart
    shot->setPosition(100.f, 115.f);
    frame();   // together again: a new beginning
    EXPECT_EQ(shot->met.size(), 2u);
    EXPECT_EQ(monster->met.size(), 3u);
}

TEST_F(BulletIndexTest, ANewBodyOrEntryTouchingAlreadyBeginsAgainAndShotsAreDrawnWithoutBodies)
{
    m_index = std::make_unique<BulletIndex>(&m_world);
    Probe* monster = add(CST_MONSTER, kMonster, "round", 100.f, 100.f);
    Probe* shot = add(CST_BULLET, kPlayerShot, "shot", 100.f, 100.f);
    frame();
    ASSERT_EQ(shot->met.size(), 1u);

    // The monster's body is remade in place (a new hit box), likely at the
    // old fixture's address: Box2D would begin a new contact, so do we.
    monster->destroyB2Body();
    monster->createB2Body();
    frame();
    EXPECT_EQ(shot->met.size(), 2u);

    // A pooled shot leaves the stage and comes back where it was.
    shot->uninitialized();
    shot->setCollisionWorld(&m_world);
    shot->initialized();
    frame();
    EXPECT_EQ(shot->met.size(), 3u);
    EXPECT_EQ(m_index->size(), 1);

    // The debug drawing shows the shots too, though they have no bodies.
    monster->destroyB2Body();
    ASSERT_EQ(m_world.GetBodyCount(), 0);
    PhysicsDebugDraw drawer(32.f);
    drawer.drawWorld(&m_world);
    EXPECT_GT(drawer.getNode()->getShapeCount(), 0u);

    // A world without an index gives shots bodies, as before.
    b2World plain(b2Vec2(0.f, 0.f));
    Probe* loose = Probe::make(CST_BULLET, kPlayerShot, "shot", 99);
    loose->setCollisionWorld(&plain);
    loose->initialized();
    EXPECT_FALSE(loose->isIndexed());
    EXPECT_NE(loose->getB2Body(), nullptr);
    loose->uninitialized();
    loose->release();
}

// The index must report what the world reported when every shot was one of
// its bodies: the same pairs beginning on the same frames.
TEST_F(BulletIndexTest, ReportsTheSameBeginningsAsTheWorldDidWithShotBodies)
{
    using Meeting = std::tuple<int, int, int>;   // frame, unit, the unit it met
    auto run = [this](bool indexed) {
        if (indexed) m_index = std::make_unique<BulletIndex>(&m_world);
        std::vector<Probe*> movers;
        for (int i = 0; i < 6; ++i) {
            add(CST_MONSTER, kMonster, i % 2 ? "ship" : "round", 60.f + 70.f * i, 300.f + 25.f * (i % 3));
        }
        add(CST_PLANE, GameContactFilter::filterOf(1, 1, 1), "ship", 240.f, 80.f);
        for (int i = 0; i < 60; ++i) {
            const bool enemy = i % 4 == 0;
            movers.push_back(add(CST_BULLET, enemy ? kEnemyShot : kPlayerShot, "shot", 20.f + 7.3f * i,
                                 enemy ? 420.f : 150.f + 3.f * i));
        }
        std::set<Meeting> seen;
        for (int f = 0; f < 70; ++f) {
            for (std::size_t i = 0; i < movers.size(); ++i) {
                Probe* p = movers[i];
                const bool enemy = i % 4 == 0;
                const float dx = static_cast<float>(static_cast<int>(i % 5) - 2) * 1.5f;
                p->setPosition(p->getPosition() + engine::Vec2(dx, enemy ? -6.f : 5.f));
                p->setRotation(static_cast<float>(f * 7 + static_cast<int>(i)));
            }
            frame();
            for (Probe* p : m_units) {
                for (int other : p->met) seen.insert({f, p->id(), other});
                p->met.clear();
            }
        }
        for (Probe* p : m_units) {
            p->uninitialized();
            p->release();
        }
        m_units.clear();
        m_index.reset();
        return seen;
    };
    const std::set<Meeting> inWorld = run(false);
    const std::set<Meeting> inIndex = run(true);
    EXPECT_GT(inWorld.size(), 40u);   // the scene does make shots meet units, on many frames
    EXPECT_EQ(inIndex, inWorld);
}

// A unit that drops shots while hits are being reported (against the rule,
// but a shot leaving in the pass must not be met afterwards): what was
// removed is not reported, its slot is reused cleanly after the pass, and
// a shot put back where it was begins again.
TEST_F(BulletIndexTest, AShotRemovedDuringThePassIsNotReportedAndItsEntryIsReusedCleanly)
{
    m_index = std::make_unique<BulletIndex>(&m_world);
    Probe* monster = add(CST_MONSTER, kMonster, "round", 100.f, 100.f);
    std::vector<Probe*> shots;
    for (float x : {92.f, 100.f, 108.f}) shots.push_back(add(CST_BULLET, kPlayerShot, "shot", x, 100.f));
    ASSERT_EQ(m_index->size(), 3);
    // The first shot met takes the others with it.
    monster->onMeet = [&] {
        monster->onMeet = nullptr;
        for (Probe* s : shots) {
            if (s->id() != monster->met.front()) s->destroyB2Body();
        }
    };
    frame();
    ASSERT_EQ(monster->met.size(), 1u);
    int reported = 0;
    for (Probe* s : shots) reported += static_cast<int>(s->met.size());
    EXPECT_EQ(reported, 1);   // only the shot that was met first
    EXPECT_EQ(m_index->size(), 1);

    // The freed entries come back: two new shots there begin, once each.
    for (Probe* s : shots) {
        if (!s->isIndexed()) s->createB2Body();
    }
    EXPECT_EQ(m_index->size(), 3);
    frame();
    frame();
    EXPECT_EQ(monster->met.size(), 3u);
    std::vector<int> met = monster->met;
    std::sort(met.begin(), met.end());
    EXPECT_EQ(met, (std::vector<int>{shots[0]->id(), shots[1]->id(), shots[2]->id()}));
    for (Probe* s : shots) EXPECT_EQ(s->met.size(), 1u);
}
