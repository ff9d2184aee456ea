#pragma once
// GameDriver: the start-up sequence and the per-frame loading step.
//
// init() (from the launch hook): the loading scene, the update-file list,
// the resource search paths of "res/Resource.cfg", the preload manager, the
// default log "Client.log" in the writable directory, the waiting-screen
// manager and the configuration manager's init, then schedules
// onLoadingNotification every frame. It fails when the loading scene cannot
// be made, and also when the configuration manager cannot start (prompt texts
// or action scripts unreadable): then no table loaders are registered and
// loading them would only read empty tables, so start-up stops there with
// the reason in getStartupError().
//
// onLoadingNotification: one table per frame while tables remain; then local
// storage, music, user settings and the six progress modules (each step is
// tried again on the next frame while local storage or a module fails, and
// nothing is shown meanwhile); then the first screen and "FirstOpen" = 2.
// A save that cannot be opened for a reason that does not pass by itself
// (not a database, damaged, cannot be created, read-only) is tried for
// kStorageGiveUpSeconds, then start-up stops with a data error naming the
// file, SQLite's reason and what the player can do; the file is left as it is.
//
// Descriptions: while the loading screen is held, each one counts; when the
// count reaches 30 it restarts at 1 and the main thread sleeps for a second
// (once in a full start-up, at the 29th of its 39 descriptions).
//
// Data errors raised while the tables load (the game's exceptions) are not
// caught here: they end the frame and reach the platform's main loop.
#include <functional>
#include <string>

#include "Classes/Support/TPLSingleton.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace Zephra {

class PreloadLayer;

class GameDriver : public engine::Node, public TPLSingleton<GameDriver> {
public:
    static constexpr unsigned char kRunStateStorage = 13;
    static constexpr const char* kFirstOpenKey = "FirstOpen";
    static constexpr int kThrottleCount = 30;
    static constexpr float kStorageGiveUpSeconds = 3.f;
    static constexpr const char* kLoadingKey = "GameDriver::onLoadingNotification";

    using Sleeper = std::function<void(unsigned seconds)>;
    using DescriptionListener = std::function<void(const std::string&)>;

    GameDriver();
    ~GameDriver() override;

    bool init() override;
    bool run_logo();
    bool parseResourceCfg();
    void promptWithDialog();
    void onLoadingNotification(float dt);
    void addDescription(const std::string& description);
    void uninit();
    // Opens "Client.log" in the writable folder as the default log (the
    // launch does it first, so the whole start-up is in it) and sends the
    // engine's lines there too. Again: the same log.
    void openLog();

    // Background / foreground steps (the application object forwards here).
    void enterBackground();
    void enterForeground();

    bool isLoading() const;
    bool isRunningGame() const { return m_started; }
    int getDescriptionCounter() const { return m_descriptionCounter; }
    PreloadLayer* getPreloadLayer() const { return m_preload.get(); }
    const std::string& getStartupError() const { return m_startupError; }

    // The throttle's sleep (unless replaced, e.g. by tests: std::this_thread::sleep_for
    // on the real clock, nothing on the manual clock).
    void setSleeper(Sleeper sleeper) { m_sleeper = std::move(sleeper); }
    // Sees every description as it is announced (tests, tools).
    void setDescriptionListener(DescriptionListener listener) { m_listener = std::move(listener); }
    // Forgets a previous run (tests start the game several times in one process).
    void reset();

private:
    void writeFirstOpen(int value);

    engine::RefPtr<PreloadLayer> m_preload;
    int m_descriptionCounter = 1;
    void giveUpOnStorageAfter(float dt);
    bool m_started = false;
    float m_storageFailingFor = 0.f;   // seconds the save has failed to open for good
    std::string m_startupError;
    Sleeper m_sleeper;
    DescriptionListener m_listener;
};

} // namespace Zephra
