/*
 * Turns screen ids into running scenes and stage requests into battles. Menu switches end in
 * showLayer, which looks the id up in one static table, reads the UI file, hands a new scene to
 * the director and only then moves the current and last ids. A battle takes a slower path:
 * runGameLayer stores the stage and the loading scene, a scheduler job polls showGameScene, and
 * leaveFailedBattle goes back through showLayer if no battle can be made. Loaders must be
 * registered before a UI file is read, and a battle factory must be installed before a battle can
 * be built.
 */
#include "Classes/Scene/GameSceneManager.h"

#include "Classes/Collision/GB2ShapeCache.h"
#include "Classes/CombineEffect/CombineEffectResourceManager.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/Sign.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameChallengeLayer.h"
#include "Classes/Scene/GameLayer/GameLayer.h"
#include "Classes/Scene/GameLayer/GameLayerHelp.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeContinuesLayer.h"
#include "Classes/Scene/Layer_BossChallenge/BossChallengeLayer.h"
#include "Classes/Scene/Layer_BossChallenge/InfinityModeLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/ChooseEquipWingLayerClass.h"
#include "Classes/Scene/Layer_ChooseEquip/GetGoldLayerClass.h"
#include "Classes/Scene/Layer_ChooseStage/ChooseStageLayerClass.h"
#include "Classes/Scene/Layer_ChooseStage/StageLayerClass.h"
#include "Classes/Scene/Layer_Logo/BaseLogoLayer.h"
#include "Classes/Scene/Layer_MainScene/AboutLayer.h"
#include "Classes/Scene/Layer_MainScene/GameFlashLayer.h"
#include "Classes/Scene/Layer_MainScene/HelpLayer.h"
#include "Classes/Scene/Layer_MainScene/LogoLayerClass.h"
#include "Classes/Scene/Layer_MainScene/MainSceneLayer.h"
#include "Classes/Scene/Layer_MainScene/MainScenePauseLayer.h"
#include "Classes/Scene/Layer_MainScene/StoryLayerClass.h"
#include "Classes/Scene/Layer_MainScene/SystemSettingLayer.h"
#include "Classes/Scene/Layer_PassStage/OpenCardLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageFailureLayer.h"
#include "Classes/Scene/Layer_PassStage/PassStageSuccessLayer.h"
#include "Classes/Scene/Layer_SignIn/AchievementLayer.h"
#include "Classes/Scene/Layer_SignIn/SignLayer.h"
#include "Classes/Scene/Layer_Store/StoreLayerClass.h"
#include "Classes/Scene/Layer_Strengthen/StrengthenLayerClass.h"
#include "Classes/Scene/Layer_ZhuanPan/ZhuanPanLayerClass.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionSplitRows.h"
#include "engine/ui/NodeLoader.h"
#include "engine/ui/UiReader.h"

