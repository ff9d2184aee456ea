#pragma once
// CGameSceneManager: the one place that knows every screen.
//
// The registry ties each screen id to its UI file, the class name the file
// names, and the factory of that class's loader. Every switch builds the
// target screen afresh from its UI file in a new GameScene (the screen's root
// carries its id as tag) and replaces the running scene with it; nothing of a
// screen survives a switch.
//
// Rows whose screen class does not exist yet have no factory: their class
// name is not registered, so reading their UI file fails like a missing file
// does — logged as "readNodeGraphFromFile [<file>], fail!" — and the shown
// screen and the screen ids stay as they were. Ids outside the registry
// (negative ones too, such as the last screen before any switch) are "not
// exist": logged, nothing changes.
//
// Battles: runGameLayer(stage) shows the loading picture, then on the first
// frame it is on screen builds the battle scene: the battle layer (made by the battle
// module's factory) and the HUD ("MainSceneLayer.ccbi", tag 5011, z-order 0)
// above it. An unreadable HUD is retried every frame. When no battle layer
// can be made (no factory yet, or the stage has no record or map) the
// request is logged and the game goes back to stage selection (the
// boss-challenge screen in challenge mode), or, if that screen cannot be
// shown either, to the screen shown before.
#include <functional>

#include "Classes/Support/TPLSingleton.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {
class Layer;
class Node;
class NodeLoader;
} // namespace engine

namespace Zephra {

enum EGameLayer : int {
    GL_LOGO = 0,
    GL_BASE_LOGO,
    GL_SIGN_REWARD,
    GL_STRENGTHEN,
    GL_ACHIEVEMENT,
    GL_MAIN_SCENE,
    GL_MAIN_SCENE_PAUSE,
    GL_CHOOSE_STAGE,
    GL_CHOOSE_EQUIP,
    GL_SYSTEM_SETTING,
    GL_ABOUT,
    GL_HELP,
    GL_BOSS_CHALLENGE,
    GL_BOSS_CHALLENGE_CONTINUE,
    GL_PASS_STAGE_SUCCESS,
    GL_PASS_STAGE_FAILURE,
    GL_STORE,
    GL_GAME_FLASH,
    GL_GAME_STORY,
    GL_WHEEL,
    GL_WINGMAN,
    GL_STAGE,
    GL_INFINITY_MODE_OFF,
    GL_NO_GOLD,
    GL_REWARD,
    GL_COUNT,
};

struct GameLayerRow {
    const char* uiFile;
    const char* className;
    engine::NodeLoader* (*loaderFactory)();   // nullptr: the class does not exist yet
    bool titleEffect;
};

class CGameSceneManager : public engine::Ref, public TPLSingleton<CGameSceneManager> {
public:
    static constexpr int kHudTag = 5011;
    static constexpr const char* kTitleEffect = "biaoti.plist";
    static constexpr float kTransitionSeconds = 1.2f;

    // Builds the battle layer of a stage; nullptr when it cannot.
    using BattleLayerFactory = std::function<engine::Layer*(int stageId, bool challenge)>;

    CGameSceneManager();
    ~CGameSceneManager() override;

    static const GameLayerRow& getRow(int id);
    static bool isValidLayer(int id) { return id >= 0 && id < GL_COUNT; }

    // Registers every row's loader with the shared node-loader library (the
    // constructor does it; again after the library was purged).
    void registerLoaders();
    void unregisterLoaders();

    // Installs the battle (layer factory, shape loading, the battle queries
    // of the stage, waiting-screen and music modules) and shows the first screen.
    bool startup();
    void installBattle();
    void changeToGameLayer(EGameLayer id, bool animate);
    engine::Node* creatGameLayer(EGameLayer id);
    void returnToLastLayer();
    void runGameLayer(int stageId);
    void showGameScene(float dt);
    engine::Node* readNodeGraphFromFile(const char* fileName);

    int getLastLayer() const { return m_lastLayer; }
    int getCurrentLayer() const { return m_currentLayer; }
    int getPendingStage() const { return m_pendingStage; }
    static void setBattleLayerFactory(BattleLayerFactory factory);
    // Screen ids and pending stage back to their initial values (tests).
    void reset();

private:
    // The switch itself; false when nothing was shown.
    bool showLayer(int id, bool animate);
    void leaveFailedBattle();

    int m_lastLayer = -1;
    int m_currentLayer = -1;
    int m_pendingStage = -1;
    // The battle is built once this loading scene is on screen.
    engine::RefPtr<engine::Scene> m_loadingScene;
};

} // namespace Zephra
