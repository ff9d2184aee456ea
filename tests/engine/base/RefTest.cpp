/*
 * Checks reference-counted ownership, then a few geometry helpers. An object from create() belongs
 * to the autorelease pool until the drain, while retain(), RefVector, RefMap and RefPtr add counts
 * that outlast it. The tests drain at chosen points and read Tracked::alive to see whether an
 * object has been deleted. The fixture drains around each test so that no pooled object passes
 * from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace {

// Counts live instances so the tests can see exactly when deletes happen.
struct Tracked : engine::Ref {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init() { return true; }
    ENGINE_CREATE_FUNC(Tracked)
};
int Tracked::alive = 0;

// Autoreleases a new object from its destructor: a drain must finish it too.
struct SpawnsOnDeath : engine::Ref {
    ~SpawnsOnDeath() override { Tracked::create(); }
    bool init() { return true; }
    ENGINE_CREATE_FUNC(SpawnsOnDeath)
};

class RefTest : public ::testing::Test {
protected:
    // Drain before the reset: a leftover object deleted after it would push the count below zero.
    void SetUp() override { engine::AutoreleasePool::current().drain(); Tracked::alive = 0; }
    // The drain drops what only the pool still holds, so a count above zero afterwards means a
    // reference was leaked.
    void TearDown() override { engine::AutoreleasePool::current().drain(); EXPECT_EQ(Tracked::alive, 0); }
};

TEST_F(RefTest, CreateAutoreleasesUntilTheDrain)
{
    Tracked* t = Tracked::create();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(engine::AutoreleasePool::current().contains(t));
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrain)
{
    Tracked* t = Tracked::create();
    t->retain();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 1);
    // The drain took away the pool's count and left the one from retain(), so the release below
    // deletes the object.
    EXPECT_EQ(t->getReferenceCount(), 1u);
    t->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, DrainReleasesObjectsAutoreleasedDuringTheDrain)
{
    // The object dies during the drain and its destructor adds a Tracked to the pool being
    // emptied. A drain that handled only the entries present at its start would leave size and
    // alive at 1.
    SpawnsOnDeath::create();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::AutoreleasePool::current().size(), 0u);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, ContainersRetainAndCopiesKeepElementsAlive)
{
    engine::RefVector<Tracked> list;
    Tracked* a = Tracked::create();
    Tracked* b = Tracked::create();
    list.pushBack(a);
    list.pushBack(b);
    engine::AutoreleasePool::current().drain();
    ASSERT_EQ(Tracked::alive, 2);

    {
        // Walking a copy while removing from the original must be safe.
        const engine::RefVector<Tracked> walk = list.copy();
        // Erasing drops only the list's reference. The copy still holds both objects, so alive
        // stays at 2 until walk leaves its scope.
        for (Tracked* t : walk) list.eraseObject(t);
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(Tracked::alive, 2);
    }
    EXPECT_EQ(Tracked::alive, 0);

    engine::RefMap<Tracked> map;
    map.insert("x", Tracked::create());
    map.insert("x", Tracked::create());   // replacing releases the old value
    // The replaced object has lost the map's reference but still has the pool's, so it is this
    // drain that deletes it and leaves one alive.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(map.erase("x"));
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RefTest, RefPtrSelfAssignmentKeepsTheObject)
{
    engine::RefPtr<Tracked> p(Tracked::create());
    engine::AutoreleasePool::current().drain();
    // p holds the only reference here, so an assignment that released the old pointer before
    // retaining the new one would delete the object it is about to store.
    p = p.get();
    EXPECT_EQ(Tracked::alive, 1);
    p.reset();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Geometry, PointStrings)
{
    struct Case { const char* text; bool ok; float x, y; };
    const Case cases[] = {
        {"{1,2}", true, 1.f, 2.f},
        {" { -3.5 , 4e1 } ", true, -3.5f, 40.f},
        {"{1,2", false, 0, 0},
        {"1,2", false, 0, 0},
        {"{a,2}", false, 0, 0},
        {"{1,2}x", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // A marker value, so that a failed parse can be seen to leave its output untouched.
        engine::Vec2 p{9.f, 9.f};
        EXPECT_EQ(engine::parsePointString(c.text, p), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(p.x, c.x);
            EXPECT_FLOAT_EQ(p.y, c.y);
        } else {
            EXPECT_EQ(p, engine::Vec2(9.f, 9.f)) << c.text;
        }
    }
}

TEST(Geometry, TransformInverseRoundTrips)
{
    engine::AffineTransform t{0.f, -2.f, 3.f, 0.f, 10.f, -4.f};
    const engine::Vec2 p{7.f, -1.5f};
    const engine::Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_TRUE(back.fuzzyEquals(p, 1e-4f));
    // Edges belong to the rectangle: the corner at x = 10 is inside, x = 10.01 is not.
    EXPECT_TRUE(engine::Rect(0, 0, 10, 10).containsPoint({10, 0}));
    EXPECT_FALSE(engine::Rect(0, 0, 10, 10).containsPoint({10.01f, 5}));
}

} // namespace