namespace Zephra {

namespace {

// Key and manager together identify the polling job. runGameLayer schedules under this pair, and
// reset and showGameScene unschedule under it, so a different key in one place would leave the job
// running.
constexpr const char* kShowGameSceneKey = "CGameSceneManager::showGameScene";

// Wraps each class's static loader() in a function with one common return type. A pointer to a
// function returning a derived pointer does not convert to one returning the base pointer, so the
// table could not hold loader() directly.
template <typename Loader>
engine::NodeLoader* makeLoader()
{
    return Loader::loader();
}

// Indexed by EGameLayer. A row gets its factory when its screen class exists.
const GameLayerRow kRegistry[GL_COUNT] = {
    {"logoLayer.ccbi", "LogoLayerClass", &makeLoader<LogoLayerLoader>, false},
    {"BaseLogoLayer.ccbi", "BaseLogoLayer", &makeLoader<BaseLogoLayerLoader>, false},
    {"SignRewardLayer.ccbi", "SignLayer", &makeLoader<SignInLayerLoader>, false},
    {"StrengthenLayer.ccbi", "StrengthenLayerClass", &makeLoader<StrengthenLayerLoader>, true},
    {"AchievementLayer.ccbi", "AchievementLayer", &makeLoader<AchievementLayerLoader>, true},
    {"MainSceneLayer.ccbi", "MainSceneLayer", &makeLoader<MainSceneLayerLoader>, false},
    {"MainScenePauseLayer.ccbi", "MainScenePauseLayer", &makeLoader<MainScenePauseLayerLoader>, false},
    {"ChooseStageLayer.ccbi", "ChooseStageLayerClass", &makeLoader<ChooseStageLayerClassLoader>, true},
    {"ChooseEquipLayer.ccbi", "ChooseEquipLayerClass", &makeLoader<ChooseEquipLayerLoader>, true},
    {"SystemSetting.ccbi", "SystemSettingLayer", &makeLoader<SystemSettingLayerLoader>, true},
    {"AboutLayer.ccbi", "AboutLayer", &makeLoader<AboutLayerLoader>, false},
    {"HelpLayer.ccbi", "HelpLayer", &makeLoader<HelpLayerLoader>, false},
    {"BossChallenge.ccbi", "BossChallengeLayer", &makeLoader<BossChallengeLayerLoader>, true},
    {"BossChallengeContinus.ccbi", "BossChallengeContinuesLayer", &makeLoader<BossChallengeContinuesLayerLoader>, false},
    {"Congratulations.ccbi", "PassStageSuccessLayer", &makeLoader<PassStageSuccessLayerLoader>, false},
    {"PassStageFailureLayer.ccbi", "PassStageFailureLayer", &makeLoader<PassStageFailureLayerLoader>, false},
    {"StoreLayer.ccbi", "StoreLayerClass", &makeLoader<StoreLayerClassLoader>, true},
    {"GameFlash.ccbi", "GameFlashLayer", &makeLoader<GameFlashLayerLoader>, false},
    {"GameStoryLayer.ccbi", "StoryLayerClass", &makeLoader<StoryLayerClassLoader>, false},
    {"Zhuanpan.ccbi", "ZhuanPan", &makeLoader<ZhuanPanLayerClassLoader>, false},
    {"Wingman.ccbi", "Wingman", &makeLoader<ChooseEquipWingLayerClassLoader>, false},
    {"Stage.ccbi", "Stage", &makeLoader<StageLayerClassLoader>, false},
    {"InfinityModeOff.ccbi", "InfinityModeOff", &makeLoader<InfinityModeLayerClassLoader>, false},
    {"NoGold.ccbi", "NoGold", &makeLoader<GetGoldLayerClassLoader>, false},
    {"Reward.ccbi", "OpenCardLayer", &makeLoader<OpenCardLayerLoader>, false},
};

// The static is built on first use, so the setter works however early it is called. Returning a
// reference lets the setter and showGameScene share one object. It is empty until set, belongs to
// no instance, and survives reset().
CGameSceneManager::BattleLayerFactory& battleFactory()
{
    static CGameSceneManager::BattleLayerFactory factory;
    return factory;
}

} // namespace

// The table is indexed without a range test, so the id must pass isValidLayer first: 0 to 24 with
// the present 25 rows.
const GameLayerRow& CGameSceneManager::getRow(int id)
{
    return kRegistry[id];
}

// Replaces the factory for later battles; a battle already built is not affected. An empty
// function is accepted and sends showGameScene down its failure path.
void CGameSceneManager::setBattleLayerFactory(BattleLayerFactory factory)
{
    battleFactory() = std::move(factory);
}

CGameSceneManager::CGameSceneManager()
{
    registerLoaders();
}

CGameSceneManager::~CGameSceneManager()
{
    unregisterLoaders();
}

void CGameSceneManager::registerLoaders()
{
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getShared();
    for (const GameLayerRow& row : kRegistry) {
        // The library maps the class name in a UI file to a loader, so className must match the
        // file exactly. A row with a null factory is skipped, as there is nothing to call.
        if (row.loaderFactory != nullptr) library->registerNodeLoader(row.className, row.loaderFactory());
    }
}

void CGameSceneManager::unregisterLoaders()
{
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::getShared();
    for (const GameLayerRow& row : kRegistry) library->unregisterNodeLoader(row.className);
}

// Unscheduling is part of the reset: a job left over from runGameLayer would go on polling with
// its loading scene and stage already cleared.
void CGameSceneManager::reset()
{
    m_lastLayer = -1;
    m_currentLayer = -1;
    m_pendingStage = -1;
    m_loadingScene = nullptr;
    engine::Director::getInstance()->getScheduler()->unschedule(kShowGameSceneKey, this);
}

void CGameSceneManager::installBattle()
{
    // The battle module: the layer that plays a stage, and what other modules
    // ask about the running battle.
    setBattleLayerFactory([](int stageId, bool challenge) -> engine::Layer* {
        return challenge ? GameChallengeLayer::create(stageId) : GameLayer::create(stageId);
    });
    // With no battle running the query returns false and leaves score as the caller set it, so the
    // result must be checked before score is used.
    StageManager::getSingleton().setBattleScoreQuery([](double& score) {
        GameLayerHelp* help = CreatureManager::shareCreatureManager()->getCurrentLayerHelp();
        if (help == nullptr) return false;
        score = help->getScore();
        return true;
    });
    // Looks the layer up at each call instead of keeping a pointer, so the answer follows battles
    // as they come and go. The lambda captures nothing, and both modules can hold their own copy.
    auto inBattle = [] { return CreatureManager::shareCreatureManager()->getCurrentGameLayer() != nullptr; };
    WaitSceneManager::setBattleQuery(inBattle);
    shareMusicManager()->setBattleQuery(inBattle);
    GamePreloadManager::setShapeLoader([](const std::string& file) {
        GB2ShapeCache::sharedGB2ShapeCache()->addShapesWithFile(file);
    });
    GamePreloadManager::setShapePurge([] { GB2ShapeCache::sharedGB2ShapeCache()->reset(); });
    // Skills no running unit uses any more are dropped with the battle's pictures.
    GamePreloadManager::setEffectRelease(
        [] { CombineEffectResourceManager::shareCombineEffectResourceManager()->removeUnreferencedResources(); });
}

bool CGameSceneManager::startup()
{
    // Comes before the first screen so that the queries and shape hooks are in place when that
    // screen and its music start.
    installBattle();
    return showLayer(CSign::getSingleton().AlreadySign() ? GL_LOGO : GL_SIGN_REWARD, false);
}

// Drops the result of showLayer; a caller that needs to know whether the switch happened can
// compare getCurrentLayer() afterwards.
void CGameSceneManager::changeToGameLayer(EGameLayer id, bool animate)
{
    showLayer(id, animate);
}

// The steps that can refuse the switch, the id test and the UI read, come before anything is
// changed. A false result therefore leaves the running scene, the music and both ids as they were.
bool CGameSceneManager::showLayer(int id, bool animate)
{
    if (!isValidLayer(id)) {
        gameLog(LML_INFO, "CGameSceneManager::changeToGameLayer the layer is not exist");
        return false;
    }
    const GameLayerRow& row = kRegistry[id];
    engine::Node* root = readNodeGraphFromFile(row.uiFile);
    if (root == nullptr) return false;

    GameScene* scene = GameScene::create();
    scene->addChild(root, 0, id);
    engine::Scene* shown = scene;
    // The transition wraps the new scene and is what the director gets. The screen root and the
    // title effect still belong to the inner scene.
    if (animate) shown = engine::TransitionSplitRows::create(kTransitionSeconds, scene);
    if (row.titleEffect) {
        // The effect is decoration: if it cannot be created the screen is shown without it. As a
        // child of root it goes away with the screen.
        if (engine::ParticleSystem* effect = engine::ParticleSystem::create(kTitleEffect)) {
            effect->setAnchorPoint({0.f, 0.f});
            effect->setPosition(231.f, 771.f);
            root->addChild(effect, 1);
        }
    }
    engine::Director* director = engine::Director::getInstance();
    // The first screen finds no running scene to replace, so it has to start the director instead.
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(shown);
    } else {
        director->runWithScene(shown);
    }
    MusicManager* music = shareMusicManager();
    // Music that is already playing is left alone, so moving between screens does not restart the
    // track.
    if (!music->isUIBackgroudMusicPlaying()) music->playMusic(MusicManager::kUIMusic);
    // The old current id must be saved before it is overwritten. Going from 7 to 8 gives last 7
    // and current 8; showing 8 again gives last 8 as well.
    m_lastLayer = m_currentLayer;
    m_currentLayer = id;
    return true;
}

