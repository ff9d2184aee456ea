#pragma once
// GameMonster: an enemy plane (collision type 2; filter category 2, mask 2,
// group 2). A monster team creates it through the creature manager (tag
// 5002, z-order -80) and moves it with an action script; the monster turns,
// fires through the emitters its skills start, shows its small hit-point bar,
// reports its hit points to the HUD when its spawn point shows them, plays
// its birth effect, takes damage and on death pays score and a kill once.
//
// Spawn point properties read through its team (no team: none of them):
// Change (face the player's plane), Angle (fixed heading when > 0), Rotate,
// ShowHp (drives "event_boss_hp"), BornEffect (birth effect id), ShowHpsm
// (> 0: the small hp bar).
//
// Life
// - hurt(damage) does nothing while inactive or invincible: a dead monster
//   waiting for the removal pass never pays twice, whoever hurts it (bullets,
//   bombs, the full-screen bomb's notification).
// - Death (hp below 1): battle kills + 1, battle score and hero Score +=
//   column 13, hero KillCount + 1, "event_boss_hp" 0 when marked, deActive().
// - destroyWithExplode (the removal pass): drops, explosion (column 9), then
//   the death sound (column 14) — everything read before the unit is removed.
// - Leaving the stage tells its tanker (when mounted on one) or its team.
//
// Visibility: setVisible records what the monster wants; every update shows
// a monster that wants to be seen, except while its wipe entrance shows the
// wipe instead.
//
// Percent of hit points: 100 when the maximum is below 1, else hp × 100 / max.
#include <map>
#include <memory>

#include "Classes/CreatureForVW/DynamicSprite.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

namespace Zephra {

class BulletEmitter;
class MonsterAiHelp;
class MonsterBornEffect;
class MonsterTeam;
struct MonterPointInfo;
struct msCfg;
struct beCfg;

class GameMonster : public DynamicSprite {
public:
    static constexpr int kTag = 5002;
    static constexpr int kZOrder = -80;
    static constexpr int kHpBarBackTag = 11;
    static constexpr int kHpBarTag = 197;
    static constexpr int kHpBarZOrder = 200;
    static constexpr float kFixedHeading = 6.28f;   // Rotate set, no Angle

    static GameMonster* create(int monsterId);

    GameMonster();
    ~GameMonster() override;

    bool init(int monsterId);
    bool initMonsterPlane(int monsterId);

    // ---- unit overrides ----
    bool collision(CollisionSprite* other) override;
    int getPower() override { return m_power; }
    void destroyWithExplode() override;
    void getCollisionFilter(b2Filter& filter) override;
    void initialized() override;
    void uninitialized() override;
    void hurt(int damage) override;
    void startFire(int emitterKey, const beCfg* row) override;
    void stopFire(int emitterKey) override;
    int getHpPercent() override;
    void BornEffectEnd() override;
    void setVisible(bool visible) override;
    void update(float dt) override;

    virtual void updateMonsterDir();
    virtual void initAttrib();

    void setMonsterTeam(MonsterTeam* team);
    MonsterTeam* getMonsterTeam() const;
    // The spawn point of its team, or null without a team.
    const MonterPointInfo* getPointInfo() const;
    void updateBulletEmitterDir(BulletEmitter* emitter);
    // Posts "event_boss_hp" with ratio when the spawn point shows hit points.
    void notifyHp(float ratio);
    void initMonsterSkill();
    // The critical sparkle when hp is at or below EnemyHpCritical of the
    // maximum (true), else the ordinary hurt flash (false).
    bool checkSparkEffect();
    // Rolls the drop row and scatters the items on the battle layer.
    void triggerDrop();

    const msCfg* getMonsterCfg() const { return m_cfg; }
    int getMaxHp() const { return m_maxHp; }
    MonsterAiHelp* getAiHelp() const { return m_ai.get(); }
    MonsterBornEffect* getBornEffect() const { return m_bornEffect.get(); }
    std::size_t getEmitterCount() const { return m_emitters.size(); }
    const engine::Vec2& getLastPosition() const { return m_lastPosition; }

protected:
    // Bosses and tankers are monsters of their own collision type.
    explicit GameMonster(int collisionSpriteType);
    using DynamicSprite::init;
    void setLastPosition(const engine::Vec2& p) { m_lastPosition = p; }
    void setPower(int power) { m_power = power; }
    void setMaxHp(int maxHp) { m_maxHp = maxHp; }
    bool pointShowHp() const;
    bool wipeHidesMe() const;
    void showHpBar();

    const msCfg* m_cfg = nullptr;

private:
    int m_power = 0;
    int m_maxHp = 0;
    std::map<int, std::unique_ptr<BulletEmitter>> m_emitters;   // by the key of the track that fires
    engine::Vec2 m_lastPosition;
    bool m_wantsVisible = true;
    std::unique_ptr<MonsterAiHelp> m_ai;
    engine::RefPtr<MonsterBornEffect> m_bornEffect;
    engine::RefPtr<MonsterTeam> m_team;
    engine::Sprite* m_hpBarBack = nullptr;   // children
    engine::ProgressTimer* m_hpBar = nullptr;
};

} // namespace Zephra
