#pragma once
// GameLayer: one battle.
//
// Holds the scrolling stage map, the decorations behind it, the player's
// plane, every monster, bullet, drop and effect, and the Box2D world where
// they collide (gravity 0, our contact listener and filter).
//
// Frame (update(dt)):
//   1. stage 11 tips; 2. cull units outside the valid rectangle (fadeOut);
//   3. every child's own update; 4. fixed logic steps of the display's
//   IterationInterval accumulated from dt (teams, scrolling, spawn points,
//   scene effects, areas); 5. physics step (stepPhysics: the world step with
//   1 velocity and 1 position iteration, then the bullet index's contacts);
//   6. removal pass: inactive units destroyWithExplode() (the
//   plane's death posts "event_main_plane_die"); 7. debug overlay.
//   Steps 2, 3 and 6 walk a copy of the child list under the iteration guard.
// Contacts only record hits: nothing structural happens inside the step.
//
// Without a player plane, teams keep updating but nothing scrolls or spawns.
// Events observed between the end of the entry transition and the start of
// the exit transition: "event_full_screen_bomb", "event_boss_hp",
// "event_hero_revive".
//
// create() answers null when the stage has no record or its record names no
// map; the scene manager then goes back to the stage selection.
//
// The boss-challenge and world-boss battles derive from it and override the
// virtuals below (members they need are protected).
#include <memory>
#include <string>
#include <vector>

#include "Classes/Scene/GameLayer/TileMapData.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"

class b2World;

namespace engine {
class Label;
class Sprite;
class TmxMapNode;
class Touch;
class DrawNode;
} // namespace engine

namespace Zephra {

class GameArea;
class GameContactFilter;
class GameContactListener;
class GameLayerHelp;
class MonsterTeam;
class SuperPlane;
class PhysicsDebugDraw;
class BulletIndex;
struct glCfg;

class GameLayer : public engine::Layer {
public:
    // Tags and z-orders of the layer's own children.
    static constexpr int kTagMap = 5012;
    static constexpr int kZMap = -100;
    static constexpr int kTagBackgroundA = 6101;
    static constexpr int kTagBackgroundB = 6102;
    static constexpr int kZBackground = -99;
    static constexpr int kTagNebula = 6001;
    static constexpr int kTagMeteor = 6002;
    static constexpr int kTagPlanet = 6003;
    static constexpr int kTagCloud = 5008;
    static constexpr int kZCloud = -10;
    static constexpr int kZHitEffectBatch = -60;
    static constexpr int kTagDebugLabel = 5011;
    static constexpr int kTagGuide = 1;
    static constexpr int kZGuide = 200;
    static constexpr int kTagHud = 5011;   // the HUD, a sibling in the scene

    static GameLayer* create(int stageId);
    GameLayer();
    ~GameLayer() override;
    using engine::Layer::init;
    virtual bool init(int stageId);

    engine::TmxMapNode* getTileMap() const { return m_tileMap; }
    const glCfg* getSceneCfg() const { return m_sceneCfg; }
    GameLayerHelp* getGameLayerHelp() const { return m_help.get(); }
    SuperPlane* getMainRolePlane() const { return m_plane; }
    SuperPlane* getFriendHelpPlane() const { return nullptr; }
    b2World* getWorld() const { return m_world.get(); }
    int getStageId() const { return m_stageId; }

    // The stage record's roll speed (0 without a record).
    float getRollSpeed() const;
    float getCurrentRollSpeed() const { return m_rollSpeed; }
    float getAcceleration() const { return m_acceleration; }
    bool isSceneCanRoll() const { return m_sceneCanRoll; }
    void stopRollScene();
    void startRollScene();
    void setAcceleration(float acceleration);
    float getMapHeight() const { return m_mapHeight; }
    float getLogicAccumulator() const { return m_logicAccumulator; }

    // Fires every remaining monster point of that name (event-only ones too).
    void triggerMonsterTeamInMap(const std::string& name);
    virtual void triggerSceneOver() {}

