/*
 * Exercises single logs, the manager that owns named logs, and the routing of game and engine
 * messages into the default log. Results are seen in three places: the log file read back from
 * disk, a recording listener, and a sink that captures the engine's console lines. The manager and
 * the engine's log settings are global, so the fixture purges the manager after each test and
 * tests that install a sink remove it again. Files are read after the log is destroyed, or while
 * it is still open where a test relies on lines already being on disk.
 */
#include "Classes/Support/LogManager.h"
#include "Classes/Support/GameLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

using namespace Zephra;

namespace {

// Tests share the build folder, so each needs its own file name to avoid reading another's lines.
std::string tempPath(const std::string& name)
{
    return std::string(ZEPHRA_BUILD_DIR) + "/logtest_" + name;
}

// A file that can't be opened gives an empty list, so callers check the line count before
// indexing.
std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Flattens each message to "text|level|m or -|log name", with the level as a number, so one string
// comparison covers all four arguments. Recorders that share an order list also reveal the
// sequence in which listeners were called.
struct Recorder : LogListener {
    std::vector<std::string> seen;
    std::string tag;
    std::vector<std::string>* order = nullptr;
    void messageLogged(const std::string& message, LogMessageLevel level, bool mask, const std::string& name) override
    {
        seen.push_back(message + "|" + std::to_string(level) + "|" + (mask ? "m" : "-") + "|" + name);
        if (order != nullptr) {
            order->push_back(tag);
        }
    }
};

class LogTest : public ::testing::Test {
protected:
    // Destroys the logs the manager still owns, so the next test starts with no default log. Log
    // pointers from createLog are invalid afterwards.
    void TearDown() override { LogManager::purgeLogManager(); }
};

} // namespace

TEST_F(LogTest, WritesTimestampedLinesAtOrAboveDetail)
{
    const std::string path = tempPath("detail.log");
    {
        // The inner scope destroys the log before the file is read.
        Log log(path, false, false);
        log.setLogDetail(LML_WARNING);
        log.logMessage("below", LML_NOTIFY);
        log.logMessage("at", LML_WARNING);
        // Filtering compares numbers only: 7 is above the warning level 3, so the line is kept
        // although no level has that value, and its word becomes "UnValid".
        log.logMessage("odd level", static_cast<LogMessageLevel>(7));
        // The temporary stream delivers its text when the statement ends, as one message.
        log.stream(LML_ERROR) << "streamed " << 42;
    }
    const std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamp(R"(^\[(\w+)\] \d\d:\d\d:\d\d: (.*)$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, stamp)) << lines[0];
    EXPECT_EQ(m[1], "Warning");
    EXPECT_EQ(m[2], "at");
    ASSERT_TRUE(std::regex_match(lines[1], m, stamp));
    EXPECT_EQ(m[1], "UnValid");
    ASSERT_TRUE(std::regex_match(lines[2], m, stamp));
    EXPECT_EQ(m[1], "Error");
    EXPECT_EQ(m[2], "streamed 42");
    std::remove(path.c_str());
}

TEST_F(LogTest, LevelWords)
{
    const std::vector<std::pair<int, const char*>> words = {
        {0, "Debug"}, {1, "Info"}, {2, "Notify"}, {3, "Warning"}, {4, "Error"}, {5, "UnValid"}, {9, "UnValid"}};
    for (const auto& w : words) {
        EXPECT_STREQ(Log::LogMessageLevelToChar(static_cast<LogMessageLevel>(w.first)), w.second);
    }
}

TEST_F(LogTest, ListenersConsoleAndMask)
{
    Log log("mem", true, true);
    std::vector<std::string> order;
    Recorder first;
    first.tag = "first";
    first.order = &order;
    Recorder second;
    second.tag = "second";
    second.order = &order;
    log.addListener(&first);
    log.addListener(&second);

    // The console echo is the engine's log line, at the message's level.
    std::vector<std::pair<engine::LogLevel, std::string>> echoed;
    // The sink holds a reference to the local list, so it has to be removed before this test
    // returns.
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) { echoed.emplace_back(level, line); });
    log.logMessage("shown", LML_INFO, false);
    log.logMessage("masked", LML_ERROR, true);
    engine::setLogSink(nullptr);

    // Masking keeps a message off the console only; listeners still receive it, with the flag set.
    EXPECT_EQ(echoed, (std::vector<std::pair<engine::LogLevel, std::string>>{{engine::LogLevel::Info, "shown"}}));
    EXPECT_EQ(first.seen, (std::vector<std::string>{"shown|1|-|mem", "masked|4|m|mem"}));
    // Each message goes to both listeners in the order they were added before the next message
    // starts.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first", "second"}));

    log.removeListener(&first);
    log.logMessage("later", LML_INFO, true);
    EXPECT_EQ(first.seen.size(), 2u);
    EXPECT_EQ(second.seen.size(), 3u);
}

