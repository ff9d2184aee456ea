/*
 * Keeps small key/value tables in one SQLite connection, held with its prepared statements in the
 * file-wide g_database. Opening checks the file, creates the tables, prepares the statements,
 * seeds a first use and only then raises g_initialised, which the item and transaction functions
 * test before touching a statement. A write scrambles its value and runs the table's replace
 * statement; a read runs the select statement under g_readMutex and unscrambles the result. A
 * failed check, table or statement ends in failOpen, which closes whatever was already made, so
 * opening can be tried again.
 */
#include "Classes/Progress/LocalStorageCore.h"
#include "Classes/Support/GameLog.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

#ifndef ZEPHRA_STORAGE_SCRAMBLE_START
// 109 keeps every key byte of the first 20 positions (109 … 128) away from
// the digits and the minus sign of decimal text and from the stored bytes
// 1 … 7, so none of those ever scrambles to a zero byte.
#define ZEPHRA_STORAGE_SCRAMBLE_START 109
#endif
static_assert(ZEPHRA_STORAGE_SCRAMBLE_START >= 0 && ZEPHRA_STORAGE_SCRAMBLE_START < 255,
              "the storage scramble start must be below 255");

namespace Zephra {

// The position in this array is the storage id. Moving a name would send its id to another table
// in existing files, so a new name takes a null slot or the end.
const char* const TABLE_NAME[kStorageTableCount] = {
    "tbO",          "tbDataCollection", "tbSign",  "tbPayGame", "tbEquip",
    "tbStrengthen", "tbProperty",       "tbAchievement", "tbHero", "tbSetting",
    nullptr,        nullptr,            nullptr,   "tbGoldPackage",
};

namespace {

constexpr unsigned char kHeroTable = 8;
constexpr const char* kFirstUseKey = "FIRSTUSE";
constexpr const char* kSeedKey = "keyHero0";
constexpr const char* kSeedValue = "12500";

struct Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* select[kStorageTableCount] = {};
    sqlite3_stmt* replace[kStorageTableCount] = {};
    sqlite3_stmt* remove[kStorageTableCount] = {};
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
};

Database g_database;
std::atomic<bool> g_initialised{false};
// Guards the select statements, whose bindings and cursor all readers share, and holds back
// closing while a read is running.
std::mutex g_readMutex;

bool ok(int rc)
{
    return rc == SQLITE_OK || rc == SQLITE_DONE;
}

const char* tableLabel(unsigned char id)
{
    return IsStorageTable(id) ? TABLE_NAME[id] : "(no table)";
}

// Also cleans up after a half-finished open, as finalising a null statement does nothing. The
// statements go first because sqlite3_close refuses with SQLITE_BUSY while one is left. The fresh
// Database clears the stale pointers, so a second call finds only nulls.
void closeDatabase()
{
    for (unsigned char id = 0; id < kStorageTableCount; ++id) {
        sqlite3_finalize(g_database.select[id]);
        sqlite3_finalize(g_database.replace[id]);
        sqlite3_finalize(g_database.remove[id]);
    }
    sqlite3_finalize(g_database.begin);
    sqlite3_finalize(g_database.commit);
    sqlite3_finalize(g_database.rollback);
    sqlite3_close(g_database.db);
    g_database = Database{};
}

bool prepare(const std::string& sql, sqlite3_stmt** out)
{
    return sqlite3_prepare_v2(g_database.db, sql.c_str(), -1, out, nullptr) == SQLITE_OK;
}

bool bindText(sqlite3_stmt* stmt, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes: the binding outlives this call and even a
    // reset, while the caller's string may be a temporary.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// Binds, steps and resets one replace statement; true when every call did.
bool runReplace(sqlite3_stmt* stmt, const std::string& key, const std::string& scrambled)
{
    const bool keyBound = bindText(stmt, 1, key);
    const bool valueBound = bindText(stmt, 2, scrambled);
    const int stepped = sqlite3_step(stmt);
    // Runs even after a failed step, because a statement that was stepped and not reset refuses
    // new bindings.
    const int reset = sqlite3_reset(stmt);
    return keyBound && valueBound && ok(stepped) && ok(reset);
}

bool createTables()
{
    for (unsigned char id = 0; id < kStorageTableCount; ++id) {
        if (!IsStorageTable(id)) continue;
        char sql[128];
        std::snprintf(sql, sizeof sql, "CREATE TABLE IF NOT EXISTS %s (key TEXT PRIMARY KEY,value TEXT);",
                      TABLE_NAME[id]);
        sqlite3_stmt* stmt = nullptr;
        const bool done = prepare(sql, &stmt) && ok(sqlite3_step(stmt));
        sqlite3_finalize(stmt);
        if (!done) {
            gameLog(LML_ERROR, "Error in CREATE TABLE : %s, %s", TABLE_NAME[id],
                          sqlite3_errmsg(g_database.db));
            return false;
        }
    }
    return true;
}

bool prepareStatements()
{
    for (unsigned char id = 0; id < kStorageTableCount; ++id) {
        if (!IsStorageTable(id)) continue;
        // A table name cannot be a bound parameter, so it is joined into the SQL; it comes from
        // TABLE_NAME only.
        const std::string table = TABLE_NAME[id];
        if (!prepare("SELECT value FROM " + table + " WHERE key=?;", &g_database.select[id]) ||
            !prepare("REPLACE INTO " + table + "(key, value) VALUES (?,?);", &g_database.replace[id]) ||
            !prepare("DELETE FROM " + table + " WHERE key=?;", &g_database.remove[id])) {
            gameLog(LML_ERROR, "Error initializing DB : %s", TABLE_NAME[id]);
            return false;
        }
    }
    if (!prepare("BEGIN;", &g_database.begin) || !prepare("COMMIT;", &g_database.commit) ||
        !prepare("ROLLBACK;", &g_database.rollback)) {
        gameLog(LML_ERROR, "Error initializing DB : %s", "transactions");
        return false;
    }
    return true;
}

// The starting gold of a new player, written at once on the opening thread.
void seedFirstUse()
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    if (!defaults->getBoolForKey(kFirstUseKey, true)) return;
    // Goes straight to runReplace because g_initialised is still false here and SetItemCP would
    // refuse. A failure does not fail the open.
    if (!runReplace(g_database.replace[kHeroTable], kSeedKey, XOR_Encrypt(kSeedValue))) {
        // Keep the flag: the next start tries again instead of losing the gold.
        gameLog(LML_ERROR, "Error in localStorage.setItem() : %s (%s)", TABLE_NAME[kHeroTable],
                sqlite3_errmsg(g_database.db));
        return;
    }
    defaults->setBoolForKey(kFirstUseKey, false);
}

bool runSimple(sqlite3_stmt* stmt)
{
    const int stepped = sqlite3_step(stmt);
    const int reset = sqlite3_reset(stmt);
    return ok(stepped) && ok(reset);
}

} // namespace

