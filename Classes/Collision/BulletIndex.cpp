/*
 * Keeps bullet entries in a dynamic tree and reports new overlaps between them and the world's
 * fixtures. An entry is known by its slot number in m_entries, which also rides in the tree as
 * user data, so growing the vector breaks no link. collide() walks the world's bodies, and Query
 * gathers what touches now and compares it with the list kept from the previous pass. add, move
 * and remove keep entry, box and proxy in step; a removal during the walk is finished after it.
 */
#include "Classes/Collision/BulletIndex.h"

#include <algorithm>
#include <cstdint>

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/Collision/GameContactFilter.h"
#include "Classes/Collision/GameContactListener.h"
#include "Classes/CreatureForVW/CollisionSprite.h"

namespace Zephra {

namespace {

// Few worlds live at once (one battle, a test's own): a short list will do.
std::vector<std::pair<const b2World*, BulletIndex*>>& registry()
{
    static std::vector<std::pair<const b2World*, BulletIndex*>> worlds;
    return worlds;
}

constexpr uint16 kBulletCategory = 3;


// Every box handed to m_tree must pass through here, for filing and for querying alike: a box from
// 4 to 8 metres becomes 1 to 2 tree units.
b2AABB toTree(const b2AABB& box)
{
    b2AABB scaled;
    scaled.lowerBound = BulletIndex::kTreeScale * box.lowerBound;
    scaled.upperBound = BulletIndex::kTreeScale * box.upperBound;
    return scaled;
}

} // namespace

BulletIndex::BulletIndex(b2World* world) : m_world(world)
{
    registry().emplace_back(world, this);
    m_world->SetDestructionListener(this);
}

// Calls into the world to detach the listener, so the world must still be alive here.
BulletIndex::~BulletIndex()
{
    auto& worlds = registry();
    worlds.erase(std::remove_if(worlds.begin(), worlds.end(), [this](const auto& w) { return w.second == this; }),
                 worlds.end());
    m_world->SetDestructionListener(nullptr);
}

BulletIndex* BulletIndex::of(const b2World* world)
{
    if (world == nullptr) return nullptr;
    for (const auto& [w, index] : registry()) {
        if (w == world) return index;
    }
    return nullptr;
}

bool BulletIndex::wants(int collisionSpriteType, const b2Filter& filter)
{
    // Equal categories never meet: entries can be left out of each other's way.
    return collisionSpriteType == CST_BULLET && filter.categoryBits == kBulletCategory;
}

// Union of the boxes of all shape children at entry.xf. The first box is assigned rather than
// combined because a fresh b2AABB holds no defined values; with no children the result is a point
// at the entry's position.
b2AABB BulletIndex::boundsOf(const Entry& entry) const
{
    b2AABB bounds;
    bool first = true;
    for (const Shape& shape : *entry.shapes) {
        for (int32 child = 0; child < shape.get().GetChildCount(); ++child) {
            b2AABB box;
            shape.get().ComputeAABB(&box, entry.xf, child);
            if (first) {
                bounds = box;
                first = false;
            } else {
                bounds.Combine(box);
            }
        }
    }
    if (first) bounds.lowerBound = bounds.upperBound = entry.xf.p;
    return bounds;
}

// Shapes are copied on the first use of a name and shared by later entries of that name. An
// unknown name is not remembered, so it can succeed once the cache has loaded it.
int BulletIndex::add(CollisionSprite* unit, const std::string& shape, const b2Filter& filter, const b2Transform& xf)
{
    auto found = m_shapes.find(shape);
    if (found == m_shapes.end()) {
        std::vector<const b2Shape*> stored = GB2ShapeCache::sharedGB2ShapeCache()->shapesOf(shape);
        if (stored.empty()) return -1;
        std::vector<Shape> copies(stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            if (stored[i]->GetType() == b2Shape::e_circle) {
                copies[i].isCircle = true;
                copies[i].circle = *static_cast<const b2CircleShape*>(stored[i]);
            } else {
                // The cast relies on the cache storing only circles and polygons.
                copies[i].polygon = *static_cast<const b2PolygonShape*>(stored[i]);
            }
        }
        found = m_shapes.emplace(shape, std::move(copies)).first;
    }
    int id;
    if (!m_free.empty()) {
        // Freed slots are reused first, so an id is unique only among live entries and must not be
        // kept after remove().
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<int>(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& entry = m_entries[static_cast<std::size_t>(id)];
    entry.unit = unit;
    // The pointer stays valid while m_shapes grows, since std::map does not move its elements.
    entry.shapes = &found->second;
    entry.filter = filter;
    entry.xf = xf;
    entry.touching.clear();
    entry.now.clear();
    entry.box = boundsOf(entry);
    entry.proxy = m_tree.CreateProxy(toTree(entry.box), reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    ++m_live;
    return id;
}

void BulletIndex::move(int id, const b2Transform& xf)
{
    if (id < 0 || id >= static_cast<int>(m_entries.size())) return;
    Entry& entry = m_entries[static_cast<std::size_t>(id)];
    if (entry.unit == nullptr) return;
    // The last move predicts the next ones: shots fly straight.
    const b2Vec2 moved = xf.p - entry.xf.p;
    // The displacement had to be taken before this line overwrites the old position.
    entry.xf = xf;
    entry.box = boundsOf(entry);
    // The displacement needs the same scale as the box: a step of 2 metres is passed as 0.5 units.
    m_tree.MoveProxy(entry.proxy, toTree(entry.box), kTreeScale * moved);
}

// A null unit marks the slot as dead, so a second remove() or a late move() with the same id does
// nothing until the slot is reused.
void BulletIndex::remove(int id)
{
    if (id < 0 || id >= static_cast<int>(m_entries.size())) return;
    Entry& entry = m_entries[static_cast<std::size_t>(id)];
    if (entry.unit == nullptr) return;
    entry.unit = nullptr;
    entry.touching.clear();
    entry.now.clear();
    --m_live;
    if (m_colliding) {
        // The tree is being walked: it loses the proxy once the walk is over.
        m_removedWhileColliding.push_back(id);
        // The id stays out of m_free until its proxy is destroyed, so add() cannot reuse the slot
        // in between.
        return;
    }
    m_tree.DestroyProxy(entry.proxy);
    entry.proxy = -1;
    m_free.push_back(id);
}

// Only queues the address. It is later compared, never dereferenced, because the fixture may be
// gone by then.
void BulletIndex::forgetFixture(b2Fixture* fixture)
{
    m_forgotten.push_back(fixture);
}

void BulletIndex::dropForgotten()
{
    if (m_forgotten.empty()) return;
    // Only entries touched in the last pass can hold touches, so the others need no search.
    for (int id : m_touchedBefore) {
        std::vector<Touch>& touching = m_entries[static_cast<std::size_t>(id)].touching;
        touching.erase(std::remove_if(touching.begin(), touching.end(),
                                      [this](const Touch& t) {
                                          return std::find(m_forgotten.begin(), m_forgotten.end(), t.fixture) !=
                                                 m_forgotten.end();
                                      }),
                       touching.end());
    }
    m_forgotten.clear();
}

struct BulletIndex::Query {
    BulletIndex* index;
    b2Fixture* fixture;
    int32 child;
    CollisionSprite* unit;
    b2AABB box;   // the fixture child's, in metres

    // Returns true even for a rejected entry, because false would end Box2D's tree walk and hide
    // the remaining candidates.
    bool QueryCallback(int32 proxy)
    {
        const auto id = static_cast<std::size_t>(reinterpret_cast<intptr_t>(index->m_tree.GetUserData(proxy)));
        // The tree's boxes are loose: the entry's own box first, then the filter.
        if (index->m_entries[id].unit == nullptr || !b2TestOverlap(box, index->m_entries[id].box) ||
            !GameContactFilter::shouldCollide(fixture->GetFilterData(), index->m_entries[id].filter)) {
            return true;
        }
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        const std::vector<Shape>& shapes = *index->m_entries[id].shapes;
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const b2Shape& shape = shapes[s].get();
            for (int32 c = 0; c < shape.GetChildCount(); ++c) {
                // Looked up again each time: a report may add entries.
                Entry& entry = index->m_entries[id];
                if (entry.unit == nullptr) return true;
                if (!b2TestOverlap(fixture->GetShape(), child, &shape, c, xf, entry.xf)) continue;
                const Touch touch{fixture, child, static_cast<int32>(s)};
                // The first touch in this pass empties the list and files the id once. A second
                // filing would make collide() swap the fresh list out again and lose it.
                if (entry.stamp != index->m_stamp) {
                    entry.stamp = index->m_stamp;
                    entry.now.clear();
                    index->m_touchedNow.push_back(static_cast<int>(id));
                }
                // Recorded before the report below, which may grow m_entries and leave this
                // reference dangling.
                entry.now.push_back(touch);
                const bool was = std::find(entry.touching.begin(), entry.touching.end(), touch) != entry.touching.end();
                if (!was && unit != nullptr) {
                    // The meeting point is midway between the two origins, not the true contact
                    // point: (2, 4) and (4, 4) give (3, 4).
                    GameContactListener::meet(unit, entry.unit, 0.5f * (xf.p + entry.xf.p));
                }
            }
        }
        return true;
    }
};

// Example: an overlap first found in pass 7 is reported and stamped 7. In pass 8 it is still
// there, so it is found in touching and stays silent. In pass 9 it is gone, the stamp 8 differs
// from 9 and touching is cleared, so an overlap in pass 10 is reported again.
void BulletIndex::collide()
{
    dropForgotten();
    ++m_stamp;
    m_colliding = true;
    m_touchedNow.clear();
    for (b2Body* body = m_world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        // A disabled body finds nothing, so its touches lapse and are reported anew if it is
        // enabled while still overlapping.
        if (!body->IsEnabled()) continue;
        auto* unit = reinterpret_cast<CollisionSprite*>(body->GetUserData().pointer);
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
                Query query{this, fixture, child, unit, box};
                m_tree.Query(&query, toTree(box));
            }
        }
    }
    m_colliding = false;
    // Entries removed while reporting leave the tree now.
    for (int id : m_removedWhileColliding) {
        Entry& entry = m_entries[static_cast<std::size_t>(id)];
        m_tree.DestroyProxy(entry.proxy);
        entry.proxy = -1;
        m_free.push_back(id);
    }
    m_removedWhileColliding.clear();
    // Entries touched before but not now have come apart.
    for (int id : m_touchedBefore) {
        Entry& entry = m_entries[static_cast<std::size_t>(id)];
        if (entry.stamp != m_stamp) entry.touching.clear();
    }
    for (int id : m_touchedNow) {
        Entry& entry = m_entries[static_cast<std::size_t>(id)];
        // The new list replaces the old one whole, which also drops single touches that ended
        // while others went on. For an entry removed during the pass both lists are empty.
        entry.touching.swap(entry.now);
        entry.now.clear();
    }
    m_touchedBefore.swap(m_touchedNow);
}

void BulletIndex::drawShapes(b2Draw& draw) const
{
    const b2Color colour(0.5f, 0.9f, 0.5f);
    for (const Entry& entry : m_entries) {
        if (entry.unit == nullptr) continue;
        for (const Shape& shape : *entry.shapes) {
            if (shape.isCircle) {
                draw.DrawSolidCircle(b2Mul(entry.xf, shape.circle.m_p), shape.circle.m_radius, entry.xf.q.GetXAxis(),
                                     colour);
            } else {
                b2Vec2 vertices[b2_maxPolygonVertices];
                for (int32 i = 0; i < shape.polygon.m_count; ++i) {
                    // Vertices are stored relative to the entry, so each is rotated and shifted
                    // into the world before drawing.
                    vertices[i] = b2Mul(entry.xf, shape.polygon.m_vertices[i]);
                }
                draw.DrawSolidPolygon(vertices, shape.polygon.m_count, colour);
            }
        }
    }
}

} // namespace Zephra
