// Kills a writing process at random moments and checks the save file after
// each kill: it must be a sound database whose every value is one that was
// written for its key, and every write the child saw committed must be
// there. Writes that were only queued may be lost; the test reports how
// many were.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/LocalStorageCore.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

extern char** environ;

using namespace Zephra;

namespace {

constexpr const char* kChildDirVar = "ZEPHRA_STORAGE_CRASH_DIR";
constexpr const char* kChildFdVar = "ZEPHRA_STORAGE_CRASH_FD";
constexpr const char* kChildBaseVar = "ZEPHRA_STORAGE_CRASH_BASE";
constexpr unsigned char kTable = 9; // tbSetting
constexpr long kKeys = 37;

std::string keyFor(long n)
{
    return "k" + std::to_string(n % kKeys);
}

// Every value names its sequence number and carries bytes that scramble to
// zero, at a length that changes from write to write.
std::string valueFor(long n)
{
    std::string value = "n=" + std::to_string(n) + ";";
    const std::size_t length = static_cast<std::size_t>((n * 7) % 300);
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t position = value.size();
        value += (i % 3 == 0) ? static_cast<char>((GetScrambleStart() + position) % 255)
                              : static_cast<char>('a' + (n + static_cast<long>(i)) % 26);
    }
    return value;
}

struct Report {
    std::uint64_t queued;
    std::uint64_t stored;
};

// The child: writes until it is killed, telling the parent how far the
// worker has committed.
[[noreturn]] void runChild(const char* dir, int fd, long base)
{
    engine::setConsoleLogEnabled(false);
    engine::FileUtils::getInstance()->setWritablePath(dir);
    CLocalStorage storage;
    if (!storage.Activate()) _exit(3);
    for (long i = 1;; ++i) {
        storage.SetItem(kTable, keyFor(base + i), valueFor(base + i));
        if (i % 16 == 0) {
            const Report report{static_cast<std::uint64_t>(i), storage.GetStoredCount()};
            if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(4);
        }
        if (storage.GetQueuedCount() > 20000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs before main when this executable is started as the child.
const bool g_childStarted = [] {
    const char* dir = std::getenv(kChildDirVar);
    if (dir != nullptr) {
        runChild(dir, std::atoi(std::getenv(kChildFdVar)), std::atol(std::getenv(kChildBaseVar)));
    }
    return false;
}();

std::string integrityCheck(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    std::string result = "no answer";
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return result;
}

// Every row of the table, unscrambled: key → value.
std::map<std::string, std::string> readAll(sqlite3* db)
{
    std::map<std::string, std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM tbSetting;", -1, &stmt, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            XOR_Decrypt(std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
    }
    sqlite3_finalize(stmt);
    return rows;
}

long sequenceOf(const std::string& value)
{
    if (value.rfind("n=", 0) != 0) return -1;
    return std::atol(value.c_str() + 2);
}

} // namespace

TEST(LocalStorageCrashTest, KilledWritersLeaveOnlyWholeWrittenValues)
{
    ASSERT_FALSE(g_childStarted);
    const std::filesystem::path dir = std::filesystem::path(ZEPHRA_BUILD_DIR) / "test-scratch" / "progress-crash";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::mt19937 random(20240311);
    std::map<std::string, long> newestCommitted; // key → newest sequence the child saw committed
    std::uint64_t lostMost = 0;
    std::uint64_t lostTotal = 0;
    int killsInsideAGroup = 0;
    const int kills = 60;

    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const long base = static_cast<long>(run) * 10000000L;
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        const std::string dirVar = std::string(kChildDirVar) + "=" + dir.string();
        const std::string fdVar = std::string(kChildFdVar) + "=" + std::to_string(fds[1]);
        const std::string baseVar = std::string(kChildBaseVar) + "=" + std::to_string(base);
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
        env.push_back(const_cast<char*>(dirVar.c_str()));
        env.push_back(const_cast<char*>(fdVar.c_str()));
        env.push_back(const_cast<char*>(baseVar.c_str()));
        env.push_back(nullptr);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        pid_t pid = 0;
        ASSERT_EQ(0, posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, env.data()));
        close(fds[1]);

        // Kill only once the child is writing: on a loaded machine it may
        // take longer than the random delay just to start.
        Report first{0, 0};
        const ssize_t got = read(fds[0], &first, sizeof first);
        if (got != static_cast<ssize_t>(sizeof first)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(fds[0]);
            FAIL() << "the child did not start writing";
        }

        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 150)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;
        Report last = first;
        Report report{};
        while (read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) last = report;
        close(fds[0]);

        // The writes the child saw committed: every sequence up to base + stored.
        for (long i = std::max<long>(1, static_cast<long>(last.stored) - kKeys); i <= static_cast<long>(last.stored); ++i) {
            newestCommitted[keyFor(base + i)] = base + i;
        }
        lostMost = std::max(lostMost, last.queued - std::min(last.queued, last.stored));
        lostTotal += last.queued - std::min(last.queued, last.stored);

        // The next start: opening rolls back a half-written group.
        const std::filesystem::path journal = dir / (std::string(kStorageFileName) + "-journal");
        std::error_code noJournal;
        if (std::filesystem::file_size(journal, noJournal) > 0 && !noJournal) ++killsInsideAGroup;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / kStorageFileName).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            FAIL() << "the save file does not open after the kill";
        }
        EXPECT_EQ("ok", integrityCheck(db));
        const std::map<std::string, std::string> rows = readAll(db);
        sqlite3_close(db);
        for (const auto& [key, value] : rows) {
            const long n = sequenceOf(value);
            ASSERT_GT(n, 0) << key << " holds a value nobody wrote";
            EXPECT_EQ(keyFor(n), key) << "value of another key";
            EXPECT_EQ(valueFor(n), value) << "cut or mixed value under " << key;
        }
        for (const auto& [key, n] : newestCommitted) {
            const auto it = rows.find(key);
            ASSERT_NE(rows.end(), it) << key << " lost a committed write";
            EXPECT_GE(sequenceOf(it->second), n) << key << " went back past a committed write";
        }
    }
    std::filesystem::remove_all(dir);
    RecordProperty("kills", kills);
    RecordProperty("kills_inside_a_transaction", killsInsideAGroup);
    RecordProperty("most_queued_writes_lost_in_one_kill", static_cast<int>(lostMost));
    std::printf("%d kills (%d inside a transaction); queued but uncommitted writes lost: %llu in all, at most "
                "%llu in one kill\n",
                kills, killsInsideAGroup, static_cast<unsigned long long>(lostTotal),
                static_cast<unsigned long long>(lostMost));
}
