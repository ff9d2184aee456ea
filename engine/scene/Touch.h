#pragma once
// One finger on the screen, in design units (origin bottom-left, y up).
// The dispatcher keeps the same Touch object from began to ended, updating
// it before every move.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, const Vec2& location) : m_id(id), m_start(location), m_previous(location), m_location(location) {}

    int getId() const { return m_id; }
    const Vec2& getLocation() const { return m_location; }
    // Location before the latest move (the began location until it moves).
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    // Movement since the previous location.
    Vec2 getDelta() const { return m_location - m_previous; }

    void moveTo(const Vec2& location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

} // namespace engine