// Builds a screen's nodes without showing them: no scene is made and the ids stay put, so the
// caller has to attach the result. Returns nullptr for an id outside the table or an unreadable
// file.
engine::Node* CGameSceneManager::creatGameLayer(EGameLayer id)
{
    if (!isValidLayer(id)) {
        gameLog(LML_INFO, "creatGameLaye %d r the layer is not exist", static_cast<int>(id));
        return nullptr;
    }
    return readNodeGraphFromFile(kRegistry[id].uiFile);
}

// This is a switch like any other, so it swaps the two ids: from last 7 and current 8 it shows 7
// and leaves last at 8. A second call goes back to 8.
void CGameSceneManager::returnToLastLayer()
{
    changeToGameLayer(static_cast<EGameLayer>(m_lastLayer), false);
}

engine::Node* CGameSceneManager::readNodeGraphFromFile(const char* fileName)
{
    engine::UiReader* reader = engine::UiReader::create(engine::NodeLoaderLibrary::getShared());
    engine::Node* root = reader->readNodeGraphFromFile(fileName);
    if (root == nullptr) gameLog(LML_INFO, "readNodeGraphFromFile [%s], fail!", fileName);
    return root;
}

void CGameSceneManager::runGameLayer(int stageId)
{
    // Kept in a member because the scheduled callback receives only the frame time.
    m_pendingStage = stageId;
    m_loadingScene = shareWaitSceneManager()->showLoadingScene();
    // Interval 0 with endless repeat polls on each frame. The job has no end of its own;
    // showGameScene removes it once the request is settled.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { showGameScene(dt); }, this,
                                                              kShowGameSceneKey, 0.f, engine::kRepeatForever,
                                                              0.f, false);
}

