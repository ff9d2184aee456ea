#pragma once
// The storage core under CLocalStorage: one SQLite database of small
// key/value tables, one per storage id, with every value scrambled.
//
// - The connection is opened in SQLite's serialised (full-mutex) mode: the
//   calling thread reads while the storage worker writes.
// - Every statement is prepared once at open (select, replace and delete per
//   table, plus begin/commit/rollback) and reused.
// - Keys and values are bound and read with their explicit lengths, so a
//   value keeps every byte, including bytes that scramble to zero.
// - Reads of the select statements are serialised by a mutex of the core;
//   the replace and transaction statements are only used by one writer at a
//   time (the opening thread for the first-use seed, then the worker).
#include <string>

namespace Zephra {

constexpr unsigned char kStorageTableCount = 14;
// Table names by storage id; null for the reserved ids 10, 11 and 12.
extern const char* const TABLE_NAME[kStorageTableCount];
constexpr const char* kStorageFileName = "dd.plane.sqlite";

// True for an id that has a table.
bool IsStorageTable(unsigned char id);

// The start value S of the scramble: byte i of a value is XORed with
// (S + i) mod 255. A build setting, the same for every build that reads
// the same files.
unsigned char GetScrambleStart();
// The scramble; it is its own inverse, so both names are the same function.
std::string XOR_Encrypt(const std::string& text);
std::string XOR_Decrypt(const std::string& text);

// Why the database could not be opened: SQLite's result code and its text.
struct StorageOpenFailure {
    int code = 0;        // 0: no failure
    std::string reason;  // SQLite's words, e.g. "file is not a database"
    // Busy and locked pass by themselves (another program has the file); the
    // rest (not a database, malformed, cannot open or create, read-only,
    // disk errors) stay until the player does something.
    bool canPass() const;
};

// Opens and prepares the database; false when already open or on any error,
// after which nothing stays open (and failure, when given, says why). The
// file is checked at once (PRAGMA quick_check), so a save damaged anywhere
// is found here and not by a later read; a file SQLite can only read is
// refused too. Nothing in a file that fails is changed. On a first use (user
// default "FIRSTUSE" true or absent) it stores the starting gold and clears
// the flag only once that write succeeded.
bool CreateLocalStorageCP(const char* path, StorageOpenFailure* failure = nullptr);
// Finalises every statement and closes the connection, if open.
void DestroyLocalStorageCP();
bool IsLocalStorageCPOpen();

// Scrambles and stores the value; false on any error, with a log line that
// names the table and gives SQLite's reason.
bool SetItemCP(unsigned char id, const std::string& key, const std::string& value);
bool SetItemCP(unsigned char id, const char* key, const char* value);
// The unscrambled stored value; "" when there is none or on an error.
std::string GetItemCP(unsigned char id, const std::string& key);
std::string GetItemCP(unsigned char id, const char* key);

// Groups the writes that follow into one transaction. A failed commit rolls
// the group back; false then.
bool BeginItemsCP();
bool CommitItemsCP();

} // namespace Zephra
