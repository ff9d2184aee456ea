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
        engine::log("%s", text.c_str());
    }
}

} // namespace Zephra
