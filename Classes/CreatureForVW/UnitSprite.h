#pragma once
// UnitSprite: the root of every battle unit (planes, monsters, bullets,
// drops, bombs, effects).
//
// - Validity: checkSpriteValid(rect) is false when the unit's world position
//   (its position converted through its parent) lies outside rect; the
//   container then calls fadeOut on it. When it is inside, the unit checks its
//   own unit children the same way and fades out those that left.
// - fadeOut(node): with a fade time > 0, a fade over that time followed by
//   destroy(); otherwise destroy() at once. destroy() removes the unit from its
//   parent (it may die there if nothing else holds it).
// - moveSprite(delta) is how containers pass on the scroll of the map: a plain
//   unit ignores it (it keeps its screen position); StaticSprite follows it.
// - Walking own children happens over a copy under the loop-child flag; a
//   nested walk of the same unit is a programming error, logged as
//   "loop child before, mLoopChild must be false" with file, function and
//   line, and the walk goes on.
//
// Handles: other units hold a unit by UnitHandle<T> ({unit, serial}), never by
// a raw pointer across frames. Every time a unit joins the stage it gets a
// fresh serial; the handle answers null once the unit has left the stage (or
// died), and also after a pooled unit came back under a new serial.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class UnitSprite : public engine::Sprite {
public:
    UnitSprite();
    ~UnitSprite() override;

    bool init() override;

    // Removes the unit from its parent (the end of a fade). `node` is unused:
    // the signature lets it serve as an action callback.
    virtual void destroy(engine::Node* node = nullptr);
    virtual void fadeOut(engine::Node* node = nullptr);
    virtual bool checkSpriteValid(const engine::Rect& rect);
    virtual void setOffset(const engine::Vec2& offset) { m_offset = offset; }
    // Turns the sprite to face along `direction` (Math::ccpToAngle).
    virtual void setDirection(const engine::Vec2& direction);
    virtual void moveSprite(const engine::Vec2& delta);

    using engine::Sprite::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;

    const engine::Vec2& getOffset() const { return m_offset; }
    void setFadeTime(float seconds) { m_fadeTime = seconds; }
    float getFadeTime() const { return m_fadeTime; }
    // The world position the validity check uses.
    engine::Vec2 getWorldPosition() const;

    // Serial of the current stay on stage; 0 while off stage.
    std::uint64_t getSerial() const { return m_serial; }
    // The unit with that serial while it is on stage, else null.
    static UnitSprite* findLive(std::uint64_t serial);

    // Starts a walk of own children: false (and the assertion is logged) when
    // a walk is already running. endChildWalk() ends it.
    bool beginChildWalk(const char* function, int line);
    void endChildWalk() { m_loopChild = false; }
    bool isWalkingChildren() const { return m_loopChild; }

protected:
    float m_fadeTime = 0.f;
    engine::Vec2 m_offset;
    bool m_loopChild = false;

private:
    std::uint64_t m_serial = 0;
};

// Logs the assertion for a nested walk of a container's children and answers
// whether the walk may proceed unguarded (always: the walk goes on).
void reportNestedChildWalk(const char* file, const char* function, int line);

// A non-owning reference to a unit that knows when the unit is gone.
template <typename T>
class UnitHandle {
public:
    UnitHandle() = default;
    explicit UnitHandle(T* unit) { reset(unit); }

    void reset(T* unit = nullptr)
    {
        m_unit = unit;
        m_serial = unit ? unit->getSerial() : 0;
        if (m_serial == 0) m_unit = nullptr;
    }
    // The unit while it is on stage under the same serial, else null.
    T* get() const
    {
        if (m_serial == 0) return nullptr;
        return UnitSprite::findLive(m_serial) == static_cast<const UnitSprite*>(m_unit) ? m_unit : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    std::uint64_t serial() const { return m_serial; }

private:
    T* m_unit = nullptr;
    std::uint64_t m_serial = 0;
};

} // namespace Zephra
