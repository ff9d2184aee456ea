#pragma once
// A point wrapped as a Ref, for notification payloads such as "cctouchend"
// (the touch's end location). Usually built on the stack for one post:
// observers must not keep it.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class PointObject : public Ref {
public:
    explicit PointObject(const Vec2& point) : m_point(point) {}
    const Vec2& getPoint() const { return m_point; }
    void setPoint(const Vec2& point) { m_point = point; }

private:
    Vec2 m_point;
};

} // namespace engine
