/*
 * Reads shape definitions from property lists and keeps them by name as Box2D fixture definitions,
 * with coordinates divided by m_ptmRatio. addShapesWithFile fills m_bodies and has to run before
 * the lookups can find anything. addFixturesToBody then builds fixtures on a caller's body, while
 * shapesOf lends out pointers to the stored shapes, which BulletIndex copies for its entries. One
 * instance, made on first use, is shared until it is purged.
 */
#include "Classes/Collision/GB2ShapeCache.h"

#include <cmath>

#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/formats/PlistReader.h"
#include "engine/platform/FileUtils.h"

namespace Zephra {

namespace {

GB2ShapeCache* g_shapeCache = nullptr;

engine::Vec2 pointOf(const engine::Value& value)
{
    engine::Vec2 p;
    engine::parsePointString(value.asString().c_str(), p);
    return p;
}

} // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache()
{
    if (g_shapeCache == nullptr) g_shapeCache = new GB2ShapeCache();
    return g_shapeCache;
}

// Frees the stored shapes too, so pointers from shapesOf end here. The next call of
// sharedGB2ShapeCache starts with an empty cache, and purging twice is harmless because deleting
// null does nothing.
void GB2ShapeCache::purgeGB2ShapeCache()
{
    delete g_shapeCache;
    g_shapeCache = nullptr;
}

// Empties the cache but keeps the instance. The ratio returns to 32, so a later file without a
// usable one does not inherit the ratio of an earlier file.
void GB2ShapeCache::reset()
{
    m_bodies.clear();
    m_reportedMissing.clear();
    m_ptmRatio = 32.f;
}

// Answers false, with the stored shapes and ratio untouched, when the file is missing, unreadable,
// empty or not of format 1. Past those checks it answers true even if single fixtures or polygons
// had to be skipped.
bool GB2ShapeCache::addShapesWithFile(const std::string& plist)
{
    if (!engine::FileUtils::getInstance()->isFileExist(plist)) {
        ENGINE_ASSERT(false, "Shape-file not found");
        gameLog(LML_ERROR, "GB2ShapeCache: Shape-file not found: %s", plist.c_str());
        return false;
    }
    engine::PlistReader reader;
    engine::Value root;
    if (!reader.readFile(plist, &root) || root.getType() != engine::Value::Type::Map || root.asValueMap().empty()) {
        ENGINE_ASSERT(false, "plist file empty or not existing");
        gameLog(LML_ERROR, "GB2ShapeCache: plist file empty or not existing: %s %s", plist.c_str(),
                reader.getError().c_str());
        return false;
    }
    const engine::ValueMap& dict = root.asValueMap();
    const engine::Value& metadataValue = dict.get("metadata");
    if (metadataValue.getType() != engine::Value::Type::Map ||
        metadataValue.asValueMap().get("format").asInt() != 1) {
        ENGINE_ASSERT(false, "Format not supported");
        gameLog(LML_ERROR, "GB2ShapeCache: Format not supported: %s", plist.c_str());
        return false;
    }
    const engine::ValueMap& metadata = metadataValue.asValueMap();
    // Must be settled before the bodies are read, since their points are divided by it. Shapes
    // loaded earlier keep the scale they were stored with.
    const float ratio = metadata.get("ptm_ratio").asFloat();
    if (ratio > 0.f) {
        m_ptmRatio = ratio;
        gameLog(LML_INFO, "ptmRatio = %f", static_cast<double>(m_ptmRatio));
    } else {
        // A zero ratio would put every body at infinity: keep the one we have.
        gameLog(LML_WARNING, "GB2ShapeCache: %s has no usable ptm_ratio, keeping %f", plist.c_str(),
                static_cast<double>(m_ptmRatio));
    }

    const engine::Value& bodiesValue = dict.get("bodies");
    if (bodiesValue.getType() != engine::Value::Type::Map) return true;
    for (const auto& [name, bodyValue] : bodiesValue.asValueMap()) {
        if (bodyValue.getType() != engine::Value::Type::Map) continue;
        const engine::ValueMap& bodyDict = bodyValue.asValueMap();
        BodyDef body;
        body.anchor = pointOf(bodyDict.get("anchorpoint"));
        const engine::Value& fixturesValue = bodyDict.get("fixtures");
        if (fixturesValue.getType() == engine::Value::Type::Vector) {
            for (const engine::Value& fixtureValue : fixturesValue.asValueVector()) {
                if (fixtureValue.getType() != engine::Value::Type::Map) continue;
                const engine::ValueMap& f = fixtureValue.asValueMap();
                // Holds the settings common to the whole fixture. Box2D allows one convex polygon
                // per fixture, so a definition with three polygons ends up as three copies of this
                // base.
                FixtureDef base;
                base.def.filter.categoryBits = static_cast<uint16>(f.get("filter_categoryBits").asInt());
                base.def.filter.maskBits = static_cast<uint16>(f.get("filter_maskBits").asInt());
                base.def.filter.groupIndex = static_cast<int16>(f.get("filter_groupIndex").asInt());
                base.def.friction = f.get("friction").asFloat();
                base.def.density = f.get("density").asFloat();
                base.def.restitution = f.get("restitution").asFloat();
                base.def.isSensor = f.get("isSensor").asBool();
                // A missing value becomes 0, which is also what the Box2D fixture then carries as
                // user data.
                base.callbackData = f.get("userdataCbValue").isNull() ? 0 : f.get("userdataCbValue").asInt();
                const std::string type = f.get("fixture_type").asString();
                if (type == "POLYGON") {
                    const engine::Value& polygons = f.get("polygons");
                    if (polygons.getType() != engine::Value::Type::Vector) continue;
                    for (const engine::Value& polygon : polygons.asValueVector()) {
                        if (polygon.getType() != engine::Value::Type::Vector) continue;
                        std::vector<b2Vec2> vertices;
                        for (const engine::Value& v : polygon.asValueVector()) {
                            const engine::Vec2 p = pointOf(v);
                            vertices.emplace_back(p.x / m_ptmRatio, p.y / m_ptmRatio);
                        }
                        // Box2D polygons need at least three points and at most
                        // b2_maxPolygonVertices. Only the offending polygon is dropped; its
                        // siblings still load.
                        if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) {
                            gameLog(LML_WARNING, "GB2ShapeCache: %s: polygon of %zu points in %s skipped",
                                    plist.c_str(), vertices.size(), name.c_str());
                            continue;
                        }
                        // Box2D cannot hull a polygon without area: skip it here.
                        float twiceArea = 0.f;
                        // Shoelace sum, where the modulo joins the last point to the first. At
                        // ratio 32 the points (0, 0), (32, 0), (0, 32) become (0, 0), (1, 0), (0,
                        // 1) and sum to 1, twice the area of 0.5.
                        for (std::size_t i = 0; i < vertices.size(); ++i) {
                            const b2Vec2& p1 = vertices[i];
                            const b2Vec2& p2 = vertices[(i + 1) % vertices.size()];
                            twiceArea += p1.x * p2.y - p2.x * p1.y;
                        }
                        // The sum is negative for clockwise points, so its size is tested and
                        // either winding passes. Points on one line sum to about 0 and are
                        // skipped.
                        if (std::fabs(twiceArea) <= 4.f * b2_epsilon) {
                            gameLog(LML_WARNING, "GB2ShapeCache: %s: degenerate polygon in %s skipped",
                                    plist.c_str(), name.c_str());
                            continue;
                        }
                        FixtureDef fixture = base;
                        // Set builds the convex hull of the points, so the stored order may differ
                        // from the file's and a dent in the outline is filled.
                        fixture.polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
                        fixture.isCircle = false;
                        body.fixtures.push_back(fixture);
                    }
                } else if (type == "CIRCLE") {
                    const engine::Value& circle = f.get("circle");
                    if (circle.getType() != engine::Value::Type::Map) continue;
                    FixtureDef fixture = base;
                    fixture.isCircle = true;
                    // The radius is a length in the file's units like the position, so both are
                    // divided by the ratio.
                    fixture.circle.m_radius = circle.asValueMap().get("radius").asFloat() / m_ptmRatio;
                    const engine::Vec2 p = pointOf(circle.asValueMap().get("position"));
                    fixture.circle.m_p.Set(p.x / m_ptmRatio, p.y / m_ptmRatio);
                    body.fixtures.push_back(fixture);
                } else {
                    ENGINE_ASSERT(false, "Unknown fixtureType");
                    gameLog(LML_ERROR, "GB2ShapeCache: Unknown fixtureType '%s' in %s", type.c_str(), name.c_str());
                }
            }
        }
        // A body of the same name is replaced whole, not merged, which ends the life of pointers
        // shapesOf gave out for it. A body whose fixtures were all skipped is still stored with
        // its anchor: addFixturesToBody then succeeds without adding anything, while
        // BulletIndex::add answers -1.
        m_bodies[name] = std::move(body);
        // Lets the warning appear again should the name go missing after a later reset.
        m_reportedMissing.erase(name);
    }
    return true;
}

