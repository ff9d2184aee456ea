/*
 * Puts a bomb on stage when a track plays and takes it away when the track stops. The row's type
 * picks the kind of bomb and the node that carries it; the bomb's power is read from the owner at
 * the moment of play. Bombs added as child nodes are found again by the state's serial, used as
 * their tag, while a scan bomb is held by the state itself.
 */
#include "Classes/CombineEffect/BombTrack.h"

#include "Classes/CombineEffect/FullScreenBombEventArg.h"
#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/CreatureForVW/Bombs.h"
#include "Classes/CreatureForVW/DynamicSprite.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/scene/NotificationCenter.h"

namespace Zephra {

namespace {
// These values are compared with the type column of the bomb row, so they must match the data; a
// type not listed here does nothing.
enum BombType : int { BT_LINE = 1, BT_AREA = 2, BT_FULL_SCREEN = 3, BT_SHIELD = 4, BT_SCAN = 6 };

// The middle of a unit's picture; planes without a picture yet use the
// middle of the standard plane box.
engine::Vec2 centreOf(const engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    // A width of zero or less means no picture yet, and the fixed point is used. A picture of 100
    // by 80 gives (50, 40).
    if (size.width <= 0.f) return {44.f, 54.f};
    return {size.width / 2.f, size.height / 2.f};
}

int powerOf(engine::Node* owner)
{
    // An owner that is null or not a CollisionSprite yields power 0.
    auto* unit = dynamic_cast<CollisionSprite*>(owner);
    return unit != nullptr ? unit->getPower() : 0;
}

BombSprite* makeBomb(int type, int bombId, int power)
{
    BombSprite* bomb = type == BT_LINE ? LineBombSprite::create(bombId) : BombSprite::create(bombId);
    if (bomb != nullptr) bomb->setPower(power);
    return bomb;
}
} // namespace

bool BombTrack::init(const TrackInfo& info)
{
    Track::init(info);
    m_cfg = findRow([&] { return trackConfig().getBombCfg(info.resourceId); });
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "BombTrack::init, can not find the resource");
        return false;
    }
    return true;
}

TrackState* BombTrack::createTrackState(CombineEffectState* parent)
{
    return new BombTrackState(parent, this);
}

BombTrackState::BombTrackState(CombineEffectState* parent, BombTrack* track) : TrackStateOf(parent, track) {}

// Deleting the scan bomb stops it.
BombTrackState::~BombTrackState() = default;

ScanBomb* BombTrackState::getScanBomb() const
{
    // The cast holds because _play stores nothing but a ScanBomb in m_scan.
    return static_cast<ScanBomb*>(m_scan.get());
}

void BombTrackState::_play()
{
    TrackState::_play();
    const bbCfg* row = m_track->getBombCfg();
    if (row == nullptr) return;
    engine::Node* owner = getOwner();
    engine::Node* parent = getOwnerParent();
    const int power = powerOf(owner);
    switch (row->type) {
    case BT_LINE:
    case BT_SHIELD: {
        if (owner == nullptr) return;
        BombSprite* bomb = makeBomb(row->type, row->id, power);
        if (bomb == nullptr) return;
        bomb->setPosition(centreOf(owner));
        // _stop must use this same serial and the same carrying node, or the bomb stays on stage.
        owner->addChild(bomb, BombTrack::kZOrder, getSerial());
        if (row->type == BT_SHIELD) {
            if (auto* unit = dynamic_cast<DynamicSprite*>(owner)) unit->setInvincibleState(true);
        }
        break;
    }
    case BT_AREA:
    case BT_FULL_SCREEN: {
        if (owner != nullptr && parent != nullptr) {
            if (BombSprite* bomb = makeBomb(row->type, row->id, power)) {
                const engine::Rect& area = CreatureManager::shareCreatureManager()->getBombRect();
                bomb->setPosition(area.getMidX(), area.getMidY());
                parent->addChild(bomb, BombTrack::kZOrder, getSerial());
            }
        }
        // This stands outside the owner and parent check, so the event is posted even when no bomb
        // could be shown; without an owner its damage is 0.
        if (row->type == BT_FULL_SCREEN) {
            const float strengthen = Strengthen::getSingleton().getStrengthenValue(3);
            // The sum is cut to a whole number. With power 200, damagePercent 150 and a strengthen
            // value of 0.25, it is 300 + 50 = 350.
            const int damage = static_cast<int>(static_cast<float>(power * row->damagePercent / 100) +
                                                static_cast<float>(power) * strengthen);
            // The argument lives on the stack, so a listener must not keep its pointer after the
            // call.
            CFullScreenBombEventArg arg(damage);
            engine::NotificationCenter::getInstance()->postNotification(kEventFullScreenBomb, &arg);
        }
        break;
    }
    case BT_SCAN: {
        if (parent == nullptr) return;
        auto* scan = new ScanBomb(parent, row->id);
        m_scan = scan;
        // m_scan has taken its own share by now, so this gives up the one from new and leaves the
        // state as holder.
        scan->release();
        scan->setPower(power);
        // Power is set before the start, so the scan does not begin without it.
        scan->start();
        break;
    }
    default:
        break;
    }
}

void BombTrackState::_stop()
{
    TrackState::_stop();
    const bbCfg* row = m_track->getBombCfg();
    if (row == nullptr) return;
    engine::Node* owner = getOwner();
    engine::Node* parent = getOwnerParent();
    switch (row->type) {
    case BT_LINE:
        if (owner != nullptr) owner->removeChildByTag(getSerial());
        break;
    case BT_AREA:
    case BT_FULL_SCREEN:
        if (parent != nullptr) parent->removeChildByTag(getSerial());
        break;
    case BT_SHIELD:
        if (owner != nullptr) owner->removeChildByTag(getSerial());
        if (auto* unit = dynamic_cast<DynamicSprite*>(owner)) unit->setInvincibleState(false);
        break;
    case BT_SCAN:
        if (ScanBomb* scan = getScanBomb()) scan->stop();
        // The scan is stopped first, then the state's share is dropped; a later getScanBomb
        // returns null.
        m_scan = nullptr;
        break;
    default:
        break;
    }
}

} // namespace Zephra
