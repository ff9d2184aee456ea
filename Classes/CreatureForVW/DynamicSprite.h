#pragma once
// DynamicSprite: a collision unit with hit points, animations, skills and
// attached equipment (the player's plane, monsters, bosses, tankers,
// missiles).
//
// Animations, skills and equipment live in the companion DynamicSpriteHelp
// (created on first use, freed in uninitialized()); the virtuals here forward
// to it so that subclasses may override them.
//
// Contacts: a unit whose hp is 0 or less deactivates itself when the other
// side took the contact (setCollisionPoint); the removal pass then removes it
// with its explosion. While invincible, subclasses ignore hurts.
//
// Leaving the stage stops every skill, unloads all equipment, resets the main
// gun bullet and frees the help object.
#include <string>

#include "Classes/Config/BulletEffectLoader.h"
#include "Classes/Config/EquipLoader.h"
#include "Classes/Config/SkeletonLoader.h"
#include "Classes/CreatureForVW/CollisionSprite.h"
#include "Classes/Scene/GameLayer/CreaturePara.h"

namespace Zephra {

class DynamicSpriteHelp;

class DynamicSprite : public CollisionSprite {
public:
    explicit DynamicSprite(int collisionSpriteType = CST_DEFAULT);
    ~DynamicSprite() override;

    virtual void hurt(int damage);
    virtual void loadEquip(int equipId, EquipType type);
    virtual void unloadEquip(EquipType type);
    virtual void unloadAllEquip();
    virtual void playAnimation(const AnimaionPara& para);
    virtual void stopAnimation(const std::string& name);
    virtual void playSkill(int skillId);
    virtual bool isSkillPlaying(int skillId);
    virtual void stopSkill(int skillId);
    // A gun of a bullet-effect row starts / stops under `emitterKey` (the
    // serial of the track state that runs it). Nothing here: the plane and monsters fire.
    virtual void startFire(int emitterKey, const beCfg* row);
    virtual void stopFire(int emitterKey);
    virtual DynamicSpriteHelp* getDynamicSpriteHelp();
    virtual int getHpPercent();
    // A birth effect ended: the unit stops being invincible.
    virtual void BornEffectEnd();
    virtual void loadMainGunBullet(int bulletId);

    // Sound 8, the explosion of that id at the unit's world position on the
    // current battle layer, and removal of the unit.
    void Explode(int explodeId);
    // Only with a body: a new non-empty shape name rebuilds it.
    void recreateB2Body(const std::string& shapeName);
    void setInvincibleState(bool invincible) { m_invincible = invincible; }
    bool getInvincibleState() const { return m_invincible; }
    // Null without a skeleton or without that animation.
    const AnimationInfo* getAnimationInfo(const std::string& name) const;
    void setAnimationInfo(const SkeletonInfo* skeleton) { m_skeleton = skeleton; }
    // The help object if it exists (never creates it).
    DynamicSpriteHelp* peekDynamicSpriteHelp() const { return m_help; }

    int getHp() const { return m_hp; }
    void setHp(int hp) { m_hp = hp; }

    void setCollisionPoint(const engine::Vec2& point, bool otherTookIt) override;
    void uninitialized() override;
    void update(float dt) override;

protected:
    int m_hp = 1;
    const SkeletonInfo* m_skeleton = nullptr;   // from the configuration manager
    DynamicSpriteHelp* m_help = nullptr;        // owned
    bool m_invincible = false;
};

} // namespace Zephra
