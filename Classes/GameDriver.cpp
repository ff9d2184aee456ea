/*
 * Starts the game in two stages and takes it down again. The first stage runs in one call: it
 * shows the loading screen, opens the log and prepares the tables, then schedules a loading tick.
 * That tick loads the tables step by step, then brings up storage, music, settings and game logic,
 * hands over to the scene manager and unschedules itself. Progress texts from both the tables and
 * the modules go through one function, which feeds the listener and the loading screen. Shutdown
 * ends the scene first, then frees caches and modules, and the tables after them.
 */
#include "Classes/GameDriver.h"

#include <chrono>
#include <thread>

#include "Classes/CombineEffect/CombineEffectResourceManager.h"
#include "Classes/CombineEffect/CombineEffectStateManager.h"
#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/Exception.h"
#include "Classes/Config/ResourceCfg.h"
#include "Classes/CreatureForVW/GamePlaneManagerWrapper.h"
#include "Classes/LogicController.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "Classes/Scene/GameLayer/CreaturePoolManager.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/GameScene.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/PreloadLayer.h"
#include "Classes/Scene/GameLayer/GuideLayer.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/GameLog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace Zephra {

namespace {

CConfigureMgr& config()
{
    return TPLSingleton<CConfigureMgr>::getSingleton();
}

// Clamps the configured number into the enum's range before the cast, so a value below LML_DEBUG
// becomes LML_DEBUG and one above LML_ERROR becomes LML_ERROR.
LogMessageLevel logLevelOf(int detail)
{
    if (detail <= LML_DEBUG) return LML_DEBUG;
    if (detail >= LML_ERROR) return LML_ERROR;
    return static_cast<LogMessageLevel>(detail);
}

} // namespace

GameDriver::GameDriver() = default;

GameDriver::~GameDriver() = default;

bool GameDriver::init()
{
    m_startupError.clear();
    m_storageFailingFor = 0.f;
    // The loading scene comes first, so that later progress texts have a screen to appear on.
    if (!run_logo()) {
        m_startupError = "the loading scene cannot be created";
        return false;
    }
    m_descriptionCounter = 1;
    UpdateFileManager::shareUpdateFileManager()->init();
    // The search paths must be added before the tables are initialised further down, since the
    // table files are looked up through them.
    parseResourceCfg();
    shareGamePreloadManager()->init();

    openLog();
    shareWaitSceneManager();
    GuideLayer::installGuideHooks();

    // Set before the tables initialise, so progress reported during that call is passed on too.
    // The lambda holds this driver, which is why uninit clears the listener.
    config().setProgressListener([this](const std::string& text) { addDescription(text); });
    if (!config().init()) {
        m_startupError = config().getInitError() + "; no table can be loaded";
        // The list is read again only to word the error: with no extra folder configured, the
        // likely cause is named in the message.
        if (readResourceSearchPaths().empty()) {
            m_startupError += " (res/Resource.cfg is missing or lists no \"path =\" folder, so only the "
                              "resource root is searched)";
        }
        gameLog(LML_ERROR, "CConfigureMgr init fail: %s", m_startupError.c_str());
        return false;
    }
    promptWithDialog();
    return true;
}

bool GameDriver::run_logo()
{
    PreloadLayer* layer = PreloadLayer::create();
    GameScene* scene = GameScene::create();
    if (layer == nullptr || scene == nullptr) return false;
    scene->addChild(layer);
    m_preload = layer;
    engine::Director::getInstance()->runWithScene(scene);
    return true;
}

bool GameDriver::parseResourceCfg()
{
    const std::vector<std::string> paths = readResourceSearchPaths();
    // An empty list is logged but is no failure; the resource root is still searched.
    if (paths.empty()) gameLog(LML_INFO, "resource paths is empty, please check res/resource.cfg");
    for (const std::string& path : paths) engine::FileUtils::getInstance()->addSearchPath(path);
    return true;
}

void GameDriver::promptWithDialog()
{
    gameLog(LML_INFO, "Dialog flag : 12");
    // The key and this object together identify the tick; unscheduling and isLoading must use the
    // same pair.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { onLoadingNotification(dt); },
                                                              this, kLoadingKey, 0.f, engine::kRepeatForever,
                                                              0.f, false);
}

void GameDriver::onLoadingNotification(float dt)
{
    CConfigureMgr& cfg = config();
    if (!cfg.finished()) {
        // One step per tick lets the screen redraw in between. The tick that loads the last table
        // also returns here, so the modules start one tick later.
        cfg.loadNext();
        return;
    }
    // The log level comes from the display table, so it can be applied only once the tables are
    // loaded.
    LogManager::shareLogManager()->setLogDetail(logLevelOf(cfg.getDisplay().LogDetail));

    addDescription("local storage module");
    if (!CLocalStorage::getSingleton().Activate()) {
        // The tick stays scheduled after a failed activation, so the storage is tried again at the
        // next tick until the failure has lasted too long.
        giveUpOnStorageAfter(dt);
        return;
    }
    m_storageFailingFor = 0.f;
    addDescription("music resource");
    shareMusicManager()->init();
    addDescription("user custom config");
    UserCustomData* settings = shareUserCustomData();
    // A false result also leaves the tick scheduled: the next one runs again from the log level
    // onward, including the storage and music steps, so those calls are repeated.
    if (!CLogicController::getSingleton().init()) return;
    settings->setOperatorVolume(1.0f);

    CGameSceneManager::getSingleton().startup();
    // Reached only when every step above succeeded; from here isLoading answers false.
    engine::Director::getInstance()->getScheduler()->unschedule(kLoadingKey, this);
    m_started = true;
    writeFirstOpen(2);
    // The first screen replaces the loading scene at the next frame; nothing
    // needs the loading screen after this.
    m_preload = nullptr;
}

