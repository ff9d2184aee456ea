#pragma once
// BulletEmitter: the gun of a plane. Not a node: its owner (the player's
// plane or a monster) creates it through the creature manager, updates it
// every frame while it fires and deletes it in stopFire or when it leaves
// the stage. The pattern comes from the bullet row (Bullet.csv), the rhythm
// and the muzzle from the bullet-effect row (BullestEffect.csv).
//
// Rhythm (update): bursts of `burstTime` seconds of firing (0 or less: no
// pauses) separated by `pauseTime` seconds of rest; while firing, one volley
// every `interval` seconds, at most one per frame (a backlog carries over, it
// is never fired in bursts). The first volley leaves on the first update.
// Every shoot() call of the fan and line guns plays sound 4.
//
// A volley (fire) takes its bullets from the creature manager (the pool of
// the bullet id), so once the pool is warm a volley allocates nothing.
//
// Geometry: the origin is the owner's world position (placement mode 2,
// fan and line: (0, 0) in the owner's own space, the bullets being the
// owner's children); the muzzle is origin + offset turned with the owner;
// every bullet flies `range` points (screen height, + 500 in mode 1) along
// its direction.
//
// Owner and parent are not held: the owner deletes its emitters before it
// leaves, and the parent outlives the owner.
#include "Classes/BulletEmitter/Vector2.h"
#include "Classes/Config/BulletEffectLoader.h"
#include "Classes/Config/BulletLoader.h"
#include "Classes/Scene/GameLayer/CreaturePara.h"

namespace engine {
class Node;
}

namespace Zephra {

class GameBullet;

enum BulletEmitterType : int { BET_FAN = 1, BET_LINE = 2, BET_GALAXY = 3 };

struct BulletEmitterParam {
    const beCfg* effectCfg = nullptr;  // required: rhythm and muzzle
    int attack = 0;                    // the owner's attack (player) or power (monster)
    engine::Node* owner = nullptr;     // the firing node
    engine::Node* parent = nullptr;    // receives the bullets (placement modes other than 2)
    int tag = 0;                       // 5003 the player's bullets, 5004 monster bullets
    int zOrder = 0;                    // -40 the player's, -30 monster bullets
    engine::Vec2 offset;               // muzzle: the row's offset × the owner's scale
};

class BulletEmitter {
public:
    static constexpr int kFireSound = 4;

    // A new emitter of the bullet row's emitter type (not init-ed; the caller
    // owns it), or null for a type without a pattern.
    static BulletEmitter* createForType(int emitterType);

    BulletEmitter() = default;
    virtual ~BulletEmitter() = default;
    BulletEmitter(const BulletEmitter&) = delete;
    BulletEmitter& operator=(const BulletEmitter&) = delete;

    // False (logged) without a bullet-effect row; a bullet id without a row
    // raises the bullet table's lookup error.
    virtual bool init(const BulletEmitterParam& param);
    virtual void fire() = 0;
    virtual void update(float dt);
    virtual int getEmitterDirType() const;
    virtual void shoot();

    // Stored normalised; a zero vector keeps the current direction, so no
    // volley is ever aimed at its own muzzle.
    void setDirection(const Vector2& direction);
    const Vector2& getDirection() const { return m_direction; }
    const BulletEmitterParam& getEmitterParam() const { return m_param; }
    const btCfg* getBulletCfg() const { return m_bulletCfg; }
    const __BulletPara& getBulletPara() const { return m_bulletPara; }
    engine::Node* getBulletParent() const { return m_bulletParent; }
    bool isFiring() const { return m_firing; }

protected:
    // The volley's origin (see the header comment).
    Vector2 volleyOrigin(bool ownSpaceInMode2) const;
    // The muzzle for that origin: origin + offset, turned with the owner.
    Vector2 muzzle(const Vector2& origin) const;
    float range() const;
    // One bullet from `from` along `direction` (normalised); null when the
    // creature manager gave none.
    GameBullet* spawnBullet(const Vector2& from, const Vector2& direction, float range);

    // The shared offset pattern of fans and lines: 0, +s, -s, +2s, ... for an
    // odd count, +s/2, -s/2, +3s/2, ... for an even one.
    static float patternOffset(int index, int count, float step);

    BulletEmitterParam m_param;
    Vector2 m_direction{0.f, 1.f};
    const btCfg* m_bulletCfg = nullptr;
    __BulletPara m_bulletPara;
    float m_phaseTime = 0.f;
    float m_shotTime = 0.f;
    bool m_firing = true;
    engine::Node* m_bulletParent = nullptr;
};

} // namespace Zephra