bool IsStorageTable(unsigned char id)
{
    // The range test comes first to keep the lookup inside the array: 13 has a table, 10 is null,
    // 14 is out of range.
    return id < kStorageTableCount && TABLE_NAME[id] != nullptr;
}

unsigned char GetScrambleStart()
{
    return static_cast<unsigned char>(ZEPHRA_STORAGE_SCRAMBLE_START);
}

// With the default start 109, "12500" is XORed with 109, 110, 111, 112 and 113 and becomes the
// bytes 92, 92, 90, 64 and 65. The length stays the same.
std::string XOR_Encrypt(const std::string& text)
{
    std::string out(text);
    unsigned key = GetScrambleStart();
    for (char& c : out) {
        c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
        // The key wraps from 254 to 0, so with start 109 the byte at index 146 meets key 0 and is
        // stored unchanged. Another step or modulus would make existing files unreadable.
        key = (key + 1) % 255;
    }
    return out;
}

std::string XOR_Decrypt(const std::string& text)
{
    return XOR_Encrypt(text);
}

bool StorageOpenFailure::canPass() const
{
    // Extended codes keep the primary code in the low byte: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
    // gives 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

namespace {

// The open failed: closes what is open and says why.
bool failOpen(StorageOpenFailure* failure, int code, const std::string& reason)
{
    gameLog(LML_ERROR, "Error in open DB : %s", reason.c_str());
    if (failure != nullptr) *failure = StorageOpenFailure{code == 0 ? SQLITE_ERROR : code, reason};
    closeDatabase();
    return false;
}

// The last error of the connection, as code and text.
bool failOpenFromDb(StorageOpenFailure* failure)
{
    // Both values are taken before failOpen closes the connection; the message becomes a
    // std::string copy, since SQLite's own text goes with the connection.
    return failOpen(failure, sqlite3_extended_errcode(g_database.db), sqlite3_errmsg(g_database.db));
}

// Reads the whole file once; false with SQLite's words on damage. A file
// that is not a database fails here too (before anything is written to it).
bool checkFile(StorageOpenFailure* failure)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(g_database.db, "PRAGMA quick_check;", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return failOpenFromDb(failure);
    }
    const int stepped = sqlite3_step(stmt);
    std::string answer;
    if (stepped == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
        answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // Finalised before any failure return, as failOpen could not close the connection with this
    // statement open. The text belongs to the statement, so it was copied first.
    sqlite3_finalize(stmt);
    if (stepped != SQLITE_ROW) return failOpenFromDb(failure);
    if (answer != "ok") {
        for (char& c : answer) c = c == '\n' ? ' ' : c;   // one message, one line
        return failOpen(failure, SQLITE_CORRUPT, "database disk image is malformed (" + answer + ")");
    }
    return true;
}

} // namespace

bool CreateLocalStorageCP(const char* path, StorageOpenFailure* failure)
{
    if (failure != nullptr) *failure = StorageOpenFailure{};
    // Already open gives false with the failure's code still 0, which tells it apart from a real
    // error.
    if (g_initialised.load()) return false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(path, &g_database.db, flags, nullptr);
    if (!ok(rc)) {
        return failOpen(failure, rc, g_database.db != nullptr ? sqlite3_errmsg(g_database.db) : sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(g_database.db, 1);
    if (!checkFile(failure)) return false;
    // SQLITE_OPEN_READWRITE falls back to read-only when the system forbids writing, so a
    // successful open does not prove that writes work.
    if (sqlite3_db_readonly(g_database.db, "main") == 1) {
        // Progress could not be kept: refused rather than lost at every write.
        return failOpen(failure, SQLITE_READONLY, sqlite3_errstr(SQLITE_READONLY));
    }
    if (!createTables() || !prepareStatements()) {
        return failOpenFromDb(failure);
    }
    seedFirstUse();
    // Raised last, so another thread that sees true finds the statements prepared.
    g_initialised.store(true);
    return true;
}

void DestroyLocalStorageCP()
{
    // The exchange lets only one of several callers close. The flag drops before the lock is
    // taken, so a reader that gets the mutex later sees a closed database. Writes do not take this
    // mutex: the writer must have finished before this call.
    if (!g_initialised.exchange(false)) return;
    std::lock_guard<std::mutex> lock(g_readMutex);
    closeDatabase();
}

bool IsLocalStorageCPOpen()
{
    return g_initialised.load();
}

bool SetItemCP(unsigned char id, const std::string& key, const std::string& value)
{
    if (!g_initialised.load() || !IsStorageTable(id)) {
        gameLog(LML_ERROR, "Error in localStorage.setItem() : %s (%s)", tableLabel(id),
                g_initialised.load() ? "no such table" : "the database is not open");
        return false;
    }
    if (!runReplace(g_database.replace[id], key, XOR_Encrypt(value))) {
        gameLog(LML_ERROR, "Error in localStorage.setItem() : %s (%s)", tableLabel(id), sqlite3_errmsg(g_database.db));
        return false;
    }
    return true;
}

bool SetItemCP(unsigned char id, const char* key, const char* value)
{
    // Both pointers must be non-null, and the text ends at the first zero byte; a value that may
    // hold one needs the std::string overload.
    return SetItemCP(id, std::string(key), std::string(value));
}

std::string GetItemCP(unsigned char id, const std::string& key)
{
    std::lock_guard<std::mutex> lock(g_readMutex);
    if (!g_initialised.load() || !IsStorageTable(id)) {
        gameLog(LML_ERROR, "Error in localStorage.getItem() : %s", tableLabel(id));
        return std::string();
    }
    sqlite3_stmt* stmt = g_database.select[id];
    const int reset = sqlite3_reset(stmt);
    const bool bound = bindText(stmt, 1, key);
    const int stepped = sqlite3_step(stmt);
    std::string value;
    bool found = false;
    if (stepped == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        const int bytes = sqlite3_column_bytes(stmt, 0);
        if (text != nullptr) {
            // SQLite's pointer is valid only until the reset below, so the bytes are copied now.
            value.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
            found = true;
        }
    }
    // Leave the statement idle so no read stays open between calls.
    const int after = sqlite3_reset(stmt);
    if (!ok(reset) || !bound || !(stepped == SQLITE_ROW || stepped == SQLITE_DONE) || !ok(after)) {
        gameLog(LML_ERROR, "Error in localStorage.getItem() : %s", TABLE_NAME[id]);
        return std::string();
    }
    if (!found) return std::string();
    value = XOR_Decrypt(value);
    gameLog(LML_DEBUG, "%s", value.c_str());
    return value;
}

std::string GetItemCP(unsigned char id, const char* key)
{
    return GetItemCP(id, std::string(key));
}

bool BeginItemsCP()
{
    if (!g_initialised.load()) return false;
    // Outside such a group each write is its own transaction. A second begin before the commit
    // fails, since SQLite does not nest BEGIN.
    return runSimple(g_database.begin);
}

bool CommitItemsCP()
{
    if (!g_initialised.load()) return false;
    if (runSimple(g_database.commit)) return true;
    // Logged before the rollback, whose own result would replace the error text.
    gameLog(LML_ERROR, "Error in localStorage.setItem() : commit (%s)", sqlite3_errmsg(g_database.db));
    // A failed COMMIT can leave the transaction open, and then the next BEGIN would fail.
    runSimple(g_database.rollback);
    return false;
}

} // namespace Zephra
