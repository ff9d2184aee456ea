/*
 * Runs a gun's firing rhythm and supplies what the patterns share, leaving the volley itself to
 * the subclass's fire. createForType picks the pattern, and init has to succeed before update,
 * which reads the effect row without a check. From there update steps the burst and pause clock
 * and calls shoot, which calls fire when a volley is due. m_phaseTime measures the current burst
 * or pause, m_shotTime the time since the last volley.
 */
#include "Classes/BulletEmitter/BulletEmitter.h"

#include "Classes/BulletEmitter/BulletEmitters.h"
#include "Classes/BulletEmitter/Math.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/CreatureForVW/GameBullet.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/scene/Node.h"

namespace Zephra {

namespace {
enum Placement : int { PM_FAR = 1, PM_OWNER = 2 };

// Gives each emitter class a plain function with the same signature, so that kKinds can hold them
// as constant pointers.
template <typename T>
BulletEmitter* make()
{
    return new T();
}

struct Kind {
    int type;
    BulletEmitter* (*create)();
};

constexpr Kind kKinds[] = {
    {BET_FAN, &make<FanBulletEmitter>},
    {BET_LINE, &make<LineBulletEmitter>},
    {BET_GALAXY, &make<GalaxyBulletEmitter>},
};
} // namespace

BulletEmitter* BulletEmitter::createForType(int emitterType)
{
    for (const Kind& kind : kKinds) {
        if (kind.type == emitterType) return kind.create();
    }
    return nullptr;
}

bool BulletEmitter::init(const BulletEmitterParam& param)
{
    if (param.effectCfg == nullptr) {
        gameLog(LML_WARNING, "BulletEmitter::init: faild bulletEffectCfg is null");
        return false;
    }
    m_bulletCfg = TPLSingleton<CConfigureMgr>::getSingleton().getBulletCfg(param.effectCfg->bulletId);
    if (m_bulletCfg == nullptr) {
        gameLog(LML_WARNING, "BulletEmitter::init: no bullet %d", param.effectCfg->bulletId);
        return false;
    }
    // The copy keeps the pointer to the effect row, not the row itself, so the row must outlive
    // the emitter.
    m_param = param;
    // Starting with a full interval on the clock makes the first update fire at once.
    m_shotTime = param.effectCfg->interval;
    m_bulletPara.power = param.attack;
    m_bulletPara.bulletId = m_bulletCfg->id;
    m_bulletPara.tag = param.tag;
    m_bulletPara.zOrder = param.zOrder;
    m_bulletPara.mode = m_bulletCfg->placement;
    if (m_bulletCfg->placement == PM_OWNER) {
        m_bulletParent = param.owner;
        if (param.owner != nullptr) {
            const engine::Size& size = param.owner->getContentSize();
            // Moves the muzzle from the corner of the owner's own space to its middle: an 80 by 60
            // owner turns the offset (0, 10) into (40, 40).
            m_param.offset = m_param.offset + engine::Vec2{size.width / 2.f, size.height / 2.f};
        }
    } else {
        m_bulletParent = param.parent;
    }
    return true;
}

// The frame that ends a pause goes on to fire, while the frame that ends a burst returns without
// firing. Both switches set m_phaseTime to zero, so time beyond the limit is not carried into the
// next phase.
void BulletEmitter::update(float dt)
{
    const beCfg& row = *m_param.effectCfg;
    m_phaseTime += dt;
    if (!m_firing) {
        if (m_phaseTime < row.pauseTime) return;
        m_firing = true;
        m_phaseTime = 0.f;
        // Drops any backlog from the previous burst and makes the new one open with a volley.
        m_shotTime = row.interval;
    }
    if (row.burstTime > 0.f && m_phaseTime >= row.burstTime) {
        m_firing = false;
        m_phaseTime = 0.f;
        return;
    }
    m_shotTime += dt;
    shoot();
}

int BulletEmitter::getEmitterDirType() const
{
    return m_param.effectCfg != nullptr ? m_param.effectCfg->dirType : 0;
}

void BulletEmitter::shoot()
{
    if (MusicManager* music = shareMusicManager()) music->playMusic(kFireSound);
    if (m_shotTime >= m_param.effectCfg->interval) {
        fire();
        // Subtracting instead of zeroing keeps the remainder: with an interval of 0.1 and 0.13 on
        // the clock, 0.03 already counts towards the next volley.
        m_shotTime -= m_param.effectCfg->interval;
    }
}

void BulletEmitter::setDirection(const Vector2& direction)
{
    if (direction.isZeroLength()) return;
    m_direction = direction.normalisedCopy();
}

Vector2 BulletEmitter::volleyOrigin(bool ownSpaceInMode2) const
{
    engine::Node* owner = m_param.owner;
    if (owner == nullptr) return {};
    if (ownSpaceInMode2 && m_bulletCfg->placement == PM_OWNER) return {};
    engine::Node* parent = owner->getParent();
    // The owner's position is in its parent's space, so the parent does the conversion; without a
    // parent the position is used as it is.
    return parent != nullptr ? Vector2(parent->convertToWorldSpace(owner->getPosition())) : Vector2(owner->getPosition());
}

Vector2 BulletEmitter::muzzle(const Vector2& origin) const
{
    const float rotation = m_param.owner != nullptr ? m_param.owner->getRotation() : 0.f;
    // randomDeviant turns counter-clockwise, so the minus makes a positive rotation turn
    // clockwise: an offset of (0, 10) at rotation 90 becomes (10, 0).
    return origin + Vector2(m_param.offset).randomDeviant(-Math::DegreesToRadians(rotation));
}

float BulletEmitter::range() const
{
    const float height = CreatureManager::shareCreatureManager()->getScreenRect().size.height;
    const float far = m_bulletCfg->placement == PM_FAR ? height + 500.f : height;
    // The casts cut the range to whole points: a height of 960.5 in mode 1 gives 1460.
    return static_cast<float>(static_cast<int>(far));
}

// The direction must have length 1, or the target would lie nearer or farther than flight. The
// bullet's scale is the owner's times its own resource scale, so a scaled owner fires scaled
// bullets.
GameBullet* BulletEmitter::spawnBullet(const Vector2& from, const Vector2& direction, float flight)
{
    if (m_bulletParent == nullptr) return nullptr;
    GameBullet* bullet = CreatureManager::shareCreatureManager()->createBullet(m_bulletParent, from, m_bulletPara);
    if (bullet == nullptr) return nullptr;
    bullet->setTargetPos(from + direction * flight);
    bullet->setDirection(direction);
    const float scaleX = m_param.owner != nullptr ? m_param.owner->getScaleX() : 1.f;
    const float scaleY = m_param.owner != nullptr ? m_param.owner->getScaleY() : 1.f;
    bullet->setScaleX(scaleX * bullet->getResScaleX());
    bullet->setScaleY(scaleY * bullet->getResScaleY());
    return bullet;
}

// The integer division pairs up neighbouring indices, and the parity of the index picks the side.
// A count of 3 with step 10 gives 0, 10, -10; a count of 4 gives 5, -5, 15, -15.
float BulletEmitter::patternOffset(int index, int count, float step)
{
    if (count % 2 == 1) {
        if (index == 0) return 0.f;
        const float magnitude = static_cast<float>((index + 1) / 2) * step;
        return index % 2 == 1 ? magnitude : -magnitude;
    }
    const float magnitude = step / 2.f + static_cast<float>(index / 2) * step;
    return index % 2 == 0 ? magnitude : -magnitude;
}

} // namespace Zephra