TEST_F(LogTest, WithoutFileCreatesNoFile)
{
    const std::string path = tempPath("nofile.log");
    // A file left by an earlier run would make the check below fail.
    std::remove(path.c_str());
    {
        Log log(path, false, true);
        log.logMessage("x", LML_ERROR);
    }
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(LogTest, LinesFromTwoThreadsNeverInterleave)
{
    const std::string path = tempPath("threads.log");
    Log* log = LogManager::shareLogManager()->createLog(path, true, false, false);
    const std::string a(200, 'a');
    const std::string b(200, 'b');
    auto writer = [log](const std::string& text) {
        for (int i = 0; i < 500; ++i) {
            log->logMessage(text, LML_INFO);
        }
    };
    std::thread t1(writer, a);
    std::thread t2(writer, b);
    t1.join();
    t2.join();
    // Purging closes the file, but it also deletes the log both threads use, so it must come after
    // the joins.
    LogManager::purgeLogManager();

    const std::vector<std::string> lines = readLines(path);
    // Two writers with 500 messages each; a lost line changes the count.
    ASSERT_EQ(lines.size(), 1000u);
    // A line must be 200 equal letters after its stamp, so two messages mixed or cut short cannot
    // match.
    const std::regex whole("^\\[Info\\] \\d\\d:\\d\\d:\\d\\d: (a{200}|b{200})$");
    for (const std::string& line : lines) {
        ASSERT_TRUE(std::regex_match(line, whole)) << line.substr(0, 80);
    }
    std::remove(path.c_str());
}

TEST_F(LogTest, CreateLogWithTakenNameReturnsTheSameLog)
{
    LogManager* logs = LogManager::shareLogManager();
    const std::string path = tempPath("dup.log");
    Log* first = logs->createLog(path, false, false, false);
    first->logMessage("kept", LML_INFO);
    Log* other = logs->createLog(tempPath("other.log"), true, false, true);
    EXPECT_EQ(logs->getDefaultLog(), other);

    Log* again = logs->createLog(path, true, false, false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(logs->getDefaultLog(), first); // the make-default flag still applies
    // The log is still open here, so its line must have reached the file by the time logMessage
    // returned.
    EXPECT_EQ(readLines(path).size(), 1u);   // the file was not truncated
    std::remove(path.c_str());
}

TEST_F(LogTest, DestroyingTheDefaultPicksTheFirstByName)
{
    LogManager* logs = LogManager::shareLogManager();
    Log* c = logs->createLog("c", true, false, true);
    Log* a = logs->createLog("a", false, false, true);
    logs->createLog("b", false, false, true);
    EXPECT_EQ(logs->getDefaultLog(), c);
    EXPECT_EQ(logs->getLog("a"), a);
    EXPECT_EQ(logs->getLog("zz"), nullptr);

    // Logs can be destroyed by pointer or by name. Removing the default promotes a remaining log,
    // and removing the last one leaves none.
    logs->destroyLog(c);
    EXPECT_EQ(logs->getDefaultLog(), a);
    EXPECT_EQ(logs->getLog("c"), nullptr);
    logs->destroyLog("a");
    EXPECT_EQ(logs->getDefaultLog(), logs->getLog("b"));
    logs->destroyLog("b");
    EXPECT_EQ(logs->getDefaultLog(), nullptr);
}

TEST_F(LogTest, ManagerForwardsToTheDefaultLog)
{
    LogManager* logs = LogManager::shareLogManager();
    // No default: nothing happens, the stream is unbound.
    logs->logMessage("lost", LML_ERROR);
    logs->stream(LML_ERROR) << "lost too";

    // The make-default flag is false, yet this log becomes the default because none existed.
    Log* log = logs->createLog("fwd", false, false, true);
    Recorder rec;
    log->addListener(&rec);
    // The manager passes the threshold on to the default log, so the info message below is dropped
    // and only two entries are recorded.
    logs->setLogDetail(LML_WARNING);
    EXPECT_EQ(log->getLogDetail(), LML_WARNING);
    logs->logMessage("dropped", LML_INFO);
    logs->logMessage("kept", LML_WARNING);
    logs->stream(LML_ERROR, true) << "s" << 1;
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"kept|3|-|fwd", "s1|4|m|fwd"}));

    Log* other = logs->createLog("other", false, false, true);
    // Returns the previous default, which lets a caller restore it later.
    EXPECT_EQ(logs->setDefaultLog(other), log);
    EXPECT_EQ(logs->getDefaultLog(), other);
    // The log outlives the local recorder, so the recorder is taken off first.
    log->removeListener(&rec);
}

