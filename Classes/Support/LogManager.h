#pragma once
// The process-wide set of named logs, with one default log that game code
// writes through:
//   LogManager::shareLogManager()->logMessage("...", LML_WARNING);
//
// The manager owns its logs. Without a default log, logMessage, setLogDetail
// and stream do nothing (the stream is not bound to any log).
//
// createLog with a name already taken returns the existing log instead of
// opening (and truncating) the same file a second time; the make-default flag
// still applies to it.
//
// "Exception logging" (on by default) makes the game's exceptions write their
// text to the default log when they are built; tests that raise on purpose
// may switch it off.
//
// The manager may be used from the storage worker thread as well as the main
// thread; its map and default pointer are guarded by a mutex. Create and purge
// it on the main thread while no other thread logs.
#include <map>
#include <mutex>
#include <string>

#include "Classes/Support/Log.h"

namespace Zephra {

class LogManager {
public:
    // Created on first call.
    static LogManager* shareLogManager();
    // Deletes the manager and every log.
    static void purgeLogManager();

    Log* createLog(const std::string& name, bool makeDefault = false, bool toConsole = true,
                   bool withoutFile = false);
    Log* getLog(const std::string& name);
    // Deletes the log; if it was the default, the first remaining log in name
    // order becomes the default (null when none is left).
    void destroyLog(const std::string& name);
    void destroyLog(Log* log);

    Log* getDefaultLog();
    // Returns the previous default.
    Log* setDefaultLog(Log* log);

    void logMessage(const std::string& message, LogMessageLevel level = LML_NOTIFY, bool maskDebug = false);
    void setLogDetail(LogMessageLevel level);
    Log::Stream stream(LogMessageLevel level = LML_NOTIFY, bool maskDebug = false);

    void setExceptionLogging(bool enabled);
    bool isExceptionLogging() const;

    LogManager(const LogManager&) = delete;
    LogManager& operator=(const LogManager&) = delete;

private:
    LogManager() = default;
    ~LogManager();

    std::map<std::string, Log*> m_logs;
    Log* m_defaultLog = nullptr;
    bool m_exceptionLogging = true;
    mutable std::recursive_mutex m_mutex;
};

} // namespace Zephra
