/*
 * Flies one bullet from launch to burst and hands it to the pool afterwards. setTargetPos fixes
 * start, end and duration, and update works out position and picture from the time passed. A
 * contact arrives in setCollisionPoint, which shows the burst and deactivates the bullet; leaving
 * the stage files it in the pool through uninitialized. For the next shot initialized rewinds the
 * animation, while setPower and setTargetPos supply new numbers.
 */
#include "Classes/CreatureForVW/GameBullet.h"

#include <algorithm>
#include <cmath>

#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/render/SpriteFrameCache.h"

namespace Zephra {

GameBullet* GameBullet::create(int attack, int bulletId)
{
    return engine::createAutoreleased<GameBullet>(attack, bulletId);
}

bool GameBullet::init(int attack, int bulletId)
{
    if (!CollisionSprite::init()) return false;
    m_cfg = TPLSingleton<CConfigureMgr>::getSingleton().getBulletCfg(bulletId);
    if (m_cfg == nullptr) return false;
    m_bulletId = m_cfg->id;
    // Must follow the row lookup, because setPower takes its percentage from the row.
    setPower(attack);
    setBlendFunc(engine::BlendFunc::additive());
    setScaleX(m_cfg->scaleX);
    setScaleY(m_cfg->scaleY);
    const std::string first = m_cfg->frames.empty() ? std::string() : m_cfg->frames.front();
    gameLog(LML_DEBUG, "%d,%s,%s", m_cfg->id, first.c_str(), m_cfg->extraText.c_str());
    if (!setPictureFromFileOrFrame(first)) return false;
    if (m_cfg->frames.size() >= 2) {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
        for (const std::string& name : m_cfg->frames) {
            // Names missing from the cache are left out and the animation runs on the rest. With
            // fewer than two left the list is cleared and the first picture stands still.
            if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) m_frames.emplace_back(frame);
        }
        if (m_frames.size() < 2) m_frames.clear();
    }
    m_shapeName = m_cfg->bodyShape;
    return true;
}

void GameBullet::setPower(int attack)
{
    // The fraction is dropped: attack 15 at 50 percent gives 7.
    m_power = m_cfg != nullptr ? attack * m_cfg->damagePercent / 100 : attack;
}

void GameBullet::setTargetPos(const engine::Vec2& target)
{
    // The flight starts from the current position, so the bullet must be placed before this call.
    m_from = getPosition();
    m_to = target;
    m_duration = 1.f;
    if (m_cfg != nullptr && m_cfg->speed >= 1) {
        const float distance = (m_to - m_from).length();
        // A distance of 600 at speed 300 takes 2 s.
        m_duration = distance / std::max(static_cast<float>(m_cfg->speed), 1.1920929e-7f);
    }
    m_flightTime = 0.f;
    m_flying = true;
}

bool GameBullet::collision(CollisionSprite* other)
{
    return isActive() && other != nullptr;
}

void GameBullet::destroyWithExplode()
{
    removeFromParent();
}

void GameBullet::getCollisionFilter(b2Filter& filter)
{
    // The tag decides the side, so it must be set before the filter is asked for.
    if (getTag() == CreatureManager::kTagPlaneBullet) {
        filter.categoryBits = 3;
        filter.maskBits = 1;
        filter.groupIndex = 1;
    } else if (getTag() == CreatureManager::kTagMonsterBullet) {
        filter.categoryBits = 3;
        filter.maskBits = 2;
        filter.groupIndex = 2;
    }
}

void GameBullet::showBurst(const engine::Vec2& worldPoint)
{
    GameLayer* layer = CreatureManager::shareCreatureManager()->getCurrentGameLayer();
    engine::Node* batch = layer != nullptr ? layer->getChildByTag(CreatureManager::kTagHitEffectBatch) : nullptr;
    if (batch == nullptr) {
        // Shared by all bullets, so a missing batch does not fill the log with one line per hit.
        static bool s_warned = false;
        if (!s_warned) gameLog(LML_WARNING, "BulletExplodeBatchBode must be not null");
        s_warned = true;
        return;
    }
    GameEffectManager::shareGameEffectManager()->createBulletExplode(batch, batch->convertToNodeSpace(worldPoint));
}

void GameBullet::setCollisionPoint(const engine::Vec2& point, bool otherTookIt)
{
    // The first contact taken deactivates the bullet, so touching two units in one physics step
    // gives a single burst.
    if (!otherTookIt || !isActive()) return;
    showBurst(point);
    deActive();
}

void GameBullet::initialized()
{
    CollisionSprite::initialized();
    m_animationTime = 0.f;
    m_frame = 0;
    if (!m_frames.empty()) setSpriteFrame(m_frames.front().get());
}

void GameBullet::uninitialized()
{
    // Ends the flight, so a pooled bullet stays put until it is given a new target.
    m_flying = false;
    // The id is 0 until init has found a row; such a bullet has no pool key.
    if (m_bulletId != 0) CreaturePoolManager::shareCreaturePoolManager()->addBullet(m_bulletId, this);
    CollisionSprite::uninitialized();
}

void GameBullet::advanceFlight(float dt)
{
    if (!m_flying) return;
    m_flightTime += dt;
    // The share of the way is capped at 1, so a long last frame lands exactly on the target. A
    // zero duration, a launch at the target itself, counts as arrived.
    const float t = m_duration > 0.f ? std::min(1.f, m_flightTime / m_duration) : 1.f;
    setPosition(m_from + (m_to - m_from) * t);
    if (t >= 1.f) m_flying = false;
}

void GameBullet::advanceAnimation(float dt)
{
    if (m_cfg != nullptr && m_cfg->spin > 0) setRotation(getRotation() + static_cast<float>(m_cfg->spin) * dt);
    if (m_frames.size() < 2) return;
    m_animationTime += dt;
    // After 0.5 s the count is 12; with five frames 12 % 5 shows index 2.
    const auto frame = static_cast<std::size_t>(m_animationTime * kFramesPerSecond) % m_frames.size();
    if (frame != m_frame) {
        m_frame = frame;
        setSpriteFrame(m_frames[frame].get());
    }
}

void GameBullet::update(float dt)
{
    // Position and picture advance first, so the base class update sees this frame's values.
    advanceFlight(dt);
    advanceAnimation(dt);
    CollisionSprite::update(dt);
}

} // namespace Zephra
