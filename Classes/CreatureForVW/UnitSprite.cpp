#include "Classes/CreatureForVW/UnitSprite.h"

#include <unordered_map>

#include "Classes/BulletEmitter/Math.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteBatchNode.h"

namespace Zephra {

namespace {

// Units on stage by serial. Main thread only, like the scene graph.
std::unordered_map<std::uint64_t, UnitSprite*>& liveUnits()
{
    static std::unordered_map<std::uint64_t, UnitSprite*> units;
    return units;
}

std::uint64_t g_nextSerial = 0;

} // namespace

void reportNestedChildWalk(const char* file, const char* function, int line)
{
    engine::reportAssert("loop child before, mLoopChild must be false", file, function, line);
}

UnitSprite::UnitSprite() = default;

UnitSprite::~UnitSprite()
{
    if (m_serial != 0) liveUnits().erase(m_serial);
}

bool UnitSprite::init()
{
    return engine::Sprite::init();
}

void UnitSprite::onEnter()
{
    if (m_serial != 0) liveUnits().erase(m_serial);
    m_serial = ++g_nextSerial;
    liveUnits()[m_serial] = this;
    engine::Sprite::onEnter();
}

void UnitSprite::onExit()
{
    engine::Sprite::onExit();
    if (m_serial != 0) liveUnits().erase(m_serial);
    m_serial = 0;
}

UnitSprite* UnitSprite::findLive(std::uint64_t serial)
{
    auto it = liveUnits().find(serial);
    return it == liveUnits().end() ? nullptr : it->second;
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
    const bool guarded = beginChildWalk(__func__, __LINE__);
    engine::RefVector<engine::Node> children = copyChildren();
    engine::RefVector<UnitSprite> gone;
    for (engine::Node* child : children) {
        if (auto* batch = dynamic_cast<engine::SpriteBatchNode*>(child)) {
            // A batch inside a unit: its units are checked against the same rectangle.
            engine::RefVector<engine::Node> inBatch = batch->copyChildren();
            for (engine::Node* item : inBatch) {
                auto* unit = dynamic_cast<UnitSprite*>(item);
                if (unit && !unit->checkSpriteValid(rect)) gone.pushBack(unit);
            }
        } else if (auto* unit = dynamic_cast<UnitSprite*>(child)) {
            if (!unit->checkSpriteValid(rect)) gone.pushBack(unit);
        }
    }
    if (guarded) endChildWalk();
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