// Adds one Box2D fixture per stored definition. A non-null filter replaces the file's filter on
// all of them; null keeps the file's values. An unknown name or a null body gives false and
// creates nothing.
bool GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape, const b2Filter* filter)
{
    auto it = m_bodies.find(shape);
    if (it == m_bodies.end()) {
        // insert reports whether the name is new to the set, so a unit spawned many times with a
        // missing shape logs one warning rather than one per spawn.
        if (m_reportedMissing.insert(shape).second) {
            gameLog(LML_WARNING, "GB2ShapeCache: no shape named '%s'; the unit gets no body", shape.c_str());
        }
        return false;
    }
    if (body == nullptr) return false;
    for (const FixtureDef& fixture : it->second.fixtures) {
        // Works on a copy, so the caller's filter does not leak into the cache and reach later
        // bodies.
        b2FixtureDef def = fixture.def;
        if (filter != nullptr) {
            def.filter.categoryBits = filter->categoryBits;
            def.filter.maskBits = filter->maskBits;
            def.filter.groupIndex = filter->groupIndex;
        }
        // The shape pointer is set only now, because the stored definitions were copied and moved
        // while loading and an earlier pointer would aim at the old place. CreateFixture clones
        // the shape, so the body does not depend on the cache afterwards.
        def.shape = fixture.isCircle ? static_cast<const b2Shape*>(&fixture.circle)
                                     : static_cast<const b2Shape*>(&fixture.polygon);
        def.userData.pointer = static_cast<uintptr_t>(fixture.callbackData);
        body->CreateFixture(&def);
    }
    return true;
}

// The pointers belong to the cache and hold only until the name is loaded again, or the cache is
// reset or purged; callers that need the shapes longer must copy them. An unknown name gives an
// empty list without a warning.
std::vector<const b2Shape*> GB2ShapeCache::shapesOf(const std::string& shape) const
{
    std::vector<const b2Shape*> shapes;
    auto it = m_bodies.find(shape);
    if (it == m_bodies.end()) return shapes;
    for (const FixtureDef& fixture : it->second.fixtures) {
        shapes.push_back(fixture.isCircle ? static_cast<const b2Shape*>(&fixture.circle)
                                          : static_cast<const b2Shape*>(&fixture.polygon));
    }
    return shapes;
}

// An unknown name gives a default point, so the result alone does not tell whether the shape
// exists.
engine::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& shape) const
{
    auto it = m_bodies.find(shape);
    return it == m_bodies.end() ? engine::Vec2{} : it->second.anchor;
}

} // namespace Zephra
