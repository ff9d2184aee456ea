/*
 * Formats printf-style text for the default log, or for the engine when there is none, and can
 * also copy lines the other way, from the engine into the default log. The two directions would
 * feed each other, so the sink drops lines that a log is just echoing.
 */
#include "Classes/Support/GameLog.h"

#include <cstdarg>
#include <string>

#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"

namespace Zephra {

void gameLog(LogMessageLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = engine::formatArgs(format, args);
    va_end(args);

    LogManager* logs = LogManager::shareLogManager();
    if (logs->getDefaultLog() != nullptr) {
        logs->logMessage(text, level);
    } else {
        // Passed through "%s" so that a percent sign in the finished text is not read as a format.
        engine::log("%s", text.c_str());
    }
}

void routeEngineLogToDefaultLog(bool on)
{
    if (!on) {
        engine::setAppLogSink(nullptr);
        return;
    }
    engine::setAppLogSink([](engine::LogLevel level, const std::string& line) {
        // Such a line would re-enter Log::logMessage on a thread that already holds that log's
        // non-recursive mutex.
        if (Log::isEchoing()) return;
        LogMessageLevel game = LML_INFO;
        switch (level) {
        case engine::LogLevel::Debug: game = LML_DEBUG; break;
        case engine::LogLevel::Info: game = LML_INFO; break;
        case engine::LogLevel::Warning: game = LML_WARNING; break;
        case engine::LogLevel::Error: game = LML_ERROR; break;
        }
        // Masked: the engine has printed it already.
        LogManager::shareLogManager()->logMessage(line, game, true);
    });
}

} // namespace Zephra