TEST_F(LogTest, GameLogFormatsIntoTheDefaultLog)
{
    Log* log = LogManager::shareLogManager()->createLog(tempPath("gamelog.log"), true, false);
    Recorder recorder;
    log->addListener(&recorder);
    gameLog(LML_WARNING, "SuperPlane::init faild,can not find %d resource (%s)", 42, "plane");
    // Longer than any fixed buffer a formatter might use.
    gameLog(LML_DEBUG, "%s", std::string(5000, 'x').c_str());
    log->removeListener(&recorder);
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0], "SuperPlane::init faild,can not find 42 resource (plane)|3|-|" + tempPath("gamelog.log"));
    // The separator right after 5000 letters proves that the text was neither cut nor extended.
    EXPECT_EQ(recorder.seen[1].substr(0, 5001), std::string(5000, 'x') + "|");
}

// With the engine routed into the default log, its file holds every line the
// console shows exactly once: the game's own, the engine's and a log echo.
TEST_F(LogTest, TheDefaultLogFileHoldsEachConsoleLineOnce)
{
    const std::string path = tempPath("routed.log");
    // Console echo is on, so a line written to this log also passes through the engine log, which
    // is routed back here. That loop must not write the line twice.
    LogManager::shareLogManager()->createLog(path, true, true);
    std::vector<std::string> console;
    // Turns off the real console output; the sink still receives every line.
    engine::setConsoleLogEnabled(false);
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { console.push_back(line); });
    routeEngineLogToDefaultLog(true);
    gameLog(LML_INFO, "game %d", 1);
    engine::logAt(engine::LogLevel::Warning, "engine %d", 2);
    LogManager::shareLogManager()->logMessage("manager 3", LML_ERROR);
    routeEngineLogToDefaultLog(false);
    // With the route off, this line reaches the sink but not the file: four console lines against
    // three in the file.
    engine::log("after the route is off");
    engine::setLogSink(nullptr);
    engine::setConsoleLogEnabled(true);

    EXPECT_EQ(console, (std::vector<std::string>{"game 1", "engine 2", "manager 3", "after the route is off"}));
    const std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex shape(R"(\[(Info|Warning|Error)\] \d\d:\d\d:\d\d: (game 1|engine 2|manager 3))");
    for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
    // The engine's warning level must survive the routing, not just its text.
    EXPECT_NE(lines[1].find("[Warning]"), std::string::npos);
}
