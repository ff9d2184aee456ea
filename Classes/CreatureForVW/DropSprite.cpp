/*
 * Runs a dropped item from its burst to its pickup. Entering the stage starts a short burst move,
 * whose end calls startMove to begin the motion chosen by the item's row. Meanwhile update watches
 * the distance to the plane, and once the item is caught it cancels the tagged move action and
 * steers the item itself. Contact or the end of a fall only deactivates the item, leaving its
 * removal to the container. The static helpers for rolling drops and for the magnet step keep no
 * state of their own.
 */
#include "Classes/CreatureForVW/DropSprite.h"

#include <algorithm>
#include <cmath>

#include "Classes/BulletEmitter/Math.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/SuperPlane.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Ripple.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteFrameCache.h"

namespace Zephra {

namespace {

constexpr int kMoveRide = 1;
constexpr int kMoveWander = 2;
constexpr int kMoveFall = 3;
constexpr int kGold = 1;
constexpr float kGoldFrameDelay = 1.f / 24.f;
constexpr float kItemFrameDelay = 0.20833334f;
constexpr float kWanderBottom = 82.f;
constexpr int kBurstTries = 10;

// A move from `from` to `to` at `speed` points/s (null when it would never end).
engine::FiniteTimeAction* moveAtSpeed(const engine::Vec2& from, const engine::Vec2& to, float speed)
{
    if (speed <= 0.f) return nullptr;
    return engine::MoveTo::create(from.distance(to) / speed, to);
}

} // namespace

DropSprite* DropSprite::create(int itemId)
{
    return engine::createAutoreleased<DropSprite>(itemId);
}

DropSprite::DropSprite() : CollisionSprite(CST_DROP) {}

std::vector<int> DropSprite::rollDrop(const DropInfo& drop)
{
    std::vector<int> items;
    for (const ItemInfo& item : drop.items) {
        const int roll = static_cast<int>(engine::random01() * 10000.f);
        // The comparison lets equality through: a probability of 2500 accepts rolls 0 to 2500, and
        // a probability of 0 still accepts a roll of 0.
        if (roll > item.probability) continue;
        const int low = std::min(item.countA, item.countB);
        const int high = std::max(item.countA, item.countB);
        if (high <= 0) continue;
        int n = low;
        if (high > low) {
            // The upper bound is left out: bounds 2 and 5 give 2, 3 or 4. The min below keeps that
            // true if float rounding lands the sum on 5.
            n = static_cast<int>(static_cast<float>(low) + engine::random01() * static_cast<float>(high - low));
            n = std::min(n, high - 1);
        }
        // A negative n, possible when the lower bound is negative, simply adds nothing.
        for (int i = 0; i < n; ++i) items.push_back(item.itemId);
    }
    return items;
}

engine::Vec2 DropSprite::magnetStep(const engine::Vec2& from, const engine::Vec2& target, float speed, float accel,
                                    float dt)
{
    const float distance = from.distance(target);
    // Distance covered under constant acceleration: speed 100, acceleration 200 and dt 0.1 give 10
    // + 1 = 11 points, so a target 44 points away is approached by a quarter of the gap.
    const float step = speed * dt + accel * 0.5f * dt * dt;
    // Also keeps the division below from meeting a zero distance.
    if (step >= distance || distance <= 0.f) return target;
    return from + (target - from) * (step / distance);
}

bool DropSprite::init(int itemId)
{
    if (!UnitSprite::init()) return false;
    // A lookup that throws is treated like a missing row, so a bad item id ends in a logged
    // failure and a false return instead of an exception.
    try {
        m_cfg = TPLSingleton<CConfigureMgr>::getSingleton().getDropItemCfg(itemId);
    } catch (const std::exception&) {
        m_cfg = nullptr;
    }
    if (m_cfg == nullptr || m_cfg->frames.empty()) {
        gameLog(LML_WARNING, "DropSprite::init faild");
        return false;
    }
    if (!setPictureFromFileOrFrame(m_cfg->frames.front())) {
        gameLog(LML_WARNING, "DropSprite::init faild");
        return false;
    }
    // A single frame is already shown as the still picture and needs no looping action.
    if (m_cfg->frames.size() >= 2) {
        const float delay = m_cfg->type == kGold ? kGoldFrameDelay : kItemFrameDelay;
        if (engine::Animation* animation = engine::Animation::createWithFrameNames(m_cfg->frames, delay)) {
            engine::Action* loop = engine::RepeatForever::create(engine::Animate::create(animation));
            loop->setTag(kAnimationTag);
            runAction(loop);
        }
    }
    setShapeName(m_cfg->bodyShape);
    return true;
}

bool DropSprite::collision(CollisionSprite* /*other*/)
{
    return true;
}

void DropSprite::destroyWithExplode()
{
    removeFromParentAndCleanup(true);
}

void DropSprite::getCollisionFilter(b2Filter& filter)
{
    // Box2D lets fixtures that share a positive group collide without consulting the masks;
    // against other groups, category and mask must match in both directions.
    filter.categoryBits = 3;
    filter.maskBits = 3;
    filter.groupIndex = 2;
}

void DropSprite::setCollisionPoint(const engine::Vec2& /*point*/, bool tookIt)
{
    // A touch the other side did not take leaves the item active, so it can still be collected
    // later.
    if (tookIt) deActive();
}

void DropSprite::initialized()
{
    CollisionSprite::initialized();
    const engine::Rect& screen = CreatureManager::shareCreatureManager()->getScreenRect();
    const engine::Vec2 from = getPosition();
    engine::Vec2 to;
    bool found = false;
    // Draws points around the start until one lies on the screen. The distance is cut to whole
    // points, 0 to 199 for draws below 1. If ten draws all miss, as can happen for a wreck well
    // off the screen, any point on the screen is taken.
    for (int i = 0; i < kBurstTries && !found; ++i) {
        const float angle = engine::random01() * Math::TWO_PI;
        const float distance = static_cast<float>(static_cast<int>(engine::random01() * kBurstRadius));
        to = engine::Vec2{from.x + std::cos(angle) * distance, from.y + std::sin(angle) * distance};
        found = screen.containsPoint(to);
    }
    if (!found) {
        to = engine::Vec2{screen.origin.x + engine::random01() * screen.size.width,
                          screen.origin.y + engine::random01() * screen.size.height};
    }
    auto next = engine::CallFuncN::create([this](engine::Node* node) { startMove(node); });
    engine::FiniteTimeAction* burst = moveAtSpeed(from, to, kBurstSpeed);
    engine::Action* action = burst != nullptr ? static_cast<engine::Action*>(engine::Sequence::create(burst, next))
                                              : static_cast<engine::Action*>(next);
    // The tag is how update finds and stops the move, so each motion started here or in startMove
    // has to carry it.
    action->setTag(kMoveTag);
    runAction(action);
}

void DropSprite::startMove(engine::Node* /*node*/)
{
    if (m_cfg == nullptr) return;
    const float speed = static_cast<float>(m_cfg->speed);
    engine::Action* action = nullptr;
    switch (m_cfg->moveType) {
    case kMoveRide:
        // Riding needs no action: the flag makes moveSprite apply the scene's shifts. Nothing
        // clears it, so a caught item goes on taking those shifts while it is being pulled.
        m_ridesScene = true;
        return;
    case kMoveWander: {
        const engine::Rect& screen = CreatureManager::shareCreatureManager()->getScreenRect();
        const engine::Vec2 to{engine::random01() * screen.size.width,
                              kWanderBottom + engine::random01() * (screen.size.height - kWanderBottom)};
        // Arrival calls startMove again, which picks the next point, so the wandering goes on
        // until the tagged action is stopped.
        if (engine::FiniteTimeAction* move = moveAtSpeed(getPosition(), to, speed)) {
            action = engine::Sequence::create(
                move, engine::CallFuncN::create([this](engine::Node* node) { startMove(node); }));
        }
        break;
    }
    case kMoveFall: {
        const engine::Vec2 to{getPositionX(), kFallY};
        // Duration follows from the distance: from y = 300 at speed 200 the fall covers 800 points
        // in 4 seconds.
        if (engine::FiniteTimeAction* move = moveAtSpeed(getPosition(), to, speed)) {
            action = engine::Sequence::create(
                move, engine::CallFuncN::create([this](engine::Node* node) { verticalMoveEnd(node); }));
        }
        break;
    }
    default:
        break;
    }
    if (action == nullptr) return;
    action->setTag(kMoveTag);
    runAction(action);
}

void DropSprite::verticalMoveEnd(engine::Node* /*node*/)
{
    deActive();
}

void DropSprite::moveSprite(const engine::Vec2& delta)
{
    if (m_ridesScene) setPosition(getPosition() + delta);
}

void DropSprite::update(float dt)
{
    // The body is synced in this call, before the pull below, so it takes up the pulled position
    // at the next update.
    CollisionSprite::update(dt);
    if (m_cfg == nullptr || m_cfg->magnet == 1) return;
    const Display& d = TPLSingleton<CConfigureMgr>::getSingleton().getDisplay();
    // A configured distance of 100 with a strengthen value of 0.25 gives a range of 125; fractions
    // are cut off.
    const int range = static_cast<int>(static_cast<float>(d.DropItemDistance) *
                                       (1.f + Strengthen::getSingleton().getStrengthenValue(4)));
    if (!m_loggedRange) {
        // The range only changes between battles: once per item is enough.
        gameLog(LML_DEBUG, "金币吸附范围＝%d", range);
        m_loggedRange = true;
    }
    SuperPlane* plane = CreatureManager::shareCreatureManager()->getMainRolePlane();
    if (plane == nullptr) return;
    const engine::Vec2 target = plane->getWorldPosition();
    const engine::Vec2 here = getWorldPosition();
    // A negative pull speed means not yet caught. Setting it to 0 marks the catch, and from then
    // on the range is not checked again.
    if (m_pullSpeed < 0.f && here.distance(target) <= static_cast<float>(range)) m_pullSpeed = 0.f;
    if (m_pullSpeed < 0.f) return;
    // Without this the running move would keep setting the position against the pull. Stopping an
    // unfinished burst also drops its callback, so startMove does not run.
    stopActionByTag(kMoveTag);
    const float accel = static_cast<float>(d.DropItemAccelerate);
    const engine::Vec2 next = magnetStep(here, target, m_pullSpeed, accel, dt);
    // The step is computed in world coordinates but added to the local position, which relies on
    // the parent being neither rotated nor scaled.
    setPosition(getPosition() + (next - here));
    // Raised after the step, because magnetStep already counted this frame's acceleration. With
    // 600 points/s² and dt 0.1 the steps are 3, 9 and 15 points.
    m_pullSpeed += accel * dt;
}

} // namespace Zephra
