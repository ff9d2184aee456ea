#include "Classes/Support/GameLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Support/LogManager.h"
#include "engine/base/Log.h"

namespace Zephra {

void gameLog(LogMessageLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    va_end(args);

    LogManager* logs = LogManager::shareLogManager();
    if (logs->getDefaultLog() != nullptr) {
        logs->logMessage(text, level);
    } else {
        engine::log("%s", text.c_str());
    }
}

} // namespace Zephra
