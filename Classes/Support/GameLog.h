#pragma once
// printf-style lines into the log manager's default log (console and
// "Client.log"), for game code that logs formatted values:
//   gameLog(LML_WARNING, "SuperPlane::init faild,can not find %d resource", id);
// Without a default log (tools, some tests) the line goes to the engine's
// console log instead, so nothing is lost.
#include "Classes/Support/Log.h"

namespace Zephra {

void gameLog(LogMessageLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// On: the engine's own lines (already on the console) are written to the
// default log's file as well, so "Client.log" holds what the console shows.
// Off before the log manager is purged.
void routeEngineLogToDefaultLog(bool on);

} // namespace Zephra
