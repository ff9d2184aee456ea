/*
 * Formats each log line once and passes it to the console and to up to two sinks. The public
 * functions gather their arguments for emit(), which does the delivery. One mutex guards the
 * console flag and both sink slots; the slots and the mutex are function-local statics, built on
 * first use, so logging also works during static initialisation.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

LogSink& sinkSlot()
{
    static LogSink sink;
    return sink;
}

LogSink& appSinkSlot()
{
    static LogSink sink;
    return sink;
}

bool g_console = true;

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}

void emit(LogLevel level, const char* format, va_list args)
{
    const std::string line = formatArgs(format, args);
    LogSink appSink;
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (g_console) {
            std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
        }
        // Sinks are copied under the lock but called after it is released, so a sink can call
        // setLogSink() without deadlocking. A sink that was just replaced may still receive this
        // line.
        appSink = appSinkSlot();
        sink = sinkSlot();
    }
    if (appSink) appSink(level, line);
    if (sink) sink(level, line);
}

} // namespace

std::string formatArgs(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy because a va_list cannot be read twice. The count
    // leaves out the terminator: "%d" with 42 gives 2, so the buffer needs 3. An error or empty
    // result leaves the text empty.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        text.assign(buf.data(), static_cast<std::size_t>(n));
    }
    return text;
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(LogLevel::Info, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

void setLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    sinkSlot() = std::move(sink);
}

void setAppLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    appSinkSlot() = std::move(sink);
}

void setConsoleLogEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(logMutex());
    g_console = enabled;
}

void reportAssert(const char* message, const char* file, const char* function, int line)
{
    logAt(LogLevel::Error, "Assert failed: %s (%s:%d %s)", message ? message : "", file, line, function);
}

} // namespace engine
