#pragma once
// The engine's console log and its non-fatal assertion.
//
// Lines go to stderr by default ("[I] text"). Two sinks can be installed to
// receive every line as well (the application's log file, then a test's or a
// tool's); they are called on the thread that logs.
#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The text a printf-style format and its arguments make (any length).
std::string formatArgs(const char* format, va_list args);

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the extra sink (nullptr removes it). Console output stays.
void setLogSink(LogSink sink);
// A second sink, for the application's own log file (the game's log manager
// installs it; tests and tools keep setLogSink for themselves). Called before
// the sink. nullptr removes it.
void setAppLogSink(LogSink sink);
// Silences the console (tests that provoke errors on purpose).
void setConsoleLogEnabled(bool enabled);

// Logs "Assert failed: <message> (<file>:<line> <function>)" at error level
// and lets the program continue.
void reportAssert(const char* message, const char* file, const char* function, int line);

} // namespace engine

#define ENGINE_ASSERT(cond, message)                                              \
    do {                                                                         \
        if (!(cond)) ::engine::reportAssert((message), __FILE__, __func__, __LINE__); \
    } while (0)