    const std::vector<MonterPointInfo>& getMonsterPoints() const { return m_monsterPoints; }
    const std::vector<SceneEffectInfo>& getSceneEffectPoints() const { return m_sceneEffectPoints; }
    const engine::RefVector<MonsterTeam>& getMonsterTeams() const { return m_monsterTeams; }
    GameArea* getGameArea() const { return m_area.get(); }

    // Overridden by the boss-challenge and world-boss battles.
    virtual void triggerBossDied();
    virtual void listerEvent();
    virtual void UnlisterEvent();
    virtual void initBackground();
    virtual void bossDied(engine::Ref* event);
    virtual void mainRoleIsDied();
    virtual void requestReward() {}

    // Event handlers and the steps of the frame (public for tests and tools).
    void fullScreenExplode(engine::Ref* event);
    // Every enemy bullet goes, every monster takes the damage.
    void fullScreenExplode(int damage);
    void displayRevive(engine::Ref* event);
    void logicSmoothUpdate(float step);
    void movingScene(float step);
    void updateMonsterTeams(float step);
    void checkFireMonsterTeam();
    void checkFireSceneEffect();
    void checkAllCreatureValid();
    void updateSpriteInScene(float dt);
    void handleUnvalidSprite();
    // The world step, then the bullets' contacts (BulletIndex).
    void stepPhysics(float dt);
    BulletIndex* getBulletIndex() const { return m_bulletIndex.get(); }
    void initSceneCloud();
    void initStatePlane();
    void showDirect(float dt = 0.f);
    void sceneSucceed(float dt = 0.f);

    using engine::Layer::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, bool parentDirty) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

protected:
    // The battle's world: gravity 0, our contact listener and filter, the
    // bullet index.
    void createWorld();
    // Shared set-up of a battle whose stage record is `cfg` (map, height,
    // roll speed, points and areas). False when the record names no usable map.
    bool loadStageMap(const glCfg* cfg);
    void createMonsterTeamInMap(const MonterPointInfo& point);
    void createSceneEffectInMap(const SceneEffectInfo& point);
    void requestDecorationRefresh();
    void showHudTip(engine::Node* hud, bool shield);
    void refreshDebugData();
    bool beginChildWalk(const char* function, int line);
    void endChildWalk() { m_iterating = false; }

    int m_stageId = 1;
    const glCfg* m_sceneCfg = nullptr;
    engine::TmxMapNode* m_tileMap = nullptr;   // child
    float m_mapHeight = 0.f;
    float m_rollSpeed = 0.f;
    float m_acceleration = 0.f;
    bool m_sceneCanRoll = true;
    float m_logicAccumulator = 0.f;
    std::vector<MonterPointInfo> m_monsterPoints;
    std::vector<SceneEffectInfo> m_sceneEffectPoints;
    std::unique_ptr<GameArea> m_area;
    engine::RefVector<MonsterTeam> m_monsterTeams;
    std::unique_ptr<GameContactListener> m_contactListener;
    std::unique_ptr<GameContactFilter> m_contactFilter;
    std::unique_ptr<PhysicsDebugDraw> m_debugDraw;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<BulletIndex> m_bulletIndex;   // after the world: destroyed first
    std::unique_ptr<GameLayerHelp> m_help;
    SuperPlane* m_plane = nullptr;   // child while alive
    int m_cloudSpeed = 0;
    engine::Sprite* m_backgroundA = nullptr;
    engine::Sprite* m_backgroundB = nullptr;
    engine::Sprite* m_cloud = nullptr;
    engine::Sprite* m_nebula = nullptr;
    engine::Sprite* m_meteor = nullptr;
    engine::Sprite* m_planet = nullptr;
    std::vector<engine::Label*> m_debugLabels;
    bool m_shieldTipPending = false;
    bool m_bombTipPending = false;
    bool m_iterating = false;
    bool m_refreshPending = false;
    bool m_listening = false;
};

} // namespace Zephra
