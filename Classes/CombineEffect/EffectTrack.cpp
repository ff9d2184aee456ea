/*
 * Resolves an effect row once per track and shows it as an engine node for each running state.
 * init caches the row and the animation parameters; _play builds, places and tags the node; _stop
 * finds it again by that tag, so no node pointer is kept in the state. Both have to choose the
 * same parent node, which depends on the row's type.
 */
#include "Classes/CombineEffect/EffectTrack.h"

#include <set>

#include "Classes/CombineEffect/TrackRows.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Action.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

namespace Zephra {

namespace {
enum EffectType : int { ET_PICTURE = 1, ET_ANIMATION = 2, ET_PARTICLE = 3, ET_STREAK = 4 };

// Logs the line once per effect row: effects play every few frames.
void warnOncePerRow(int rowId, const char* what)
{
    // Keyed by row id alone and kept for the whole run, so a second, different message about the
    // same row is not logged.
    static std::set<int> s_warned;
    if (s_warned.insert(rowId).second) gameLog(LML_WARNING, "EffectTrack: effect %d %s", rowId, what);
}

// Returns a node that is not yet placed or attached, or null when there is nothing to show, in
// which case _play adds nothing.
engine::Node* makeEffectNode(const EffectCfg& row, const AnimaionPara& para)
{
    switch (row.type) {
    case ET_PICTURE:
        return engine::Sprite::createWithFileOrFrame(row.resource);
    case ET_ANIMATION: {
        engine::ActionInterval* animation =
            CreatureManager::shareCreatureManager()->createActionByPlist(row.resource, para);
        // Checked before the sprite is made, so a row without frames does not leave an empty
        // sprite on the owner.
        if (animation == nullptr) {
            warnOncePerRow(row.id, "has no animation frames");
            return nullptr;
        }
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->runAction(animation);
        return sprite;
    }
    case ET_PARTICLE:
        return engine::ParticleSystem::create(row.resource);
    case ET_STREAK:
        return engine::MotionStreak::create(1.f, 1.f, row.width, engine::Color3B{255, 255, 0}, row.resource);
    default:
        warnOncePerRow(row.id, "has a type outside 1-4 and shows nothing");
        return nullptr;
    }
}
} // namespace

bool EffectTrack::init(const TrackInfo& info)
{
    // Runs before the lookup so that delay and length are set even when the row is missing, since
    // the track is kept in that case too.
    Track::init(info);
    m_cfg = findRow([&] { return trackConfig().getEffectCfg(info.resourceId); });
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "EffectTrack::init: can not find the effect cfg %d", info.resourceId);
        return false;
    }
    m_para.name = m_cfg->resource;
    m_para.repeatCount = m_cfg->repeat;
    m_para.speed = m_cfg->speed;
    // Corrects only the copy in m_para; the row keeps its value. A speed of 0 or -2 becomes 1,
    // while 0.5 stays as it is.
    if (m_cfg->type == ET_ANIMATION && m_para.speed <= 0.f) {
        gameLog(LML_WARNING, "EffectTrack::init: effect %d has speed %g, played at 1.0", m_cfg->id,
                static_cast<double>(m_cfg->speed));
        m_para.speed = 1.f;
    }
    return true;
}

TrackState* EffectTrack::createTrackState(CombineEffectState* parent)
{
    return new EffectTrackState(parent, this);
}

void EffectTrackState::_play()
{
    TrackState::_play();
    engine::Node* owner = getOwner();
    const EffectCfg* row = m_track->getEffectCfg();
    // The row is null when init failed, because such a track still gets states; they run their
    // time and show nothing.
    if (owner == nullptr || row == nullptr) return;
    engine::Node* target = owner;
    if (row->type == ET_STREAK) {
        target = getOwnerParent();
        if (target == nullptr) return;
    }
    engine::Node* node = makeEffectNode(*row, m_track->getPara());
    if (node == nullptr) return;
    const engine::Size& size = owner->getContentSize();
    // For an owner of 100 by 60 and an offset of (0, -10) this gives (50, 20) in the owner's
    // space. A streak hangs on the parent instead, so with the owner at (200, 300) it starts at
    // (250, 320).
    engine::Vec2 position = engine::Vec2{size.width / 2.f, size.height / 2.f} + row->offset;
    if (row->type == ET_STREAK) position = position + owner->getPosition();
    node->setScale(row->scale);
    node->setPosition(position);
    target->addChild(node, EffectTrack::kZOrder, getSerial());
    if (row->type == ET_STREAK) owner->setUserObject(node);
}

void EffectTrackState::_stop()
{
    TrackState::_stop();
    engine::Node* owner = getOwner();
    const EffectCfg* row = m_track->getEffectCfg();
    if (owner == nullptr || row == nullptr) return;
    // Has to match the parent chosen in _play, or the node would be searched for in the wrong
    // place and stay on screen.
    engine::Node* target = row->type == ET_STREAK ? getOwnerParent() : owner;
    if (target != nullptr) target->removeChildByTag(getSerial());
}

} // namespace Zephra
