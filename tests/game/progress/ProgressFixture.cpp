/*
 * Gives each progress test its own scratch folder, captured log and freshly set up engine
 * services, and takes them down again in a fixed order. SetUp() points the file services at the
 * scratch folder, a test then calls loadTables(), activateStorage() or startProgress() as far as
 * it needs them, and TearDown() resets the singletons, which would otherwise carry state into the
 * next test. EventRecorder collects notifications, and two free functions open the database
 * directly, past the store and its scrambling.
 */
#include "game/progress/ProgressFixture.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/Achievement.h"
#include "Classes/Progress/AchievementEvent.h"
#include "Classes/Progress/EquipmentManager.h"
#include "Classes/Progress/Hero.h"
#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/MusicManager.h"
#include "Classes/Progress/PromptSys.h"
#include "Classes/Progress/Sign.h"
#include "Classes/Progress/Store.h"
#include "Classes/Progress/Strengthen.h"
#include "Classes/Progress/UserCustomData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "Classes/Support/LogManager.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

namespace ztest {

void ProgressFixture::SetUp()
{
    Zephra::LogManager::shareLogManager()->setExceptionLogging(false);
    engine::setConsoleLogEnabled(false);
    // The store's worker thread can log while the test searches the lines, hence the mutex around
    // m_log.
    engine::setLogSink([this](engine::LogLevel, const std::string& line) {
        std::lock_guard<std::mutex> lock(m_logMutex);
        m_log.push_back(line);
    });
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together give a folder no other test uses, so their databases never
    // meet.
    m_scratch = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "progress" /
                (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what a run that ended before TearDown() may have left behind.
    std::filesystem::remove_all(m_scratch);
    std::filesystem::create_directories(m_scratch / "writable");

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath((m_scratch / "writable").string());
    files->setResourceRoot(std::string(ZEPHRA_TEST_DATA) + "/game");
    files->setSearchPaths({"progress/tables", "config/tables"});
    // Comes after the paths are set, so that the next getInstance() builds its object with them in
    // place.
    engine::UserDefault::destroyInstance();
}

void ProgressFixture::TearDown()
{
    using namespace Zephra;
    // The progress objects are reset first, while the store is still active; the store is then
    // closed, and the shared engine services go last.
    TPLSingleton<CPromptSys>::getSingleton().reset();
    TPLSingleton<Achievement>::getSingleton().unInit();
    TPLSingleton<CSign>::getSingleton().reset();
    TPLSingleton<CSign>::getSingleton().setTimeSource(nullptr);
    purgeMusicManager();
    purgeUserCustomData();
    engine::Director::getInstance()->reset();
    Zephra::CLocalStorage& storage = Zephra::TPLSingleton<Zephra::CLocalStorage>::getSingleton();
    storage.Deactivate();
    // The store object lives on after the test, so a hook left in place would run in the next one.
    storage.SetBeforeStoreHook(nullptr);
    storage.SetBeforeSleepHook(nullptr);
    Zephra::TPLSingleton<Zephra::CConfigureMgr>::getSingleton().uninit();
    engine::NotificationCenter::getInstance()->removeEverything();
    engine::AutoreleasePool::current().drain();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    // The sink captures this fixture and must be gone before it is destroyed. Until here it still
    // catches lines logged during the shutdown.
    engine::setLogSink(nullptr);
    engine::setConsoleLogEnabled(true);
    Zephra::LogManager::purgeLogManager();
    // With an error_code, remove_all() reports trouble without throwing, so a folder that cannot
    // be deleted does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(m_scratch, ignored);
}

void ProgressFixture::loadTables()
{
    Zephra::CConfigureMgr& config = Zephra::TPLSingleton<Zephra::CConfigureMgr>::getSingleton();
    // Tables load one per loadNext() call. The assertion inside the loop returns at the first
    // failure, so a table that cannot load does not keep the loop running.
    ASSERT_TRUE(config.init());
    while (!config.finished()) ASSERT_TRUE(config.loadNext());
}

void ProgressFixture::activateStorage()
{
    ASSERT_TRUE(Zephra::TPLSingleton<Zephra::CLocalStorage>::getSingleton().Activate());
}

void ProgressFixture::startProgress()
{
    using namespace Zephra;
    // Tables and storage are made ready before the progress objects are initialised.
    loadTables();
    activateStorage();
    ASSERT_TRUE(TPLSingleton<Strengthen>::getSingleton().init());
    ASSERT_TRUE(TPLSingleton<Achievement>::getSingleton().init());
    ASSERT_TRUE(TPLSingleton<EquipmentManager>::getSingleton().init());
    ASSERT_TRUE(TPLSingleton<CSign>::getSingleton().Init());
    ASSERT_TRUE(TPLSingleton<CHero>::getSingleton().Init());
}

void ProgressFixture::overrideTable(const std::string& name, const std::string& text)
{
    const std::filesystem::path folder = m_scratch / "tables";
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the text is completely
    // written before anything reads the file.
    std::ofstream(folder / name, std::ios::binary) << text;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Puts the folder first so that its copy is found before the regular table, and just once
    // however many tables are overridden. front() needs a non-empty list, which SetUp() provides.
    // Tables already loaded are not read again here.
    if (paths.front() != folder.string()) paths.insert(paths.begin(), folder.string());
    files->setSearchPaths(paths);
}

void ProgressFixture::runScene()
{
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    // One frame with no time passing lets the director take up the scene without advancing timers.
    engine::Director::getInstance()->mainLoop(0.f);
}

EventRecorder::EventRecorder()
{
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, Zephra::kEventPropertyChange, [this](engine::Ref* e) {
        // A cast to a reference throws std::bad_cast if the event has another type, so a wrong
        // event cannot be misread as a property id.
        properties.push_back(dynamic_cast<Zephra::CPropertyChangeEvent&>(*e).propertyId);
    });
    center->addObserver(this, Zephra::kEventAchiFinsh, [this](engine::Ref* e) {
        auto& event = dynamic_cast<Zephra::CAchievementEvent&>(*e);
        achievements.emplace_back(event.condition, event.value);
    });
    center->addObserver(this, Zephra::kEventBuyWingSuccess, [this](engine::Ref*) { ++wingBought; });
    center->addObserver(this, Zephra::kEventStrengthenLevel, [this](engine::Ref*) { ++strengthenLevel; });
}

EventRecorder::~EventRecorder()
{
    // The callbacks capture this object, so they have to be removed before it goes away.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

std::string ProgressFixture::writablePath()
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

bool ProgressFixture::logged(const std::string& text) const
{
    return countLogged(text) > 0;
}

int ProgressFixture::countLogged(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    // Counts lines that contain the text, so a line with two occurrences counts once.
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void ProgressFixture::clearLog()
{
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.clear();
}

// Returns the bytes as stored, still scrambled. A missing file, table or key gives an empty
// string, and so does an empty value; found is what tells them apart.
std::string rawStoredValue(const std::string& databasePath, const std::string& table, const std::string& key,
                           bool* found)
{
    if (found != nullptr) *found = false;
    sqlite3* db = nullptr;
    std::string value;
    // Opened read-only, so looking into a database that does not exist does not create one.
    if (sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // SQL parameters can stand for values but not for table names, so the table is joined into
        // the text and the key is bound.
        const std::string sql = "SELECT value FROM " + table + " WHERE key=?;";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                // The byte count keeps zero bytes inside the value. It is asked for after
                // sqlite3_column_text(), so it belongs to the text form.
                if (text != nullptr) value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
                if (found != nullptr) *found = true;
            }
        }
        // Has to come before the close, because sqlite3_close() refuses a connection with open
        // statements. A null statement is accepted.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// Creates the file if needed, which lets a test lay down tables and triggers before the store is
// activated. A SELECT without rows also counts as success, so it can check that a table exists.
bool execSql(const std::string& databasePath, const std::string& sql)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK &&
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite can hand out a connection even when opening fails, so it is closed in either case;
    // null is accepted.
    sqlite3_close(db);
    return done;
}

} // namespace ztest
