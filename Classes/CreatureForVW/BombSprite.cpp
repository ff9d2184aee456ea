/*
 * Runs a bomb's area from its configuration: init picks the look, body shape and scale, setPower
 * turns an attack value into a damage rate, and each update turns that rate into the power for the
 * current frame. The order matters, since setPower reads the configuration that a successful init
 * leaves behind. Until setPower and then update have run, the power is 0.
 */
#include "Classes/CreatureForVW/BombSprite.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Support/GameLog.h"
#include "Classes/Support/StringUtil.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

namespace Zephra {

BombSprite* BombSprite::create(int bombId)
{
    return engine::createAutoreleased<BombSprite>(bombId);
}

BombSprite::BombSprite() : CollisionSprite(CST_BOMB) {}

bool BombSprite::init(int bombId)
{
    if (!UnitSprite::init()) return false;
    try {
        // A lookup that raises is turned into null, so it shares the warning and the failed result
        // below with a null record.
        m_cfg = TPLSingleton<CConfigureMgr>::getSingleton().getBombCfg(bombId);
    } catch (const std::exception&) {
        m_cfg = nullptr;
    }
    if (m_cfg == nullptr) {
        gameLog(LML_WARNING, "BombSprite::init faild");
        return false;
    }
    const std::string& model = m_cfg->model;
    if (StringUtil::endsWith(model, "plist")) {
        if (m_cfg->display == 1) {
            AnimaionPara para;
            if (engine::ActionInterval* anim =
                    CreatureManager::shareCreatureManager()->createActionByPlist(model, para)) {
                anim->setTag(kAnimationTag);
                runAction(anim);
            }
            std::string base, ext, path;
            StringUtil::splitFullFilename(model, base, ext, path);
            // The sprite starts on the frame numbered 1: a base of "boom" gives "boom_1.png".
            setSpriteFrame(base + "_1.png");
        } else if (m_cfg->display == 2) {
            // If the particle system cannot be made, init still succeeds, and the bomb works
            // without a visible effect.
            if (engine::ParticleSystem* particles = engine::ParticleSystem::create(model)) {
                addChild(particles, kZOrder, kParticleTag);
            }
        }
    } else if (!setPictureFromFileOrFrame(model)) {
        gameLog(LML_WARNING, "BombSprite::init faild");
        return false;
    }
    setShapeName(m_cfg->bodyShape);
    setScale(CreatureManager::shareCreatureManager()->getBombScale());
    return true;
}

void BombSprite::setPower(int attack)
{
    // Multiplying before the integer division keeps the percentage: attack 150 at 55 % gives 82. A
    // strengthen value of 0.5 adds 75, for a rate of 157.
    const int base = attack * m_cfg->damagePercent / 100;
    const float bonus = static_cast<float>(attack) * Strengthen::getSingleton().getStrengthenValue(3);
    m_damageRate = static_cast<int>(static_cast<float>(base) + bonus);
}

bool BombSprite::collision(CollisionSprite* /*other*/)
{
    return true;
}

void BombSprite::destroyWithExplode()
{
    removeFromParentAndCleanup(true);
}

void BombSprite::getCollisionFilter(b2Filter& filter)
{
    filter.categoryBits = 4;
    // Mask 3 admits categories 1 and 2. In Box2D, two shapes sharing a positive group collide
    // whatever their masks say, so group 1 takes precedence over the mask.
    filter.maskBits = 3;
    filter.groupIndex = 1;
}

bool BombSprite::checkSpriteValid(const engine::Rect& /*rect*/)
{
    return true;
}

void BombSprite::update(float dt)
{
    CollisionSprite::update(dt);
    // The fraction is dropped: a rate of 320 over a 0.02 s frame gives 6, not 6.4.
    m_power = static_cast<int>(static_cast<float>(m_damageRate) * dt);
}

} // namespace Zephra
