/*
 * Tests how collision shapes are loaded, filtered and turned into contacts, from single filter
 * pairs up to animated units with Box2D bodies. The filter test stands alone; the others run in a
 * fixture that writes a small shape file, loads it into the shared shape cache and lets units or
 * bare bodies take fixtures from it. A contact then passes through filter and listener to both
 * units, which record what they were told. The cache is a singleton, so each fixture test starts
 * from a reset one, and units give up their bodies before the local world goes out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <box2d/box2d.h>

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/Collision/PhysicsDebugDraw.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "game/battle/field/LogCapture.h"

using namespace Zephra;

namespace {

// The filters the units give their bodies: which pairs meet follows from
// these and the "all three differ" rule alone.
struct Side {
    const char* name;
    uint16 category;
    uint16 mask;
    int16 group;
};
// Two rows meet only if category, mask and group all differ. Plane 1/1/1 and monster 2/2/2 meet;
// drop 3/3/2 and bomb 4/3/1 do not, because the mask 3 is shared. The contact test picks rows by
// index (1, 4 and 5), so a new row belongs at the end.
const Side kSides[] = {
    {"plane", 1, 1, 1},       {"monster", 2, 2, 2},        {"drop", 3, 3, 2},
    {"bomb", 4, 3, 1},        {"playerBullet", 3, 1, 1},   {"enemyBullet", 3, 2, 2},
    {"bombMissile", 4, 3, 1}, {"missile", 3, 1, 1},
};

b2Filter filterOf(const Side& s)
{
    b2Filter f;
    f.categoryBits = s.category;
    f.maskBits = s.mask;
    f.groupIndex = s.group;
    return f;
}

} // namespace

TEST(ContactFilterTest, ExactlyTheDesignedPairsMeet)
{
    // Each meeting pair is listed in one order only; the lookup below tries both.
    const std::set<std::pair<std::string, std::string>> meets = {
        {"plane", "monster"},      {"plane", "drop"},         {"plane", "enemyBullet"},
        {"monster", "playerBullet"}, {"monster", "missile"},  {"monster", "bomb"},
        {"monster", "bombMissile"}, {"bomb", "enemyBullet"},  {"enemyBullet", "bombMissile"},
    };
    // Walks all 64 ordered pairs, so the filter is also checked for giving the same answer with
    // its arguments swapped, and for keeping two units of the same kind apart, such as monster
    // with monster.
    for (const Side& a : kSides) {
        for (const Side& b : kSides) {
            const bool expected = meets.count({a.name, b.name}) != 0 || meets.count({b.name, a.name}) != 0;
            EXPECT_EQ(GameContactFilter::shouldCollide(filterOf(a), filterOf(b)), expected) << a.name << " - " << b.name;
        }
    }
}

namespace {

// A unit for contact tests: records what it saw; optionally takes the
// contact, and may kill itself inside the contact as a bullet's target does.
class ProbeUnit : public DynamicSprite {
public:
    explicit ProbeUnit(int type, bool takes) : DynamicSprite(type), m_takes(takes) {}
    static ProbeUnit* create(int type, bool takes, const std::string& shape)
    {
        auto* unit = new ProbeUnit(type, takes);
        unit->init();
        unit->setShapeName(shape);
        unit->autorelease();
        return unit;
    }
    // The return value says whether this unit took the contact; the listener passes it to the
    // other side as otherTookIt. Setting m_hp to 0 leaves the object and its body in place, which
    // matters because Box2D locks the world during a step and bodies cannot be destroyed there.
    bool collision(CollisionSprite* other) override
    {
        ++contacts;
        lastOther = other;
        if (m_takes && killOnContact) m_hp = 0;
        return m_takes;
    }
    int getPower() override { return 5; }
    void destroyWithExplode() override { ++explosions; }
    // Records the arguments first, then hands them to the base class so the unit still goes
    // through its normal contact handling.
    void setCollisionPoint(const engine::Vec2& point, bool otherTookIt) override
    {
        lastPoint = point;
        otherTook = otherTookIt;
        DynamicSprite::setCollisionPoint(point, otherTookIt);
    }

    int contacts = 0;
    int explosions = 0;
    bool killOnContact = false;
    bool otherTook = false;
    CollisionSprite* lastOther = nullptr;
    engine::Vec2 lastPoint;

private:
    bool m_takes;
};

// Template for the shape files; %RATIO% is filled in by writeShapes. "square" mixes good and bad
// input: a 32 by 32 polygon, a triangle whose three points lie on one line, an unknown fixture
// type and a circle, so two fixtures should come out of it. Its filter values 8, -3 and 8 differ
// from those the test forces, which shows whether the override took effect.
const char* kShapeFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>bodies</key><dict>
  <key>dot</key><dict>
    <key>anchorpoint</key><string>{0.5,0.5}</string>
    <key>fixtures</key><array><dict>
      <key>isSensor</key><true/><key>fixture_type</key><string>CIRCLE</string>
      <key>circle</key><dict><key>radius</key><real>10</real><key>position</key><string>{0,0}</string></dict>
    </dict></array>
  </dict>
  <key>square</key><dict>
    <key>anchorpoint</key><string>{0.25,0.75}</string>
    <key>fixtures</key><array>
      <dict>
        <key>density</key><real>1</real>
        <key>filter_categoryBits</key><integer>8</integer>
        <key>filter_groupIndex</key><integer>-3</integer>
        <key>filter_maskBits</key><integer>8</integer>
        <key>friction</key><real>0.2</real>
        <key>isSensor</key><true/>
        <key>restitution</key><real>0</real>
        <key>fixture_type</key><string>POLYGON</string>
        <key>polygons</key><array>
          <array><string>{-16,-16}</string><string>{16,-16}</string><string>{16,16}</string><string>{-16,16}</string></array>
          <array><string>{0,0}</string><string>{1,1}</string><string>{2,2}</string></array>
        </array>
      </dict>
      <dict>
        <key>fixture_type</key><string>TRIANGLE</string>
      </dict>
      <dict>
        <key>density</key><real>1</real>
        <key>isSensor</key><true/>
        <key>fixture_type</key><string>CIRCLE</string>
        <key>circle</key><dict><key>radius</key><real>8</real><key>position</key><string>{4,0}</string></dict>
      </dict>
    </array>
  </dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>1</integer><key>ptm_ratio</key><real>%RATIO%</real></dict>
</dict></plist>
)";

// Gives each test its own shape files and a freshly reset shape cache.
class ShapeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() / ("zephra_shapes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        // The cache outlives single tests, so shapes and ratio from an earlier one must go. After
        // the reset the ratio is 32, which the zero-ratio test relies on.
        GB2ShapeCache::sharedGB2ShapeCache()->reset();
    }
    // Drains the autorelease pool first, so objects waiting there are let go before the cache is
    // purged and the files are deleted.
    void TearDown() override
    {
        engine::AutoreleasePool::current().drain();
        GB2ShapeCache::purgeGB2ShapeCache();
        std::filesystem::remove_all(m_dir);
    }
    // Fills in the ratio and returns the full path, ready for addShapesWithFile. The 7 is the
    // length of "%RATIO%", so exactly the placeholder is replaced.
    std::string writeShapes(const std::string& name, const std::string& ratio)
    {
        std::string text = kShapeFile;
        text.replace(text.find("%RATIO%"), 7, ratio);
        const std::filesystem::path path = m_dir / name;
        // The stream is a temporary: it closes at the end of this statement, so the text is on
        // disk before the caller loads the file.
        std::ofstream(path) << text;
        return path.string();
    }
    std::filesystem::path m_dir;
};

} // namespace

TEST_F(ShapeFixture, ReadsFixturesSkipsBadOnesAndForcesTheFilter)
{
    ztest::LogCapture log;
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    // A ratio of 16, unlike the 32 left by the reset, proves that the file's value is the one in
    // use.
    ASSERT_TRUE(cache->addShapesWithFile(writeShapes("a.plist", "16")));
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 16.f);
    EXPECT_TRUE(log.has("ptmRatio = 16.000000"));
    EXPECT_TRUE(log.has("Unknown fixtureType"));
    EXPECT_TRUE(log.has("degenerate polygon"));
    EXPECT_EQ(cache->anchorPointForShape("square"), engine::Vec2(0.25f, 0.75f));

    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    // The caller's filter must win over the one in the file, and must also reach the circle, whose
    // entry has no filter keys at all.
    b2Filter forced;
    forced.categoryBits = 2;
    forced.maskBits = 2;
    forced.groupIndex = 2;
    ASSERT_TRUE(cache->addFixturesToBody(body, "square", &forced));
    int fixtures = 0;
    for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        ++fixtures;
        EXPECT_EQ(f->GetFilterData().categoryBits, 2);
        EXPECT_EQ(f->GetFilterData().groupIndex, 2);
        EXPECT_TRUE(f->IsSensor());
        if (f->GetType() == b2Shape::e_circle) {
            EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f);   // 8 points at 16 per metre
        } else {
            // The cast holds because the unknown type was skipped, leaving only circles and
            // polygons on the body.
            const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
            EXPECT_EQ(polygon->m_count, 4);
            // 16 points at 16 per metre make 1 metre. The sign is dropped because Box2D may
            // reorder the vertices when it builds the hull, so the first one can lie on either
            // side.
            EXPECT_FLOAT_EQ(std::fabs(polygon->m_vertices[0].x), 1.f);
        }
    }
    EXPECT_EQ(fixtures, 2);   // the square and the circle; the bad two are skipped
}

TEST_F(ShapeFixture, AZeroRatioKeepsThePreviousOneAndBadFilesAreRefused)
{
    ztest::LogCapture log;
    GB2ShapeCache* cache = GB2ShapeCache::sharedGB2ShapeCache();
    // A zero ratio cannot be used to divide points into metres, so the 32 from the reset stays.
    // The file itself is still accepted and its shapes are available.
    ASSERT_TRUE(cache->addShapesWithFile(writeShapes("z.plist", "0")));
    EXPECT_FLOAT_EQ(cache->getPtmRatio(), 32.f);
    EXPECT_TRUE(cache->hasShape("square"));
    EXPECT_TRUE(log.has("no usable ptm_ratio"));

    EXPECT_FALSE(cache->addShapesWithFile((m_dir / "missing.plist").string()));
    EXPECT_TRUE(log.has("Shape-file not found"));
    std::string wrongFormat = kShapeFile;
    // The longer search text finds the format entry in the metadata, but only its first 20
    // characters, the integer element, are replaced, so the ptm_ratio key after it stays intact.
    wrongFormat.replace(wrongFormat.find("<integer>1</integer><key>ptm"), 20, "<integer>2</integer>");
    // The ratio is made valid here so that the format number is the only reason left to refuse the
    // file.
    std::ofstream(m_dir / "f2.plist") << wrongFormat.replace(wrongFormat.find("%RATIO%"), 7, "32");
    EXPECT_FALSE(cache->addShapesWithFile((m_dir / "f2.plist").string()));
    EXPECT_TRUE(log.has("Format not supported"));
}

// Puts three overlapping units through one world step and checks who was asked, who was told and
// what state each is left in.
TEST_F(ShapeFixture, ContactsAskBothSidesThenReportWhoTookIt)
{
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(writeShapes("c.plist", "32"));
    b2World world(b2Vec2(0, 0));
    GameContactListener listener;
    GameContactFilter filter;
    world.SetContactListener(&listener);
    world.SetContactFilter(&filter);

    // Units with the filters of a monster, a player's bullet and an enemy bullet.
    struct Filtered : ProbeUnit {
        using ProbeUnit::ProbeUnit;
        b2Filter f;
        // Lets each unit carry a row of kSides instead of the filter of its class. The field f has
        // to be filled before initialized(), after which the body exists.
        void getCollisionFilter(b2Filter& out) override { out = f; }
    };
    auto* target = new Filtered(CST_MONSTER, true);
    target->init();
    target->setShapeName("dot");
    target->f = filterOf(kSides[1]);
    auto* bullet = new Filtered(CST_BULLET, true);
    bullet->init();
    bullet->setShapeName("dot");
    bullet->f = filterOf(kSides[4]);
    // Overlaps both other units but may touch neither: it shares group 2 with the monster and
    // category 3 with the player's bullet.
    auto* friendBullet = new Filtered(CST_BULLET, false);
    friendBullet->init();
    friendBullet->setShapeName("dot");
    friendBullet->f = filterOf(kSides[5]);   // an enemy bullet: same side as the monster

    for (ProbeUnit* u : {static_cast<ProbeUnit*>(target), static_cast<ProbeUnit*>(bullet),
                         static_cast<ProbeUnit*>(friendBullet)}) {
        u->setCollisionWorld(&world);
        // The "dot" circles have a radius of 10 points and the centres are at most 10 apart, less
        // than the 20 at which they would just touch. All three overlap from the start, so one
        // step is enough to begin the contacts and nothing has to move.
        u->setPosition(u == bullet ? 110.f : 100.f, 100.f);
        u->initialized();
        ASSERT_NE(u->getB2Body(), nullptr);
    }
    // Set for the target alone, so the bullet's survival below shows that one side's death does
    // not carry over to the other.
    target->killOnContact = true;
    world.Step(0.025f, 1, 1);

    EXPECT_EQ(target->contacts, 1);         // the player's bullet only
    EXPECT_EQ(bullet->contacts, 1);
    EXPECT_EQ(friendBullet->contacts, 0);
    EXPECT_EQ(target->lastOther, bullet);
    EXPECT_TRUE(bullet->otherTook);         // the monster took the hit: the bullet bursts
    EXPECT_TRUE(target->otherTook);
    EXPECT_FALSE(target->isActive());       // killed in the contact: marked, not removed
    EXPECT_TRUE(bullet->isActive());        // its hp is still 1
    friendBullet->setHp(0);
    EXPECT_TRUE(friendBullet->isActive());  // hp 0 but it touched nothing
    EXPECT_NEAR(target->lastPoint.x, 105.f, 0.01f);   // between the two bodies
    EXPECT_NEAR(target->lastPoint.y, 100.f, 0.01f);
    // Nothing was removed inside the step; the unit is only marked.
    EXPECT_EQ(target->explosions, 0);

    // Each unit lets go of its body while the world still exists; the release then drops the
    // reference that new gave the test.
    for (ProbeUnit* u : {static_cast<ProbeUnit*>(target), static_cast<ProbeUnit*>(bullet),
                         static_cast<ProbeUnit*>(friendBullet)}) {
        u->uninitialized();
        u->release();
    }
}

// Follows a handle through a unit's stays on the stage, then checks that the debug drawing shows
// bodies and can be emptied again.
TEST_F(ShapeFixture, AHandleForgetsAUnitThatLeftTheStageAndDebugDrawingSeesBodies)
{
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(writeShapes("h.plist", "32"));
    engine::RefPtr<engine::Node> stage(engine::Node::create());
    stage->onEnter();   // a running parent: units added to it join the stage
    auto* unit = new ProbeUnit(CST_MONSTER, true);
    unit->init();
    // Taken before the unit has joined a running parent, so it has no stay to refer to and yields
    // null.
    UnitHandle<ProbeUnit> early(unit);
    EXPECT_EQ(early.get(), nullptr);   // not on stage yet
    stage->addChild(unit);
    // The stage now holds the unit, so the test can give up the reference from new.
    unit->release();
    UnitHandle<ProbeUnit> handle(unit);
    EXPECT_EQ(handle.get(), unit);
    // Without this reference, removeFromParent could destroy the unit, and the test would not show
    // that the handle goes null for an object that is still alive.
    engine::RefPtr<ProbeUnit> keep(unit);   // something still holds the object
    unit->removeFromParent();
    EXPECT_EQ(handle.get(), nullptr);
    stage->addChild(unit);                  // back (a pooled bullet): a new stay, a new serial
    // The old handle must not come back to life with the unit: whoever aimed at the earlier stay
    // would otherwise follow a reused object.
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(UnitHandle<ProbeUnit>(unit).get(), unit);
    unit->removeFromParent();
    stage->onExit();

    b2World world(b2Vec2(0, 0));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(3.f, 4.f);
    GB2ShapeCache::sharedGB2ShapeCache()->addFixturesToBody(world.CreateBody(&def), "dot");
    // Uses the same ratio of 32 as the shape file, so world metres map back to points: the body at
    // (3, 4) is drawn around (96, 128).
    PhysicsDebugDraw drawer(32.f);
    drawer.drawWorld(&world);
    EXPECT_GT(drawer.getNode()->getShapeCount(), 0u);
    // A null world clears what the previous call drew, leaving an empty node.
    drawer.drawWorld(nullptr);
    EXPECT_EQ(drawer.getNode()->getShapeCount(), 0u);
}

// Plays, repeats, stops and switches animations on one unit, watching both the running action and
// the body.
TEST_F(ShapeFixture, AnimationsRestartNothingWhenCurrentAndMayChangeTheBody)
{
    ztest::LogCapture log;
    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(writeShapes("a.plist", "32"));
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    // 4 by 4 pixels with 4 bytes each, so the buffer has to hold 64 bytes.
    ASSERT_TRUE(texture->initWithPixels(std::vector<uint8_t>(4 * 4 * 4, 255), 4, 4));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The names follow the plist names below: "fly.plist" leads to fly_1.png, fly_2.png and so on.
    for (const char* name : {"fly_1.png", "fly_2.png", "dive_1.png"}) {
        frames.addSpriteFrame(engine::SpriteFrame::create(texture.get(), engine::Rect(0, 0, 4, 4)), name);
    }
    SkeletonInfo skeleton;
    // The second value names the shape an animation brings along. It is empty for "fly", which
    // leaves the body alone, and "square" for "dive".
    skeleton.animations["fly"] = AnimationInfo{"fly.plist", ""};
    skeleton.animations["dive"] = AnimationInfo{"dive.plist", "square"};
    skeleton.animations["broken"] = AnimationInfo{"", ""};

    b2World world(b2Vec2(0, 0));
    auto* unit = new ProbeUnit(CST_MONSTER, true);
    unit->init();
    unit->setShapeName("dot");
    unit->setAnimationInfo(&skeleton);
    unit->setCollisionWorld(&world);
    unit->initialized();
    ASSERT_NE(unit->getB2Body(), nullptr);

    AnimaionPara fly;
    fly.name = "fly";
    unit->playAnimation(fly);
    // The pointer is kept for comparison: a restart would put a different action under this tag.
    engine::Action* running = unit->getActionByTag(DynamicSpriteHelp::kAnimationActionTag);
    ASSERT_NE(running, nullptr);
    unit->playAnimation(fly);   // already current: the same action goes on
    EXPECT_EQ(unit->getActionByTag(DynamicSpriteHelp::kAnimationActionTag), running);
    unit->stopAnimation("dive");   // not current: nothing happens
    EXPECT_EQ(unit->getActionByTag(DynamicSpriteHelp::kAnimationActionTag), running);

    AnimaionPara dive;
    dive.name = "dive";
    unit->playAnimation(dive);   // its entry names a body: the hit box changes
    EXPECT_EQ(unit->getShapeName(), "square");
    ASSERT_NE(unit->getB2Body(), nullptr);
    EXPECT_EQ(unit->getDynamicSpriteHelp()->getCurrentAnimation(), "dive");
    // Stopping the current animation clears both the action and the remembered name, unlike the
    // earlier stop of "dive" while "fly" was playing.
    unit->stopAnimation("dive");
    EXPECT_EQ(unit->getActionByTag(DynamicSpriteHelp::kAnimationActionTag), nullptr);
    EXPECT_EQ(unit->getDynamicSpriteHelp()->getCurrentAnimation(), "");

    AnimaionPara broken;
    broken.name = "broken";
    unit->playAnimation(broken);
    // The log text has no separator between the method and the animation name, so the expected
    // string has none either.
    EXPECT_TRUE(log.has("DynamicSprite::playAnimationbroken, Animation plist is empty"));
    unit->playSkill(0);
    unit->playSkill(-3);
    EXPECT_FALSE(unit->isSkillPlaying(0));

    unit->uninitialized();
    EXPECT_EQ(unit->getB2Body(), nullptr);
    // The body count shows that uninitialized() destroyed the body in the world and did not merely
    // forget the pointer.
    EXPECT_EQ(world.GetBodyCount(), 0);
    unit->release();
    // The frame cache is shared by the whole process, so these frames are taken out again to keep
    // them from later tests.
    for (const char* name : {"fly_1.png", "fly_2.png", "dive_1.png"}) frames.removeSpriteFrameByName(name);
}
