#pragma once
// BulletIndex: the battle's bullets, kept out of the world's contact manager.
//
// Why: bullets are the many, and no two of them ever meet (their filters
// share category 3, see GameContactFilter). Inside b2World every teleported
// bullet re-files its proxy and then queries the broad phase, finding every
// bullet around it only for the filter to turn each pair down: that work
// grows with the number of bullets on screen squared. Here the bullets sit
// in a Box2D dynamic tree of their own that never queries; the world's few
// other bodies (plane, monsters, drops, bombs, missiles, lasers) query it,
// and Box2D's b2TestOverlap decides touching, as the world's contact update
// does for sensors.
//
// Contract
// - One index per world, made after the world and destroyed before it; it
//   becomes the world's destruction listener. BulletIndex::of(world) finds it
//   (null for a world without one: its bullets get bodies as before).
// - wants(type, filter): a bullet (CST_BULLET) whose category is 3. Entries
//   act as sensors (all shipped shapes are): they touch, never push.
// - add() returns an entry id (-1 for a shape the cache does not know); the
//   unit moves it with move() and drops it with remove(). Entries keep
//   copies of their shapes, so reloading shape files later changes nothing.
// - collide(), once after each world step: for each fixture of each enabled
//   world body, each entry whose filter meets it (GameContactFilter) and
//   whose shape overlaps it now but did not at the previous collide() is
//   reported like a beginning Box2D contact (GameContactListener::meet):
//   once per fixture pair, again only after they have been apart. The same
//   rule as the world's contacts: nothing reported may create or destroy a
//   body or an entry, or add or remove a node (an entry removed anyway
//   leaves the tree after the pass, and is not reported again).
// - A world fixture destroyed with b2Body::DestroyFixture (not with its
//   body) must be passed to forgetFixture() before the next collide(), or a
//   new fixture at its address could miss a beginning.
#include <map>
#include <string>
#include <vector>

#include <box2d/box2d.h>

namespace Zephra {

class CollisionSprite;

class BulletIndex : public b2DestructionListener {
public:
    // The tree works in units of 1 / kTreeScale metres. Box2D's tree keeps a
    // fixed margin of 0.1 unit around each box, stretched four moves ahead
    // (a shot's last move predicts its next ones), and re-files a box that
    // left that or trails more than 0.4 unit behind. In metres (32 points) a
    // shot of 15 points a frame would be re-filed every frame; at 4 metres a
    // unit (128 points: 13 points of margin, 51 of trail) about every fourth.
    // The looser boxes only cost a box test each: entries keep their tight
    // box, checked before the shapes.
    static constexpr float kTreeScale = 0.25f;

    explicit BulletIndex(b2World* world);
    ~BulletIndex() override;
    BulletIndex(const BulletIndex&) = delete;
    BulletIndex& operator=(const BulletIndex&) = delete;

    static BulletIndex* of(const b2World* world);
    static bool wants(int collisionSpriteType, const b2Filter& filter);

    int add(CollisionSprite* unit, const std::string& shape, const b2Filter& filter, const b2Transform& xf);
    void move(int id, const b2Transform& xf);
    void remove(int id);
    void collide();
    void forgetFixture(b2Fixture* fixture);

    int size() const { return m_live; }
    b2World* getWorld() const { return m_world; }
    // Every entry's shapes in world metres, for the debug drawing.
    void drawShapes(b2Draw& draw) const;

    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { forgetFixture(fixture); }

private:
    struct Shape {
        b2PolygonShape polygon;
        b2CircleShape circle;
        bool isCircle = false;
        const b2Shape& get() const { return isCircle ? static_cast<const b2Shape&>(circle) : polygon; }
    };
    // One world fixture child touching one shape of an entry.
    struct Touch {
        b2Fixture* fixture;
        int32 child;
        int32 shape;
        bool operator==(const Touch& o) const
        {
            return fixture == o.fixture && child == o.child && shape == o.shape;
        }
    };
    struct Entry {
        CollisionSprite* unit = nullptr;   // null: a free entry
        const std::vector<Shape>* shapes = nullptr;
        b2Filter filter;
        b2Transform xf;
        b2AABB box;                        // its shapes' box at xf, in metres
        int32 proxy = -1;
        unsigned stamp = 0;                // the collide() that last found it touching
        std::vector<Touch> touching, now;
    };
    // Tree query callback for one world fixture child.
    struct Query;

    b2AABB boundsOf(const Entry& entry) const;
    void dropForgotten();

    b2World* m_world;
    b2DynamicTree m_tree;
    std::vector<Entry> m_entries;
    std::vector<int> m_free;
    std::vector<int> m_touchedBefore, m_touchedNow;
    std::vector<b2Fixture*> m_forgotten;
    std::vector<int> m_removedWhileColliding;
    std::map<std::string, std::vector<Shape>> m_shapes;
    unsigned m_stamp = 0;
    int m_live = 0;
    bool m_colliding = false;
};

} // namespace Zephra
