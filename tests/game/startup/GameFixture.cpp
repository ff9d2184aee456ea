/*
 * Lets one process start and stop the game many times by putting the engine and game singletons
 * into a known state before each test and clearing them after it. Launching makes an application
 * object and a headless runner; frames, scripts and taps then go through that runner, while the
 * Direct variants drive the director and need none. Log lines, sleeps and driver descriptions
 * reach the fixture's members through callbacks that capture it, so they must not outlive the
 * test. A restart repeats the clearing but leaves the scratch folder alone, which is how tests see
 * what was really saved.
 */
#include "game/startup/GameFixture.h"

#include <algorithm>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/GameDriver.h"
#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/ChallengeTaskManager.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/Sign.h"
#include "Classes/Progress/StageManager.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/ResourcePacker/UpdateFileManager.h"
#include "Classes/Scene/GamePreloadManager.h"
#include "Classes/Scene/GameSceneManager.h"
#include "Classes/Scene/Layer_MainScene/LogoLayerClass.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "Classes/Support/LogManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NodeLoader.h"

namespace ztest {

using namespace Zephra;

void GameFixture::SetUp()
{
    LogManager::shareLogManager()->setExceptionLogging(false);
    engine::setConsoleLogEnabled(false);
    // Installed before the resets below, so their lines are collected too. The lock lets a line
    // arrive from another thread while the test counts; countLogged and clearLog take the same
    // mutex.
    engine::setLogSink([this](engine::LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.push_back(line);
    });
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together keep the folders apart, as in
    // "StartupTest.ShutdownStopsStorageFirstAndKeepsWhatWasWritten".
    m_scratch = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "game" /
                (std::string(info->test_suite_name()) + "." + info->name());
    // A run that died before TearDown leaves its files behind, and they would be taken for saved
    // progress here.
    std::filesystem::remove_all(m_scratch);
    std::filesystem::create_directories(m_scratch / "writable");

    engine::Director::getInstance()->reset();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath((m_scratch / "writable").string());
    files->setResourceRoot(screensFolder());
    files->setSearchPaths({""});
    // Dropped after the writable path has changed, so the next use makes a new instance under this
    // test's folder.
    engine::UserDefault::destroyInstance();
    engine::NodeLoaderLibrary::purgeShared();
    CGameSceneManager::getSingleton().reset();
    // Has to follow the purge two lines up, which empties the library the loaders are registered
    // in.
    CGameSceneManager::getSingleton().registerLoaders();

    GameDriver& driver = GameDriver::getSingleton();
    driver.reset();
    CSign::getSingleton().setTimeSource([] { return testToday(); });
    // The hooks go on after driver.reset(), the same order that restartGame keeps.
    driver.setSleeper([this](unsigned) { ++m_sleeps; });
    driver.setDescriptionListener([this](const std::string& d) { m_descriptions.push_back(d); });
}

// Takes things down from the top: the game and its modules first, while paths and files still
// work, then the platform singletons, the log and at last the folder.
void GameFixture::TearDown()
{
    resetGameState();
    engine::PlatformBridge::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    // The sink captures this fixture; left in place, a later log line would be pushed into a
    // destroyed object.
    engine::setLogSink(nullptr);
    engine::setConsoleLogEnabled(true);
    LogManager::purgeLogManager();
    // With an error code, a folder that cannot be deleted does not throw out of the tear-down.
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

void GameFixture::resetGameState()
{
    // The running game goes first, so that no frame can reach a module that is already cleared.
    stopGame();
    // What a test may have brought up without the driver.
    CLocalStorage::getSingleton().Deactivate();
    // Hooks are static in effect, as the storage object outlives the test: a lambda left here
    // would later run with captures that are gone.
    CLocalStorage::getSingleton().SetBeforeStoreHook(nullptr);
    CLocalStorage::getSingleton().SetBeforeSleepHook(nullptr);
    purgeGamePreloadManager();
    purgeMusicManager();
    purgeWaitSceneManager();
    purgeUserCustomData();
    purgeChallengeTaskManager();
    TPLSingleton<CConfigureMgr>::getSingleton().uninit();
    TPLSingleton<CConfigureMgr>::getSingleton().setProgressListener(nullptr);
    UpdateFileManager::purgeUpdateFileManager();

    CPromptSys::getSingleton().reset();
    Achievement::getSingleton().unInit();
    CSign::getSingleton().reset();
    CSign::getSingleton().setTimeSource(nullptr);
    StageManager::getSingleton().reset();
    CGameSceneManager::getSingleton().reset();
    // Tests install factories that capture their own locals by reference, so none may survive into
    // the next test.
    CGameSceneManager::setBattleLayerFactory(nullptr);
    // A static member belongs to no instance, so no reset or purge of a singleton above would
    // bring it back.
    LogoLayerClass::m_flag = 0;
    GameDriver::getSingleton().reset();

    engine::Director::getInstance()->reset();
    engine::NotificationCenter::getInstance()->removeEverything();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    // Comes after the scenes and caches are emptied, so that objects still waiting in the pool are
    // released now and not in the middle of the next test.
    engine::AutoreleasePool::current().drain();
    engine::UserDefault::destroyInstance();
}

// Repeats the parts of SetUp that resetGameState undid. The collected log is kept, so logged()
// still finds lines of the earlier run unless the test calls clearLog.
void GameFixture::restartGame()
{
    resetGameState();
    CSign::getSingleton().setTimeSource([] { return testToday(); });
    engine::FileUtils::getInstance()->setSearchPaths({""});
    GameDriver& driver = GameDriver::getSingleton();
    driver.setSleeper([this](unsigned) { ++m_sleeps; });
    driver.setDescriptionListener([this](const std::string& d) { m_descriptions.push_back(d); });
    // Zeroed between the stop and the new start, so both records cover the new run alone.
    m_sleeps = 0;
    m_descriptions.clear();
    startGame();
}

std::string GameFixture::screensFolder()
{
    return std::string(ZEPHRA_TEST_DATA) + "/game/screens";
}

std::string GameFixture::writablePath() const
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

// The runner is built on a reference to the application object, so the object is made first;
// stopGame releases them in the opposite order.
bool GameFixture::launchGame()
{
    m_app = std::make_unique<AppDelegate>();
    m_runner = std::make_unique<engine::HeadlessRunner>(*m_app);
    return m_runner->launch();
}

// A gtest ASSERT returns only from the function it stands in, so after a failed start the calling
// test still goes on to its next line.
void GameFixture::startGame(unsigned long maxFrames)
{
    ASSERT_TRUE(launchGame());
    // Stops at whichever comes first, the running game or the frame limit; the check below tells
    // the two apart.
    for (unsigned long i = 0; i < maxFrames && !GameDriver::getSingleton().isRunningGame(); ++i) m_runner->step();
    ASSERT_TRUE(GameDriver::getSingleton().isRunningGame()) << "the first screen did not show";
    m_runner->step();   // the first screen replaces the loading scene
}

void GameFixture::runFrames(unsigned long frames)
{
    ASSERT_TRUE(m_runner != nullptr);
    for (unsigned long i = 0; i < frames; ++i) m_runner->step();
}

void GameFixture::runScript(const std::string& script)
{
    ASSERT_TRUE(m_runner != nullptr);
    // Script frames count from launch: this script starts at the current frame.
    const unsigned long now = m_runner->getFrame();
    engine::InputScript input;
    std::string error;
    // At frame 40 the script "tap 10 20" is parsed as "frame 40", then "tap 10 20", so its events
    // are not placed in frames already played.
    ASSERT_TRUE(input.parse("frame " + std::to_string(now) + "\n" + script, &error)) << error;
    m_runner->setScript(input);
    // The frame number is unsigned, so the comparison comes before the subtraction: a length of 43
    // at frame 40 runs 3 frames, while 40 or less runs none instead of wrapping round to a huge
    // count.
    runFrames(input.getLength() > now ? input.getLength() - now : 0);
}

// May be called with nothing launched or twice in a row, as a test's own stop is followed by the
// one in TearDown.
void GameFixture::stopGame()
{
    if (m_runner) m_runner->shutdown();
    m_runner.reset();
    m_app.reset();
}

engine::Scene* GameFixture::runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* GameFixture::shownScreen(int id)
{
    engine::Scene* scene = runningScene();
    return scene != nullptr ? scene->getChildByTag(id) : nullptr;
}

void GameFixture::tap(float x, float y)
{
    runScript("tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
}

// Press and release share touch id 0 and one point, and both are queued before the frame, so a
// single pass of the main loop sees the whole tap.
void GameFixture::tapDirect(float x, float y)
{
    engine::Director* director = engine::Director::getInstance();
    director->queueTouch(engine::Director::TouchPhase::Began, 0, director->convertDesignToFrame({x, y}));
    director->queueTouch(engine::Director::TouchPhase::Ended, 0, director->convertDesignToFrame({x, y}));
    frameDirect();
}

void GameFixture::backKeyDirect()
{
    engine::Director::getInstance()->queueBackKey();
    frameDirect();
}

void GameFixture::frameDirect(int frames)
{
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(0.025f);
}

bool GameFixture::logged(const std::string& text) const
{
    return countLogged(text) > 0;
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
int GameFixture::countLogged(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void GameFixture::clearLog()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}

// The order carries the data: tables first, then storage, then the modules. StageManager, for one,
// reads its best scores back from storage in init.
void startModulesForScreens()
{
    // The resource root ends in game/screens, so the two relative entries lead to
    // game/progress/tables and game/config/tables. With the driver, res/Resource.cfg adds them
    // instead.
    engine::FileUtils::getInstance()->setSearchPaths({"", "../progress/tables", "../config/tables"});
    CConfigureMgr& config = TPLSingleton<CConfigureMgr>::getSingleton();
    ASSERT_TRUE(config.init());
    while (!config.finished()) ASSERT_TRUE(config.loadNext());
    ASSERT_TRUE(CLocalStorage::getSingleton().Activate());
    shareMusicManager()->init();
    ASSERT_TRUE(Strengthen::getSingleton().init());
    ASSERT_TRUE(Achievement::getSingleton().init());
    ASSERT_TRUE(EquipmentManager::getSingleton().init());
    ASSERT_TRUE(StageManager::getSingleton().init());
    ASSERT_TRUE(CSign::getSingleton().Init());
    ASSERT_TRUE(CHero::getSingleton().Init());
}

} // namespace ztest
