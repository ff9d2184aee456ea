/*
 * Keeps one manager, built on demand, that maps names to logs and points at the default one. The
 * instance mutex guards only its creation and deletion; the member mutex guards the map, the
 * default and the calls made through them. That second mutex is recursive, so a listener called
 * from logMessage may call the manager again on the same thread. Returned Log pointers are used
 * outside the lock and are dead after destroyLog or the purge.
 */
#include "Classes/Support/LogManager.h"

namespace Zephra {

namespace {
std::mutex g_instanceMutex;
LogManager* g_instance = nullptr;
} // namespace

LogManager* LogManager::shareLogManager()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr) {
        g_instance = new LogManager();
    }
    return g_instance;
}

void LogManager::purgeLogManager()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

LogManager::~LogManager()
{
    for (auto& entry : m_logs) {
        delete entry.second;
    }
}

Log* LogManager::createLog(const std::string& name, bool makeDefault, bool toConsole, bool withoutFile)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Log* log = nullptr;
    auto it = m_logs.find(name);
    if (it != m_logs.end()) {
        // A second Log on the same path would truncate the file the first one
        // is writing and leak; hand out the one we have.
        log = it->second;
    } else {
        log = new Log(name, toConsole, withoutFile);
        m_logs.emplace(name, log);
    }
    // The first log becomes the default without asking, as does one created or fetched while there
    // is no default.
    if (m_defaultLog == nullptr || makeDefault) {
        m_defaultLog = log;
    }
    return log;
}

Log* LogManager::getLog(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_logs.find(name);
    return it == m_logs.end() ? nullptr : it->second;
}

void LogManager::destroyLog(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_logs.find(name);
    if (it == m_logs.end()) {
        return;
    }
    Log* log = it->second;
    // Erased before a new default is picked, so the dying log cannot be chosen: with logs A, B and
    // C and default A, B takes over.
    m_logs.erase(it);
    if (m_defaultLog == log) {
        m_defaultLog = m_logs.empty() ? nullptr : m_logs.begin()->second;
    }
    // Comes last because name may be a reference to the string inside this very log, as it is when
    // called from the pointer overload.
    delete log;
}

void LogManager::destroyLog(Log* log)
{
    if (log != nullptr) {
        destroyLog(log->getName());
    }
}

Log* LogManager::getDefaultLog()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_defaultLog;
}

Log* LogManager::setDefaultLog(Log* log)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Log* previous = m_defaultLog;
    // The log is not added to the map, so one from elsewhere is not deleted here and must outlive
    // its time as default. Null switches off logging through the manager.
    m_defaultLog = log;
    return previous;
}

void LogManager::logMessage(const std::string& message, LogMessageLevel level, bool maskDebug)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_defaultLog != nullptr) {
        m_defaultLog->logMessage(message, level, maskDebug);
    }
}

// Reaches the current default only; a log made default later keeps its own detail.
void LogManager::setLogDetail(LogMessageLevel level)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_defaultLog != nullptr) {
        m_defaultLog->setLogDetail(level);
    }
}

Log::Stream LogManager::stream(LogMessageLevel level, bool maskDebug)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Bound to the default of this moment: changing the default before the stream is destroyed
    // does not redirect its text.
    return Log::Stream(m_defaultLog, level, maskDebug);
}

void LogManager::setExceptionLogging(bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_exceptionLogging = enabled;
}

bool LogManager::isExceptionLogging() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_exceptionLogging;
}

} // namespace Zephra
