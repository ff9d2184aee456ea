#pragma once
// CreatureManager: the one factory and directory of battle units.
//
// Every plane, monster, bullet, missile, emitter, drop and scene effect is
// made here, so each lands in the right parent with the right z-order and tag
// and is wired into the current battle (physics world, unit lists). It also
// holds the battle's four rectangles, knows the current battle layer and
// pauses or resumes the whole battle.
//
// Rectangles (design units; W x H the window when the manager is made):
// valid (units outside are culled; the battle sets (-40, -40, W + 80, H + 80)),
// control (where the plane may be dragged: (0, 82, W, H - 82)), screen
// (0, 0, W, H), bomb (set by the battle: (0, 0, W, H)) with the bomb scale.
//
// Pause: pauseGameLayer() pauses the timers and actions of the current layer
// and all its descendants and posts "event_pause"; resumeGameLayer() undoes
// it. Without a current layer neither touches any node nor leaves a mark, and
// the mark is cleared whenever a layer becomes current or is released, so a
// pause outside a battle never blocks the next battle's pause.
//
// Process-wide: shareCreatureManager() creates on first use,
// purgeCreatureManager() deletes. Main thread only.
#include <string>

#include "Classes/Scene/GameLayer/CreaturePara.h"
#include "engine/base/Geometry.h"

namespace engine {
class ActionInterval;
class Node;
} // namespace engine

namespace Zephra {

class BulletEmitter;
class DropSprite;
class GameBullet;
class GameLayer;
class GameLayerHelp;
class GameMissile;
class GameMonster;
class MissileEmitter;
class MonsterTeam;
class SceneEffect;
class SuperPlane;
struct BulletEmitterParam;
struct MissileEmitterParam;
struct vbCfg;

class CreatureManager {
public:
    // Tags and z-orders of the units in the battle.
    static constexpr int kTagPlane = 5000;
    static constexpr int kTagMonster = 5002;
    static constexpr int kTagPlaneBullet = 5003;
    static constexpr int kTagMonsterBullet = 5004;
    static constexpr int kTagMonsterBulletBatch = 5005;
    static constexpr int kTagPlaneBulletBatch = 5006;
    static constexpr int kTagSceneEffect = 5007;
    static constexpr int kTagDrop = 5013;
    static constexpr int kTagDropBatch = 5014;
    static constexpr int kTagHitEffectBatch = 5016;
    static constexpr int kTagMissile = 5018;
    static constexpr int kZPlane = -32;
    static constexpr int kZMonster = -80;
    static constexpr int kZTanker = -85;
    static constexpr int kZSceneEffect = -90;
    static constexpr int kZDrop = -50;
    static constexpr int kZMissile = -34;
    static constexpr int kZPlaneBulletBatch = -33;
    static constexpr int kZMonsterBulletBatch = -31;
    static constexpr int kBatchCapacity = 29;

    static CreatureManager* shareCreatureManager();
    static void purgeCreatureManager();

    // The player's plane at the point, added to the parent at z -32, tag 5000.
    // Null (nothing added) when the plane cannot be made.
    SuperPlane* createSupperPlane(engine::Node* parent, const engine::Vec2& point);
    // Kinds 1-3: the unit on its team at the point, added with tag 5002;
    // kind 4 shows the boss warning and answers null; others null.
    GameMonster* createMonster(engine::Node* parent, const engine::Vec2& point, const __MonsterPara& para);
    // The team of the id with parent and origin set; not added to the scene
    // graph. Null when the id has no team row.
    MonsterTeam* createMonsterTeam(engine::Node* parent, const engine::Vec2& point, const __MonsterTeamPara& para);
    SceneEffect* createSceneEffect(engine::Node* parent, const engine::Vec2& point, const __SceneEffectPara& para);
    // Into the parent's drop batch (tag 5014) at z -50, tag 5013.
    DropSprite* createDropItem(engine::Node* parent, const engine::Vec2& point, int dropItemId);
    GameMissile* createGameMissile(engine::Node* parent, const engine::Vec2& point, const vbCfg* cfg);
    // From the pool of the bullet id when it has one, else new; into the
    // parent's bullet batch of the tag (created when missing). Null when the
    // pool is empty and the mode is neither 1 nor 2.
    GameBullet* createBullet(engine::Node* parent, const engine::Vec2& point, const __BulletPara& para);
    // By the bullet row's emitter kind (1 fan, 2 line, 3 galaxy); null for
    // other kinds or a failed init. The caller owns (deletes) the emitter.
    BulletEmitter* createBulletEmitter(const BulletEmitterParam& param);
    // By the vice-bullet row's emitter kind (1 normal, 2 fan, 3 strip).
    MissileEmitter* createMissileEmitter(const MissileEmitterParam& param);
    // The frame animation of a ".plist" sheet (autoreleased), or null.
    engine::ActionInterval* createActionByPlist(const std::string& plist, const AnimaionPara& para);
    void creatBoss() {}

    void setCurrentGameLayer(GameLayer* layer);
    GameLayer* getCurrentGameLayer() const { return m_currentLayer; }
    // Clears the current layer only when it is `layer`.
    bool releaseCurrentGameLayer(GameLayer* layer);
    SuperPlane* getMainRolePlane() const;
    SuperPlane* getFriendHelpPlane() const;
    GameLayerHelp* getCurrentLayerHelp() const;

    const engine::Rect& getValidRect() const { return m_validRect; }
    const engine::Rect& getControlRect() const { return m_controlRect; }
    const engine::Rect& getScreenRect() const { return m_screenRect; }
    const engine::Rect& getBombRect() const { return m_bombRect; }
    void setValidRect(const engine::Rect& rect) { m_validRect = rect; }
    void setBombRect(const engine::Rect& rect) { m_bombRect = rect; }
    void setBombScale(float scale) { m_bombScale = scale; }
    float getBombScale() const { return m_bombScale; }

    // Removes the node from its parent (an action callback).
    void removeFromParent(engine::Node* node);

    void pauseGameLayer();
    void resumeGameLayer();
    bool IsPause() const { return m_paused; }

    // Hero properties 11, 10 and 1.
    int getPlaneAttack() const;
    int getPlaneCurrentHp() const;
    int getPlaneLifeCount() const;

private:
    CreatureManager();
    // The boss warning: animation in the middle of the screen and its sound.
    void showBossWarning(engine::Node* parent);

    GameLayer* m_currentLayer = nullptr;   // not owned
    engine::Rect m_validRect;
    engine::Rect m_controlRect;
    engine::Rect m_screenRect;
    engine::Rect m_bombRect;
    float m_bombScale = 1.f;
    bool m_paused = false;
};

} // namespace Zephra
