/*
 * Hands animation, skill and equipment calls to a helper object and ties its life to the unit's
 * time on the stage. The helper appears at the first forwarded call, is updated after the unit
 * itself, and is emptied and freed before the body goes. Explosion and shape change are handled
 * here directly, with the unit's hit points deciding when a contact deactivates it.
 */
#include "Classes/CreatureForVW/DynamicSprite.h"

#include "Classes/CombineEffect/GameEffectManager.h"
#include "Classes/CreatureForVW/DynamicSpriteHelp.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Progress/MusicManager.h"

namespace Zephra {

namespace {
constexpr int kExplodeSound = 8;
}

DynamicSprite::DynamicSprite(int collisionSpriteType) : CollisionSprite(collisionSpriteType)
{
}

DynamicSprite::~DynamicSprite()
{
    delete m_help;
}

void DynamicSprite::hurt(int /*damage*/)
{
}

void DynamicSprite::loadEquip(int equipId, EquipType type)
{
    getDynamicSpriteHelp()->loadEquip(equipId, type);
}

void DynamicSprite::unloadEquip(EquipType type)
{
    getDynamicSpriteHelp()->unloadEquip(type);
}

void DynamicSprite::unloadAllEquip()
{
    getDynamicSpriteHelp()->unloadAllEquip();
}

void DynamicSprite::playAnimation(const AnimaionPara& para)
{
    getDynamicSpriteHelp()->playAnimation(para);
}

void DynamicSprite::stopAnimation(const std::string& name)
{
    getDynamicSpriteHelp()->stopAnimation(name);
}

void DynamicSprite::playSkill(int skillId)
{
    getDynamicSpriteHelp()->playSkill(skillId);
}

bool DynamicSprite::isSkillPlaying(int skillId)
{
    return getDynamicSpriteHelp()->isSkillPlaying(skillId);
}

void DynamicSprite::stopSkill(int skillId)
{
    getDynamicSpriteHelp()->stopSkill(skillId);
}

void DynamicSprite::startFire(int /*emitterKey*/, const beCfg* /*row*/)
{
}

void DynamicSprite::stopFire(int /*emitterKey*/)
{
}

DynamicSpriteHelp* DynamicSprite::getDynamicSpriteHelp()
{
    // Queries such as isSkillPlaying come through here too and create the helper; code that must
    // not do so uses peekDynamicSpriteHelp().
    if (m_help == nullptr) m_help = new DynamicSpriteHelp(this);
    return m_help;
}

int DynamicSprite::getHpPercent()
{
    return 100;
}

void DynamicSprite::BornEffectEnd()
{
    m_invincible = false;
}

void DynamicSprite::loadMainGunBullet(int bulletId)
{
    getDynamicSpriteHelp()->setMainGunBullet(bulletId);
}

void DynamicSprite::Explode(int explodeId)
{
    if (MusicManager* music = shareMusicManager()) music->playMusic(kExplodeSound);
    if (engine::Node* layer = CreatureManager::shareCreatureManager()->getCurrentGameLayer()) {
        // The effect is attached to the layer, not to this unit, so it outlives the removal below.
        // That removal comes last because it may release the unit.
        GameEffectManager::shareGameEffectManager()->explodeEffect(layer, getWorldPosition(), explodeId);
    }
    removeFromParentAndCleanup(true);
}

void DynamicSprite::recreateB2Body(const std::string& shapeName)
{
    if (m_body == nullptr || shapeName.empty() || shapeName == m_shapeName) return;
    // The old body must go first, as createB2Body does nothing while one exists. A name the shape
    // cache lacks leaves the unit without a body.
    destroyB2Body();
    m_shapeName = shapeName;
    createB2Body();
}

const AnimationInfo* DynamicSprite::getAnimationInfo(const std::string& name) const
{
    if (m_skeleton == nullptr) return nullptr;
    auto it = m_skeleton->animations.find(name);
    return it == m_skeleton->animations.end() ? nullptr : &it->second;
}

void DynamicSprite::setCollisionPoint(const engine::Vec2& /*point*/, bool otherTookIt)
{
    if (m_hp <= 0 && otherTookIt) deActive();
}

void DynamicSprite::uninitialized()
{
    if (m_help != nullptr) {
        // Skills and equipment are wound down while the helper still exists. The pointer is then
        // cleared, so the destructor's delete does nothing and a later call builds a fresh helper.
        m_help->stopAllSkill();
        m_help->unloadAllEquip();
        m_help->setMainGunBullet(-1);
        delete m_help;
        m_help = nullptr;
    }
    CollisionSprite::uninitialized();
}

void DynamicSprite::update(float dt)
{
    CollisionSprite::update(dt);
    if (m_help != nullptr) m_help->update(dt);
}

} // namespace Zephra