// One poll of a battle request. While the loading scene is not yet running or the HUD cannot be
// read, it returns and the job stays scheduled. Each other outcome unschedules the job and drops
// the loading scene before another scene is shown.
void CGameSceneManager::showGameScene(float /*dt*/)
{
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The loading picture first gets its frame on screen.
    if (engine::Director::getInstance()->getRunningScene() != m_loadingScene.get()) return;
    // The mode is read when the battle is built, not when it was requested, so gameMode must keep
    // its value until then.
    const bool challenge = StageManager::getSingleton().gameMode == StageManager::kModeChallenge;
    // Calling an empty std::function throws, so this is tested first. It also comes before the HUD
    // read, so a missing factory ends the request at once instead of waiting behind HUD retries.
    if (!battleFactory()) {
        gameLog(LML_INFO, "CGameSceneManager::showGameScene: no battle layer can be made for stage %d", m_pendingStage);
        scheduler->unschedule(kShowGameSceneKey, this);
        m_loadingScene = nullptr;
        leaveFailedBattle();
        return;
    }
    // Read before the battle layer is made, so that a retry on the next frame does not build and
    // discard a battle each time.
    engine::Node* hud = readNodeGraphFromFile(kRegistry[GL_MAIN_SCENE].uiFile);
    if (hud == nullptr) return;   // tried again next frame
    engine::Layer* battle = battleFactory()(m_pendingStage, challenge);
    // The job ends whether or not a battle layer came back: a stage that cannot be built is not
    // tried again.
    scheduler->unschedule(kShowGameSceneKey, this);
    m_loadingScene = nullptr;
    if (battle == nullptr) {
        gameLog(LML_INFO, "CGameSceneManager::showGameScene: stage %d has no battle layer", m_pendingStage);
        leaveFailedBattle();
        return;
    }
    GameScene* scene = GameScene::create();
    // Both children have z-order 0, so the order of these two calls is what draws the HUD over the
    // battle.
    scene->addChild(battle);
    scene->addChild(hud, 0, kHudTag);
    // The screen ids are not touched, so during a battle the current id still names the screen
    // that was shown before it.
    engine::Director::getInstance()->replaceScene(scene);
}

// Replaces the loading scene after a failed request. If the first choice is shown, it counts as a
// normal switch and updates both ids. If no screen had been shown before (current is -1), there is
// no second choice.
void CGameSceneManager::leaveFailedBattle()
{
    const bool challenge = StageManager::getSingleton().gameMode == StageManager::kModeChallenge;
    const int current = m_currentLayer;
    if (showLayer(challenge ? GL_BOSS_CHALLENGE : GL_CHOOSE_STAGE, false)) return;
    if (isValidLayer(current)) {
        // Keep "last screen" pointing where it pointed before the battle was asked for.
        const int last = m_lastLayer;
        // Showing the current screen again would make it its own predecessor. With last 7 and
        // current 8, showLayer(8) sets last to 8, and the restored value puts it back to 7.
        if (showLayer(current, false)) m_lastLayer = last;
    }
}

} // namespace Zephra
