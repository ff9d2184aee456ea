#pragma once
// GB2ShapeCache: body definitions read from shape files (property lists),
// turned into fixtures on demand.
//
// A shape file: { metadata: { format: 1, ptm_ratio }, bodies: { <name>: {
// anchorpoint: "{x,y}", fixtures: [ { filter_categoryBits, filter_maskBits,
// filter_groupIndex, friction, density, restitution, isSensor,
// userdataCbValue?, fixture_type: "POLYGON" (polygons: [[ "{x,y}", ... ]]) or
// "CIRCLE" (circle: { radius, position }) } ] } } }. Coordinates are points,
// divided by the ratio into metres. Each polygon is its own fixture. A later
// file's body of the same name replaces the earlier one.
//
// The ratio (points per metre) starts at 32 and becomes the ptm_ratio of the
// last file loaded; a ratio of 0, negative or missing is ignored (logged).
// Bad files and fixtures are logged and skipped, never fatal. A shape name
// that is not in the cache gives no fixtures (logged once per name).
#include <map>
#include <set>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/base/Geometry.h"

namespace Zephra {

class GB2ShapeCache {
public:
    static GB2ShapeCache* sharedGB2ShapeCache();
    static void purgeGB2ShapeCache();

    // False when the file could not be used at all.
    bool addShapesWithFile(const std::string& plist);
    // One fixture per stored definition; with `filter`, its category, mask
    // and group replace the stored ones. False when the shape is unknown.
    bool addFixturesToBody(b2Body* body, const std::string& shape, const b2Filter* filter = nullptr);
    // (0, 0) for an unknown shape.
    engine::Vec2 anchorPointForShape(const std::string& shape) const;
    // The stored shapes of a body (metres, body frame), one per fixture;
    // empty for an unknown shape. Valid until the shape is loaded again.
    std::vector<const b2Shape*> shapesOf(const std::string& shape) const;
    bool hasShape(const std::string& shape) const { return m_bodies.count(shape) != 0; }
    bool isEmpty() const { return m_bodies.empty(); }
    float getPtmRatio() const { return m_ptmRatio; }
    void setPtmRatio(float ratio) { m_ptmRatio = ratio; }
    void reset();

private:
    struct FixtureDef {
        // Box2D leaves a polygon's vertices unset until Set(); give them a
        // value so a fixture copied before its polygon is read stays defined.
        FixtureDef() { polygon.SetAsBox(0.5f, 0.5f); }
        b2FixtureDef def;
        b2PolygonShape polygon;
        b2CircleShape circle;
        bool isCircle = false;
        int callbackData = 0;
    };
    struct BodyDef {
        engine::Vec2 anchor;
        std::vector<FixtureDef> fixtures;
    };

    float m_ptmRatio = 32.f;
    std::map<std::string, BodyDef> m_bodies;
    std::set<std::string> m_reportedMissing;
};

} // namespace Zephra
