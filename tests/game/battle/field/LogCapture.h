#pragma once
// Collects the engine's log lines (where game lines go when no default log
// is open) for the duration of a test, with the console silenced.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace ztest {

class LogCapture {
public:
    LogCapture()
    {
        engine::setConsoleLogEnabled(false);
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture()
    {
        engine::setLogSink(nullptr);
        engine::setConsoleLogEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(const std::string& text) const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    bool has(const std::string& text) const { return count(text) > 0; }

    std::vector<std::string> lines;
};

} // namespace ztest
