/*
 * Filters a message by level and passes it to listeners, engine and file under one lock held from
 * start to finish. Stream objects gather their text without that lock and reach logMessage only
 * when they are destroyed, so the log must outlive them. A per-thread flag is up during the engine
 * call, which lets a sink on that thread tell an echo from an engine line.
 */
#include "Classes/Support/Log.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace Zephra {

namespace {
// Per thread, so an echo on one thread does not hide engine lines of another.
thread_local bool t_echoing = false;
} // namespace

bool Log::isEchoing()
{
    return t_echoing;
}

Log::Stream::Stream(Log* target, LogMessageLevel level, bool maskDebug)
    : m_target(target), m_level(level), m_mask(maskDebug)
{
}

Log::Stream::Stream(Stream&& other) noexcept
    : m_target(other.m_target), m_level(other.m_level), m_mask(other.m_mask), m_cache(std::move(other.m_cache))
{
    // Unbinds the moved-from stream; otherwise both destructors would log.
    other.m_target = nullptr;
}

Log::Stream::~Stream()
{
    if (m_target != nullptr) {
        m_target->logMessage(m_cache.str(), m_level, m_mask);
    }
}

Log::Log(const std::string& name, bool toConsole, bool withoutFile)
    : m_toConsole(toConsole), m_withoutFile(withoutFile), m_name(name)
{
    if (!m_withoutFile) {
        open(name.c_str(), std::ios::out | std::ios::trunc);
    }
}

Log::~Log()
{
    if (!m_withoutFile && is_open()) {
        close();
    }
}

void Log::logMessage(const std::string& message, LogMessageLevel level, bool maskDebug)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // With the detail at LML_WARNING (3), Notify (2) is dropped and Warning (3) passes.
    if (level < m_logDetail) {
        return;
    }
    for (LogListener* listener : m_listeners) {
        listener->messageLogged(message, level, maskDebug, m_name);
    }
    if (m_toConsole && !maskDebug) {
        t_echoing = true;
        // Notify (2) is below Warning and goes out as Info; a value above 4 goes out as Error.
        engine::logAt(level >= LML_ERROR     ? engine::LogLevel::Error
                      : level >= LML_WARNING ? engine::LogLevel::Warning
                      : level >= LML_INFO    ? engine::LogLevel::Info
                                             : engine::LogLevel::Debug,
                      "%s", message.c_str());
        t_echoing = false;
    }
    if (m_withoutFile) {
        return;
    }
    // One write per line so the file never holds half a line on a crash.
    std::string line;
    // Brackets, separators and line end take 6 characters, the level word up to 7 and the time 8:
    // 21 in all, so the line is built without growing.
    line.reserve(message.size() + 24);
    line += '[';
    line += LogMessageLevelToChar(level);
    line += "] ";
    line += engine::localTimeHms(engine::wallTime());
    line += ": ";
    line += message;
    line += '\n';
    write(line.data(), static_cast<std::streamsize>(line.size()));
    flush();
}

void Log::setLogDetail(LogMessageLevel level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logDetail = level;
}

LogMessageLevel Log::getLogDetail() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logDetail;
}

void Log::addListener(LogListener* listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.push_back(listener);
}

void Log::removeListener(LogListener* listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Removes one entry only: a listener added twice is still called once per message.
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) {
        m_listeners.erase(it);
    }
}

Log::Stream Log::stream(LogMessageLevel level, bool maskDebug)
{
    return Stream(this, level, maskDebug);
}

const char* Log::LogMessageLevelToChar(LogMessageLevel level)
{
    switch (static_cast<int>(level)) {
    case LML_DEBUG: return "Debug";
    case LML_INFO: return "Info";
    case LML_NOTIFY: return "Notify";
    case LML_WARNING: return "Warning";
    case LML_ERROR: return "Error";
    default: return "UnValid";
    }
}

} // namespace Zephra
