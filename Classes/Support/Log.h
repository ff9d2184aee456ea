#pragma once
// A named log: an output file stream (the name is the file path) that writes
// time-stamped lines and, optionally, echoes messages to the engine's log
// (standard error, "[I] message", like the engine's own lines).
//
// logMessage(message, level, mask):
//   1. dropped when level is below the log detail;
//   2. every listener is told (message, level, mask, log name), in order added;
//   3. with "to console" and mask false, the message goes to the engine's
//      log (its console and sinks; see isEchoing);
//   4. unless "without file", one line "[<Word>] HH:MM:SS: <message>" is
//      written to the file and flushed (the log survives a crash).
// Level words: Debug, Info, Notify, Warning, Error; 5 or more "UnValid".
//
// The storage worker thread logs too, so a log's writes (console and file) are
// serialised by a mutex: lines from two threads never interleave. Listeners
// are called under that lock and must not log to the same log.
//
// A file that cannot be opened leaves the stream failed: file writes are lost
// silently, listeners and console output still work.
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace Zephra {

enum LogMessageLevel : int {
    LML_DEBUG = 0,
    LML_INFO = 1,
    LML_NOTIFY = 2,
    LML_WARNING = 3,
    LML_ERROR = 4,
};

class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void messageLogged(const std::string& message, LogMessageLevel level, bool maskDebug,
                               const std::string& logName) = 0;
};

class Log : public std::ofstream {
public:
    // Collects the text of one message; logs it when destroyed. A stream that
    // is not bound to a log (the log manager without a default log) discards.
    class Stream {
    public:
        Stream(Log* target, LogMessageLevel level, bool maskDebug);
        Stream(Stream&& other) noexcept;
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        Stream& operator=(Stream&&) = delete;
        ~Stream();

        template <typename T>
        Stream& operator<<(const T& value)
        {
            m_cache << value;
            return *this;
        }

    private:
        Log* m_target;
        LogMessageLevel m_level;
        bool m_mask;
        std::ostringstream m_cache;
    };

    Log(const std::string& name, bool toConsole = true, bool withoutFile = false);
    ~Log() override;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void logMessage(const std::string& message, LogMessageLevel level = LML_NOTIFY, bool maskDebug = false);
    void setLogDetail(LogMessageLevel level);
    LogMessageLevel getLogDetail() const;
    const std::string& getName() const { return m_name; }
    bool isDebugOutputEnabled() const { return m_toConsole; }
    bool isFileOutputSuppressed() const { return m_withoutFile; }

    void addListener(LogListener* listener);
    void removeListener(LogListener* listener);

    Stream stream(LogMessageLevel level = LML_NOTIFY, bool maskDebug = false);

    static const char* LogMessageLevelToChar(LogMessageLevel level);
    // True while this thread's log echoes a line to the engine's console (a
    // sink that copies engine lines into a log skips it: the log writes it).
    static bool isEchoing();

private:
    bool m_toConsole;
    bool m_withoutFile;
    LogMessageLevel m_logDetail = LML_DEBUG;
    std::string m_name;
    std::vector<LogListener*> m_listeners;
    mutable std::mutex m_mutex;
};

} // namespace Zephra