void GameDriver::giveUpOnStorageAfter(float dt)
{
    const StorageOpenFailure& failure = CLocalStorage::getSingleton().GetOpenFailure();
    if (failure.canPass()) {
        // A failure that may pass restarts the count, so only an unbroken run of lasting failures
        // adds up. For example, 2 s of lasting failure, then one passing failure, then 1 s more
        // counts as 1 s.
        m_storageFailingFor = 0.f;
        return;
    }
    // Time is summed from the tick's dt, so the limit follows scheduler time rather than a number
    // of attempts.
    m_storageFailingFor += dt;
    if (m_storageFailingFor < kStorageGiveUpSeconds) return;
    const std::string path = CLocalStorage::GetStoragePath();
    ZEPHRA_EXCEPT(InternalErrorException,
                  "the save \"" + path + "\" cannot be used: " + failure.reason +
                      ". Nothing in it was changed. To start over with a new save, move the file aside "
                      "(or make its folder writable, if that is the reason) and start the game again.",
                  "CLocalStorage::Activate");
}

void GameDriver::addDescription(const std::string& description)
{
    // The listener hears each text even when there is no loading screen; the counting and the
    // pause below happen only while there is one.
    if (m_listener) m_listener(description);
    if (!m_preload) return;
    m_preload->updateProgress(description);
    // The counter starts at 1, not 0, so the pause comes one text earlier than the limit suggests:
    // with a limit of 5, on every fourth text shown.
    if (++m_descriptionCounter >= kThrottleCount) {
        m_descriptionCounter = 1;
        // An injected sleeper replaces the real pause and is called whatever the clock mode.
        if (m_sleeper) {
            m_sleeper(1);
        } else if (!engine::isManualClock()) {
            // The pause lets a real screen show the progress; on the manual
            // clock (headless runs) nobody watches and it only costs wall time.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
}

bool GameDriver::isLoading() const
{
    return engine::Director::getInstance()->getScheduler()->isScheduled(kLoadingKey, this);
}

void GameDriver::enterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    // Settings are saved on the way out because the system may end a background process without
    // further notice.
    shareUserCustomData()->SaveUserCustomData();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    writeFirstOpen(1);
}

void GameDriver::enterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    writeFirstOpen(2);
}

void GameDriver::writeFirstOpen(int value)
{
    // Holds 1 after going to the background, and 2 after a finished start or a return to the
    // foreground.
    CLocalStorage::getSingleton().SetItem(kRunStateStorage, kFirstOpenKey, value);
}

void GameDriver::openLog()
{
    const std::string logFile = engine::FileUtils::joinPath(engine::FileUtils::getInstance()->getWritablePath(),
                                                            "Client.log");
    LogManager::shareLogManager()->createLog(logFile, true, true, false);
    // Engine messages are routed only once the log exists; uninit undoes this before it purges the
    // log manager.
    routeEngineLogToDefaultLog(true);
}

void GameDriver::uninit()
{
    // Stops a start that is still loading, so no tick can run against modules freed below.
    engine::Director::getInstance()->getScheduler()->unschedule(kLoadingKey, this);
    // The screen on show (and a battle's units) leave while the tables and
    // modules they read are still there.
    engine::Director::getInstance()->end();
    // Preview planes, pooled bullets and cached skills point into the tables
    // freed below (every unit has left with the scene).
    GamePlaneManagerWrapper::getSingleton().destroyAllGamePlane();
    CreaturePoolManager::purgeCreaturePoolManager();
    CombineEffectStateManager::purgeCombineEffectStateManager();
    CombineEffectResourceManager::purgeCombineEffectResourceManager();
    CLocalStorage::getSingleton().Deactivate();
    CLogicController::getSingleton().uninit();
    purgeGamePreloadManager();
    purgeMusicManager();
    purgeWaitSceneManager();
    purgeUserCustomData();
    // The tables go after the planes, pools and modules above, which may still point into them.
    config().uninit();
    config().setProgressListener(nullptr);
    routeEngineLogToDefaultLog(false);
    LogManager::purgeLogManager();
    UpdateFileManager::purgeUpdateFileManager();
    m_preload = nullptr;
    m_started = false;
}

// Clears only the driver's own state, including the sleeper and listener that uninit leaves in
// place. It neither unschedules the loading tick nor frees a module, so it does not replace
// uninit.
void GameDriver::reset()
{
    m_preload = nullptr;
    m_descriptionCounter = 1;
    m_started = false;
    m_startupError.clear();
    m_sleeper = nullptr;
    m_listener = nullptr;
}

} // namespace Zephra
