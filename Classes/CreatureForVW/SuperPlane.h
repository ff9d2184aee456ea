#pragma once
// SuperPlane: the plane the player flies (collision type 0; filter category
// 1, mask 1, group 1). Exactly one per battle, created by the creature
// manager (tag 5000, z-order -32); preview planes for the equipment screens
// come from create(planeId) through GamePlaneWrapper.
//
// Numbers
// - Hit points live in the DynamicSprite hp and are mirrored into hero
//   property Hp after every change; the maximum is hero MaxHp, the attack
//   (getPower, and the attack of its guns) hero Attack.
// - Guns are skills (Skill.csv): the body skill of the plane id, the main
//   gun skill from the equipment manager (or the help object's main gun
//   bullet when above 0). A running super bullet plays main gun + 20000.
//   Bullet-effect tracks of those skills call startFire/stopFire, which own
//   one emitter per key; emitters are updated by the plane every frame.
//
// Timers (all on the plane, cancelled when it leaves the stage)
// - "start_invincible": the 6 s start-of-battle invincibility (battle plane only).
// - "hurt_invincible": 0.5 s invincibility after each hit.
// - "fire_sound": the gun's sound every 0.5 s while at least one emitter
//   fires; cancelled when the last emitter stops.
// - "stutter": the one long frame after a free-bomb drop; the director's
//   frame interval is set to 0.2 s for one frame and then back to the
//   interval that was in force before.
//
// Events: observes "event_fire_bomb" (CBombEvent) while on stage; posts
// "HeroHurt" on every hit taken and "event_stop_supper_bullet"
// (CSupperBulletEvent) when a super bullet ends.
//
// Super bullets come only from drops (drop type 4); firing never spends the
// hero's SupperBullet stock.
#include <map>
#include <memory>

#include "Classes/CreatureForVW/DynamicSprite.h"
#include "engine/base/RefVector.h"

namespace Zephra {

class BulletEmitter;
class MissileEmitter;
class CHero;
class DropSprite;
struct eqCfg;
struct beCfg;

class SuperPlane : public DynamicSprite {
public:
    static constexpr int kTag = 5000;
    static constexpr int kZOrder = -32;
    static constexpr int kInvincibleTag = 5015;       // start-invincibility picture
    static constexpr int kFirePowerTag = 101;         // preview fire-power animation
    static constexpr int kSuperBulletTag = 102;       // super-bullet picture
    static constexpr int kSuperGunOffset = 20000;
    static constexpr float kStartInvincibleTime = 6.0f;
    static constexpr float kHurtInvincibleTime = 0.5f;
    static constexpr float kFireSoundInterval = 0.5f;
    static constexpr int kSkillBomb = 30000;
    static constexpr int kSkillFreeBomb = 30001;
    static constexpr int kSkillBlackHole = 30003;

    // The battle plane: hero hp, attachments, start invincibility. Null on failure.
    static SuperPlane* create();
    // A preview plane: init(planeId) only.
    static SuperPlane* create(int planeId);

    SuperPlane();
    ~SuperPlane() override;

    bool init() override;
    bool init(int planeId);

    // ---- unit overrides ----
    bool collision(CollisionSprite* other) override;
    int getPower() override;
    void destroyWithExplode() override;
    void getCollisionFilter(b2Filter& filter) override;
    void initialized() override;
    void uninitialized() override;
    bool checkSpriteValid(const engine::Rect& rect) override;
    void startFire(int emitterKey, const beCfg* row) override;
    void stopFire(int emitterKey) override;
    int getHpPercent() override;
    void update(float dt) override;

    CHero* getEntity() const { return m_entity; }
    int getPlaneId() const { return m_planeId; }
    const eqCfg* getPlaneCfg() const { return m_planeCfg; }

    // Pays the reward of a collected drop (by the item row's type).
    void handleDropReward(DropSprite* drop);
    // Ends a running super bullet; restore brings the normal main gun back.
    void stopSupperBullet(bool restore);
    void startFireMissile(int viceBulletId);
    void stopFireMissile();
    void hurtEffect(engine::Node* node, float time, const engine::Color3B& colour);

    // ---- state, for the HUD and tests ----
    int getMainGunSkill() const { return m_mainGunSkill; }
    int getSupperBulletKind() const { return m_supperBulletKind; }
    float getSupperBulletTimeLeft() const { return m_supperBulletTime; }
    int getMissileId() const { return m_missileId; }
    std::size_t getEmitterCount() const { return m_emitters.size(); }
    bool hasMissileEmitter() const { return m_missileEmitter != nullptr; }
    bool isFireSoundRunning() const;
    // The plane body skill for a plane id (14 → 15001, 6 → 15000, 10 → 15002, else 15003).
    static int bodySkillFor(int planeId);

    // Handles one "event_fire_bomb" payload kind.
    void fireBomb(int kind);

protected:
    using DynamicSprite::init;

private:
    void startSupperBullet();
    void startStutter();
    void onStutterTick();
    void playMainGun();
    int currentMainGunSkill() const;
    void endInvincibility();

    int m_planeId = 0;
    const eqCfg* m_planeCfg = nullptr;
    CHero* m_entity = nullptr;
    std::map<int, std::unique_ptr<BulletEmitter>> m_emitters;   // by the key of the track that fires
    std::unique_ptr<MissileEmitter> m_missileEmitter;
    int m_mainGunSkill = -1;
    int m_missileId = -1;
    int m_supperBulletKind = 0;
    float m_supperBulletTime = 0.f;
    int m_fireSound = -1;
    int m_stutterCounter = 0;
    double m_intervalBeforeStutter = 0.0;
    bool m_battlePlane = false;
    engine::RefVector<DropSprite> m_pendingDrops;   // collected in a contact, paid next update
};

} // namespace Zephra
