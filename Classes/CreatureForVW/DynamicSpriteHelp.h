#pragma once
// DynamicSpriteHelp: the animations, skills and equipment of one
// DynamicSprite (its owner, not owned).
//
// - Animations run on the owner with action tag 1; playing the current one
//   again restarts nothing. An animation whose entry names a body shape
//   rebuilds the owner's body. EquipSprite children follow the owner's
//   animation.
// - Skills are combined effects run on the owner's behalf, one running state
//   per skill id (owned by the state manager; recorded here). Restarting a
//   skill stops and destroys its previous run first. Each frame, states that
//   can close are stopped and destroyed; the others are updated.
// - Equipment: one entry per EquipType; type 6 keeps only its table row, the
//   others an EquipSprite child of the owner.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/Config/EquipLoader.h"
#include "Classes/Scene/GameLayer/CreaturePara.h"
#include "engine/base/Color.h"

namespace Zephra {

class CombineEffectState;
class DynamicSprite;
class EquipSprite;

struct EquipInfo {
    EquipSprite* sprite = nullptr;   // child of the owner; null for type 6
    const eqCfg* cfg = nullptr;      // the equipment row
};

class DynamicSpriteHelp {
public:
    static constexpr int kAnimationActionTag = 1;

    explicit DynamicSpriteHelp(DynamicSprite* owner);
    ~DynamicSpriteHelp();
    DynamicSpriteHelp(const DynamicSpriteHelp&) = delete;
    DynamicSpriteHelp& operator=(const DynamicSpriteHelp&) = delete;

    void playAnimation(const AnimaionPara& para);
    void stopAnimation(const std::string& name);
    const std::string& getCurrentAnimation() const { return m_currentAnimation; }

    void playSkill(int skillId);
    bool isSkillPlaying(int skillId) const;
    void stopSkill(int skillId);
    void stopAllSkill();
    // The running state of a skill, or null.
    CombineEffectState* getSkillState(int skillId) const;

    void loadEquip(int equipId, EquipType type);
    void unloadEquip(EquipType type);
    void unloadAllEquip();
    const EquipInfo* getEquipPart(EquipType type) const;

    // The coloured hurt flash on the owner, then the plain one (0.5) on every
    // equipment sprite.
    void hurtEffect(float time, const engine::Color3B& colour);

    void setMainGunBullet(int bulletId) { m_mainGunBullet = bulletId; }
    int getMainGunBullet() const { return m_mainGunBullet; }

    // Per frame, after the owner's update.
    void update(float dt);

    DynamicSprite* getOwner() const { return m_owner; }

private:
    void forEachEquipChild(const std::function<void(EquipSprite*)>& fn);

    DynamicSprite* m_owner;
    std::map<int, CombineEffectState*> m_skills;
    std::vector<int> m_skillWalk;   // reused each frame: no allocation once warm
    std::map<int, EquipInfo> m_equips;   // by EquipType
    std::string m_currentAnimation;
    int m_mainGunBullet = -1;
};

} // namespace Zephra
