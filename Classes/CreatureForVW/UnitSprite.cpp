/*
 * Keeps a registry of the units on stage and runs the validity walk that retires units which have
 * left a rectangle. Entering the stage takes a registry slot and a new serial, and leaving gives
 * the slot back, so a serial held elsewhere stops resolving once that stay ends. The walk goes
 * down through child units and batches, collects the ones outside, and fades them out only after
 * it has finished.
 */
#include "Classes/CreatureForVW/UnitSprite.h"

#include <vector>

#include "Classes/BulletEmitter/Math.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteBatchNode.h"

namespace Zephra {

namespace {

// Units on stage, one slot each; a serial is (stay number << 24) | slot, so
// looking a serial up is one index, and units coming and going (bullets, a
// thousand times a second) reuse slots instead of allocating. Main thread
// only, like the scene graph.
struct LiveSlot {
    UnitSprite* unit = nullptr;
    std::uint64_t serial = 0;
};

constexpr int kSlotBits = 24;
// Masks the low 24 bits, the slot index; the bits above hold the stay number.
constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;

struct LiveUnits {
    std::vector<LiveSlot> slots;
    std::vector<std::size_t> freeSlots;
    std::uint64_t stays = 0;

    std::uint64_t add(UnitSprite* unit)
    {
        std::size_t slot = slots.size();
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slots.emplace_back();
        }
        // The stay number is incremented before use, so the first serial is (1 << 24) | 0 =
        // 16777216 and 0 stays free to mean "off stage". If slot 0 is reused by the third stay,
        // its serial is 50331648, and the old one no longer matches.
        const std::uint64_t serial = (++stays << kSlotBits) | slot;
        slots[slot] = {unit, serial};
        return serial;
    }
    void remove(std::uint64_t serial)
    {
        const std::size_t slot = serial & kSlotMask;
        // A stale serial is ignored here. Clearing the slot below makes a second removal with the
        // same serial fail this test, so a slot cannot enter the free list twice.
        if (slot >= slots.size() || slots[slot].serial != serial) return;
        slots[slot] = {};
        freeSlots.push_back(slot);
    }
    UnitSprite* find(std::uint64_t serial) const
    {
        const std::size_t slot = serial & kSlotMask;
        if (serial == 0 || slot >= slots.size() || slots[slot].serial != serial) return nullptr;
        return slots[slot].unit;
    }
};

LiveUnits& liveUnits()
{
    static LiveUnits units;
    return units;
}

} // namespace

void reportNestedChildWalk(const char* file, const char* function, int line)
{
    engine::reportAssert("loop child before, mLoopChild must be false", file, function, line);
}

UnitSprite::UnitSprite() = default;

UnitSprite::~UnitSprite()
{
    // Covers a unit that dies still registered; otherwise its slot would keep a dangling pointer.
    if (m_serial != 0) liveUnits().remove(m_serial);
}

bool UnitSprite::init()
{
    return engine::Sprite::init();
}

void UnitSprite::onEnter()
{
    if (m_serial != 0) liveUnits().remove(m_serial);
    // Registered before the base class enters, so a handle made during that call already gets a
    // non-zero serial.
    m_serial = liveUnits().add(this);
    engine::Sprite::onEnter();
}

void UnitSprite::onExit()
{
    engine::Sprite::onExit();
    // The serial is dropped after the base exit, so handles still resolve while that call runs.
    if (m_serial != 0) liveUnits().remove(m_serial);
    m_serial = 0;
}

UnitSprite* UnitSprite::findLive(std::uint64_t serial)
{
    return liveUnits().find(serial);
}

bool UnitSprite::beginChildWalk(const char* function, int line)
{
    if (m_loopChild) {
        reportNestedChildWalk(__FILE__, function, line);
        return false;
    }
    m_loopChild = true;
    return true;
}

void UnitSprite::destroy(engine::Node* /*node*/)
{
    removeFromParentAndCleanup(true);
}

void UnitSprite::fadeOut(engine::Node* /*node*/)
{
    if (m_fadeTime > 0.f) {
        runAction(engine::Sequence::create(engine::FadeOut::create(m_fadeTime),
                                           engine::CallFunc::create([this] { destroy(this); })));
    } else {
        destroy(this);
    }
}

engine::Vec2 UnitSprite::getWorldPosition() const
{
    const engine::Node* parent = getParent();
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

bool UnitSprite::checkSpriteValid(const engine::Rect& rect)
{
    if (!rect.containsPoint(getWorldPosition())) return false;
    if (getChildrenCount() == 0) return true;   // most units (every bullet): nothing more to walk
    // In a nested walk this is false, and the flag is then left for the outer walk to clear.
    const bool guarded = beginChildWalk(__func__, __LINE__);
    // The walk uses a copy so that a change to the child list cannot disturb the iteration.
    engine::RefVector<engine::Node> children = copyChildren();
    engine::RefVector<UnitSprite> gone;
    for (engine::Node* child : children) {
        if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child)) {
            // A batch inside a unit: its units are checked against the same rectangle.
            engine::RefVector<engine::Node> inBatch = batch->copyChildren();
            for (engine::Node* item : inBatch) {
                // Children of a batch that are not units are skipped, as are other plain nodes
                // below.
                auto* unit = dynamic_cast<UnitSprite*>(item);
                if (unit && !unit->checkSpriteValid(rect)) gone.pushBack(unit);
            }
        } else if (auto* unit = dynamic_cast<UnitSprite*>(child)) {
            if (!unit->checkSpriteValid(rect)) gone.pushBack(unit);
        }
    }
    if (guarded) endChildWalk();
    // With no fade time, fadeOut removes the unit from its parent at once, so it waits until the
    // walk and its flag are done. A child outside the rectangle does not make this unit invalid:
    // the result is still true.
    for (UnitSprite* unit : gone) unit->fadeOut(unit);
    return true;
}

void UnitSprite::setDirection(const engine::Vec2& direction)
{
    setRotation(Math::ccpToAngle(direction));
}

void UnitSprite::moveSprite(const engine::Vec2& /*delta*/)
{
}

void UnitSprite::addChild(engine::Node* child, int localZOrder, int tag)
{
    engine::Sprite::addChild(child, localZOrder, tag);
}

void UnitSprite::removeChild(engine::Node* child, bool cleanup)
{
    engine::Sprite::removeChild(child, cleanup);
}

} // namespace Zephra
