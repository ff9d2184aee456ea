// zephra-data save DIR: the player's save database in a writable folder
// (DIR/dd.plane.sqlite), opened read-only, printed table by table in
// storage-id order, one "key = value" line per row with the value
// unscrambled:
//
//   [8] tbHero
//     keyHero0 = 12500
//   [5] tbStrengthen
//     keyStrength0 = \x01
//
// Bytes outside printable ASCII, and the backslash, are shown as \xNN
// (one-byte values such as strengthen levels are raw bytes). Tables of the
// file that the game does not know are listed by name with their rows as
// stored. Exit 1 when the folder holds no readable save database.
//
// A game killed inside a write group leaves a hot journal, which a
// read-only connection cannot roll back. The tool then reads a copy of the
// save and its journal in a scratch folder (rolled back there), so it shows
// what the game's next start will see and never writes the player's files.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Classes/Progress/LocalStorageCore.h"
#include "tools/zephra-data/Command.h"

namespace {

std::string shown(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

std::string columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return std::string();
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

std::vector<std::string> tablesOf(sqlite3* db)
{
    std::vector<std::string> names;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name;", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        return names;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) names.push_back(columnText(stmt, 0));
    sqlite3_finalize(stmt);
    return names;
}

// Prints every row; false when the table cannot be read as key/value rows,
// with SQLite's reason (taken at once: a later call would overwrite it).
bool printRows(sqlite3* db, const std::string& table, bool scrambled, std::string* reason = nullptr)
{
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT key, value FROM \"" + table + "\" ORDER BY key;";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        if (reason != nullptr) *reason = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string value = columnText(stmt, 1);
        std::printf("  %s = %s\n", shown(columnText(stmt, 0)).c_str(),
                    shown(scrambled ? Zephra::XOR_Decrypt(value) : value).c_str());
    }
    if (rc != SQLITE_DONE && reason != nullptr) *reason = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// A scratch folder removed with its contents when the run ends.
struct ScratchFolder {
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Copies the save and its hot journal to scratch and opens the copy
// read-write, which rolls the unfinished group back in the copy only.
sqlite3* openRolledBackCopy(const std::string& path, ScratchFolder& scratch)
{
    char pattern[] = "/tmp/zephra-save-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return nullptr;
    scratch.path = pattern;
    const std::string copy = scratch.path + "/" + Zephra::kStorageFileName;
    std::error_code failed;
    std::filesystem::copy_file(path, copy, failed);
    if (!failed) std::filesystem::copy_file(path + "-journal", copy + "-journal", failed);
    sqlite3* db = nullptr;
    if (failed || sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    std::fprintf(stderr, "%s:0: the save holds an unfinished write; shown as the game's next start rolls it back\n",
                 path.c_str());
    return db;
}

int runSave(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs("usage: zephra-data save DIR\n", stderr);
        return 2;
    }
    std::string path = args[0];
    if (!path.empty() && path.back() != '/') path += "/";
    path += Zephra::kStorageFileName;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s:0: cannot open the save database: %s\n", path.c_str(),
                     db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_extended_result_codes(db, 1);
    std::vector<std::string> present = tablesOf(db);
    ScratchFolder scratch;
    if (present.empty() && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK) {
        if (sqlite3* copy = openRolledBackCopy(path, scratch)) {
            sqlite3_close(db);
            db = copy;
            present = tablesOf(db);
        }
    }
    if (present.empty()) {
        std::fprintf(stderr, "%s:0: not a save database: %s\n", path.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    const std::set<std::string> names(present.begin(), present.end());
    std::set<std::string> known;
    std::vector<std::string> unreadable;   // "table: reason"
    for (unsigned char id = 0; id < Zephra::kStorageTableCount; ++id) {
        if (!Zephra::IsStorageTable(id)) continue;
        known.insert(Zephra::TABLE_NAME[id]);
        if (names.count(Zephra::TABLE_NAME[id]) == 0) continue;
        std::printf("[%d] %s\n", id, Zephra::TABLE_NAME[id]);
        std::string reason;
        if (!printRows(db, Zephra::TABLE_NAME[id], true, &reason)) {
            unreadable.push_back(std::string(Zephra::TABLE_NAME[id]) + ": " + reason);
        }
    }
    for (const std::string& name : present) {
        if (known.count(name) != 0) continue;
        std::printf("[?] %s (not a table of the game; values as stored)\n", shown(name).c_str());
        if (!printRows(db, name, false)) std::puts("  (not key/value rows)");
    }
    for (const std::string& table : unreadable) {
        std::fprintf(stderr, "%s:0: table %s\n", path.c_str(), table.c_str());
    }
    sqlite3_close(db);
    return unreadable.empty() ? 0 : 1;
}

} // namespace

ZDATA_COMMAND(save, "save DIR", "print the save database of a writable folder, values unscrambled", runSave);
