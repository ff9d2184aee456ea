/*
 * Runs the key-value store against a real SQLite file and checks results from two sides: through
 * the store's own getters, and through a separate SQLite connection that sees the scrambled bytes
 * on disk. A value goes from SetItem() into a queue, a worker thread or StoreQueued() writes it in
 * groups, and Deactivate() stores what is left. The tests share one store singleton, so hooks and
 * the worker setting are put in place before Activate() and undone afterwards. Hooks hold the
 * worker at a chosen moment, which makes the timing cases repeatable.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "Classes/Progress/LocalStorage.h"
#include "Classes/Progress/LocalStorageCore.h"
#include "engine/platform/UserDefault.h"
#include "game/progress/ProgressFixture.h"

using namespace Zephra;
using namespace std::chrono_literals;

namespace {

class LocalStorageTest : public ztest::ProgressFixture {
protected:
    CLocalStorage& storage() { return TPLSingleton<CLocalStorage>::getSingleton(); }
    // Deactivates (storing the queue) and activates again: what a restart reads.
    void restart()
    {
        // The queue has to be in the file before the store opens it again. Dropping the
        // UserDefault instance as well makes FIRSTUSE come from what was saved, not from memory.
        storage().Deactivate();
        engine::UserDefault::destroyInstance();
        ASSERT_TRUE(storage().Activate());
    }
};

// Every value whose byte i equals key byte i scrambles to all zero bytes:
// the worst case for a store that measures its values as C strings.
std::string allZeroAfterScramble(std::size_t length)
{
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // XOR of two equal bytes is 0, so the text is simply the key itself. With a start of 200,
        // byte 0 is 200, byte 54 is 254 and byte 55 wraps to 0; the value 255 never occurs.
        text[i] = static_cast<char>((GetScrambleStart() + i) % 255);
    }
    return text;
}

} // namespace

// FIRSTUSE guards the seed: it is written during the first activation and the flag is then
// cleared. If a later activation seeded again, the 300 written below would turn back into 12500.
TEST_F(LocalStorageTest, FreshInstallSeedsStartingGoldOnce)
{
    ASSERT_TRUE(storage().Activate());
    EXPECT_TRUE(logged("DB path : " + databasePath()));
    EXPECT_EQ(12500, storage().GetItem<int>(8, "keyHero0"));
    // The default passed here is true, so a false answer can only come from a flag that was really
    // set to false; a missing one would fail the check.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("FIRSTUSE", true));
    // The seed is in the file before any worker wrote, scrambled.
    EXPECT_EQ(XOR_Encrypt("12500"), ztest::rawStoredValue(databasePath(), "tbHero", "keyHero0"));

    storage().SetItem<int>(8, "keyHero0", 300);
    restart();
    EXPECT_EQ(300, storage().GetItem<int>(8, "keyHero0"));
    EXPECT_TRUE(storage().Activate()) << "a second call while active answers true";
}

TEST_F(LocalStorageTest, TypedValuesRoundTripThroughTheFile)
{
    ASSERT_TRUE(storage().Activate());
    // The extremes cover both signs and the longest int text: INT_MIN takes 11 characters with its
    // minus sign.
    const int ints[] = {-5, 0, 12500, INT_MAX, INT_MIN};
    for (int i = 0; i < 5; ++i) storage().SetItem<int>(3, "keyStage" + std::to_string(i), ints[i]);
    storage().SetItem<long>(2, "LastSignTime", 1700000000L);
    // An unsigned char is stored as one raw byte, not as decimal text. The value 0 is therefore a
    // single zero byte, which is lost if the length is taken as that of a C string.
    for (unsigned char b = 0; b <= 7; ++b) storage().SetItem<unsigned char>(5, "keyStrength" + std::to_string(b), b);
    storage().SetItem(9, "text", "plain words");
    restart();

    for (int i = 0; i < 5; ++i) EXPECT_EQ(ints[i], storage().GetItem<int>(3, "keyStage" + std::to_string(i)));
    EXPECT_EQ(1700000000L, storage().GetItem<long>(2, "LastSignTime"));
    for (unsigned char b = 0; b <= 7; ++b) {
        // The cast to int makes a failure print the number instead of a control character.
        EXPECT_EQ(b, storage().GetItem<unsigned char>(5, "keyStrength" + std::to_string(b))) << int(b);
    }
    EXPECT_EQ("plain words", storage().GetItem(9, "text"));
    // Never written, and present but not a number.
    EXPECT_EQ(0, storage().GetItem<int>(3, "keyStage99"));
    EXPECT_EQ("", storage().GetItem(3, "keyStage99"));
    EXPECT_EQ(0, storage().GetItem<int>(9, "text"));
}

TEST_F(LocalStorageTest, ValuesThatScrambleToZeroBytesKeepEveryByte)
{
    ASSERT_TRUE(storage().Activate());
    // 300 bytes: every position, including the wrap of the key at 255 − S.
    const std::string worst = allZeroAfterScramble(300);
    storage().SetItem(9, "worst", worst);
    // A mix: digits around a byte that meets its key byte.
    std::string mixed = "125";
    // Position 3 meets its own key byte and becomes 0 on disk. A reader that stopped at the first
    // zero byte would return "125", 3 of the 6 bytes.
    mixed += static_cast<char>((GetScrambleStart() + 3) % 255);
    mixed += "00";
    storage().SetItem(9, "mixed", mixed);
    restart();

    EXPECT_EQ(worst, storage().GetItem(9, "worst"));
    EXPECT_EQ(mixed, storage().GetItem(9, "mixed"));
    bool found = false;
    // The comparison covers length as well as content, since both strings carry 300 explicit
    // bytes. The found flag tells a stored value from a missing row, for which the helper returns
    // an empty string.
    EXPECT_EQ(std::string(300, '\0'), ztest::rawStoredValue(databasePath(), "tbSetting", "worst", &found));
    EXPECT_TRUE(found);
}

TEST_F(LocalStorageTest, ScrambleUsesModulus255AndTheBuildStart)
{
    const unsigned s = GetScrambleStart();
    // Zero bytes XORed with the key give the key, so its bytes can be read straight from the
    // result. 300 of them go past one full period of 255.
    const std::string key = XOR_Encrypt(std::string(300, '\0'));
    for (std::size_t i = 0; i < key.size(); ++i) {
        ASSERT_EQ((s + i) % 255, static_cast<unsigned char>(key[i])) << i;
    }
    // At this position the sum is S + 255 - S = 255, and 255 % 255 is 0. The index is at most 255,
    // inside the 300 bytes.
    EXPECT_EQ(0, key[255 - s]) << "key byte 0 comes back at position 255 - S";
    EXPECT_EQ("12500", XOR_Decrypt(XOR_Encrypt("12500")));

    // The chosen start keeps decimal text of up to 20 characters and the
    // stored bytes 1 … 7 free of zero bytes once scrambled.
    for (std::size_t i = 0; i < 20; ++i) {
        // These 11 characters are all that signed decimal text can hold, and 20 characters fit the
        // longest 64-bit value, -9223372036854775808.
        for (char c : std::string("-0123456789")) {
            EXPECT_NE(static_cast<unsigned char>(c), (s + i) % 255) << "digit " << c << " at " << i;
        }
    }
    // A one-byte value meets just the first key byte, which is S itself, so it becomes 0 exactly
    // when it equals S.
    for (unsigned b = 1; b <= 7; ++b) EXPECT_NE(b, s) << b;
}

// The worker is stopped inside the store hook, between taking an item and writing it. In that
// window the new value is no longer simply waiting and not yet on disk, but a read must still
// return it.
TEST_F(LocalStorageTest, QueuedWriteStaysVisibleWhileTheWorkerStoresIt)
{
    std::mutex m;
    std::condition_variable cv;
    bool held = false;
    bool release = false;
    storage().SetBeforeStoreHook([&](const CLocalStorage::DBItem& item) {
        // Lets the starting gold and the first value, 1, pass unhindered; the worker is held for
        // the value 2 alone.
        if (item.key != "keyStrength0" || item.value != std::string(1, '\2')) return;
        std::unique_lock<std::mutex> lock(m);
        held = true;
        cv.notify_all();
        // The predicate covers spurious wake-ups and also the case where release was set before
        // the wait began.
        cv.wait(lock, [&] { return release; });
    });
    ASSERT_TRUE(storage().Activate());
    storage().SetItem<unsigned char>(5, "keyStrength0", 1);
    // Puts the 1 in the file first, so that the old value checked further down is known to be
    // there.
    ASSERT_TRUE(storage().WaitUntilStored(5s));

    storage().SetItem<unsigned char>(5, "keyStrength0", 2);
    // Visible at once, before the worker ran …
    EXPECT_EQ(2, storage().GetItem<unsigned char>(5, "keyStrength0"));
    {
        std::unique_lock<std::mutex> lock(m);
        // From here on the worker is known to be inside the hook. Waiting releases the mutex,
        // which the hook needs in order to set held.
        ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return held; }));
    }
    // … and while the worker holds it and the file still has the old value.
    EXPECT_EQ(2, storage().GetItem<unsigned char>(5, "keyStrength0"));
    EXPECT_EQ(std::string(1, '\1'),
              XOR_Decrypt(ztest::rawStoredValue(databasePath(), "tbStrengthen", "keyStrength0")));
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(storage().WaitUntilStored(5s));
    EXPECT_EQ(2, storage().GetItem<unsigned char>(5, "keyStrength0"));
    EXPECT_EQ(std::string(1, '\2'), GetItemCP(5, "keyStrength0"));
}

TEST_F(LocalStorageTest, EveryLoneWriteReachesTheFile)
{
    // A write made just as the worker goes to sleep, after it found the queue
    // empty, must still wake it: the gap a lost wake-up would fall into.
    std::atomic<int> gapWrites{0};
    storage().SetBeforeSleepHook([&] {
        // Writes just when the queue is empty, since otherwise the worker would have had a reason
        // to stay awake anyway. The limit of 3 lets the worker come to rest at last.
        if (storage().GetQueuedCount() == 0 && gapWrites.load() < 3 && IsLocalStorageCPOpen()) {
            // fetch_add returns the count before the addition, so the three writes carry "1", "2"
            // and "3", and "3" is what must remain.
            storage().SetItem(9, "gap", std::to_string(gapWrites.fetch_add(1) + 1));
        }
    });
    ASSERT_TRUE(storage().Activate());
    // Each gap write is stored, and the worker comes back to the gap for the next.
    for (int i = 0; i < 200 && gapWrites.load() < 3; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(gapWrites.load(), 3) << "a write in the gap before the worker slept was not seen";
    ASSERT_TRUE(storage().WaitUntilStored(2s)) << "a write in the gap before the worker slept was lost";
    EXPECT_EQ("3", GetItemCP(9, "gap"));
    // Waiting after each write leaves it alone in the queue. No later write can wake the worker on
    // its behalf, so a lost wake-up shows as a timeout here.
    for (int i = 0; i < 300; ++i) {
        const std::string value = std::to_string(i);
        storage().SetItem(9, "lone", value);
        ASSERT_TRUE(storage().WaitUntilStored(2s)) << "write " << i << " waited for a later one";
        ASSERT_EQ(value, GetItemCP(9, "lone"));
    }
}

TEST_F(LocalStorageTest, DeactivateStoresEverythingQueuedInOrder)
{
    ASSERT_TRUE(storage().Activate());
    // Each of the 50 keys is written 40 times, and the last write must win. Key 7 gets 7, 57 and
    // so on up to 1957, which is the 1950 + k expected below.
    for (int i = 0; i < 2000; ++i) storage().SetItem<int>(3, "keyStage" + std::to_string(i % 50), i);
    storage().SetItem<int>(3, "twice", 1);
    storage().SetItem<int>(3, "twice", 2);
    // Called straight after the writes, without WaitUntilStored(), so that storing the remainder
    // is left to Deactivate().
    storage().Deactivate();
    EXPECT_EQ(0u, storage().GetQueuedCount());

    for (int k = 0; k < 50; ++k) {
        const std::string raw = ztest::rawStoredValue(databasePath(), "tbPayGame", "keyStage" + std::to_string(k));
        EXPECT_EQ(std::to_string(1950 + k), XOR_Decrypt(raw)) << k;
    }
    EXPECT_EQ("2", XOR_Decrypt(ztest::rawStoredValue(databasePath(), "tbPayGame", "twice")));
}

TEST_F(LocalStorageTest, RetryAfterAFailedOpenStartsAWorkingWorker)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; the path
        // comes in as an argument.
        void (*breakIt)(const std::string& path);
        const char* expectedLog;
    };
    const Case cases[] = {
        {"database path is a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "Error in open DB : unable to open database file"},
        {"file is not a database",
         [](const std::string& p) { std::ofstream(p) << std::string(4096, 'x'); },
         "Error in open DB : file is not a database"},
    };
    // Both cases use the same store object one after the other, so traces of the first failure
    // would also disturb the second case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(databasePath());
        // Drops the lines of the previous round, so that the message found below belongs to this
        // case.
        clearLog();
        EXPECT_FALSE(storage().Activate());
        EXPECT_FALSE(storage().isActive());
        EXPECT_FALSE(IsLocalStorageCPOpen()) << "nothing stays open after a failed open";
        EXPECT_TRUE(logged(c.expectedLog));
        EXPECT_NE(storage().GetOpenFailure().code, 0);
        EXPECT_FALSE(storage().GetOpenFailure().canPass()) << "this does not pass by itself";
        EXPECT_FALSE(storage().Activate()) << "still broken, still refused";

        // remove_all() takes away a folder as well as a file, so one call undoes either kind of
        // damage.
        std::filesystem::remove_all(databasePath());
        ASSERT_TRUE(storage().Activate());
        storage().SetItem<int>(8, "keyHero2", 11);
        ASSERT_TRUE(storage().WaitUntilStored(2s));
        EXPECT_EQ("11", XOR_Decrypt(ztest::rawStoredValue(databasePath(), "tbHero", "keyHero2")));
        // The store must let go of the file before it is deleted and the next case puts something
        // broken in its place.
        storage().Deactivate();
        std::filesystem::remove_all(databasePath());
    }
}

TEST_F(LocalStorageTest, FirstUseStaysSetWhenTheSeedCannotBeWritten)
{
    // The table is made before the store opens the file, so that a trigger can already be attached
    // to it. The trigger aborts every insert, and with it the starting gold.
    ASSERT_TRUE(ztest::execSql(databasePath(),
                               "CREATE TABLE tbHero (key TEXT PRIMARY KEY,value TEXT);"
                               "CREATE TRIGGER refuse BEFORE INSERT ON tbHero BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    // A failed seed does not make activation fail; it is logged, and the flag stays set for
    // another attempt.
    ASSERT_TRUE(storage().Activate());
    EXPECT_TRUE(logged("Error in localStorage.setItem() : tbHero (no)")) << "with SQLite's reason";
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("FIRSTUSE", true)) << "not cleared";
    EXPECT_EQ(0, storage().GetItem<int>(8, "keyHero0"));
    storage().Deactivate();

    // With the trigger gone, the next activation finds FIRSTUSE still true and seeds the 12500 it
    // could not write before.
    ASSERT_TRUE(ztest::execSql(databasePath(), "DROP TRIGGER refuse;"));
    engine::UserDefault::destroyInstance();
    ASSERT_TRUE(storage().Activate());
    EXPECT_EQ(12500, storage().GetItem<int>(8, "keyHero0"));
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("FIRSTUSE", true));
}

TEST_F(LocalStorageTest, ReservedIdsAndReadsBeforeActivationAreRefused)
{
    EXPECT_EQ("", storage().GetItem(8, "keyHero0"));
    EXPECT_TRUE(logged("Error in localStorage.getItem() : tbHero"));

    ASSERT_TRUE(storage().Activate());
    for (unsigned char id : {10, 11, 12, 14, 200}) {
        // Without this, the lines logged for one id would satisfy the checks for the next.
        clearLog();
        storage().SetItem(id, "k", "v");
        EXPECT_EQ("", storage().GetItem(id, "k")) << int(id);
        EXPECT_TRUE(logged("Error in localStorage.setItem() : (no table)")) << int(id);
        EXPECT_TRUE(logged("Error in localStorage.getItem() : (no table)")) << int(id);
    }
    // A refused write is turned away before it reaches the queue.
    EXPECT_EQ(0u, storage().GetQueuedCount());
    // A table is created for every other id, used or not.
    for (const char* table : {"tbO", "tbDataCollection", "tbProperty", "tbSetting", "tbGoldPackage"}) {
        EXPECT_TRUE(ztest::execSql(databasePath(), std::string("SELECT * FROM ") + table + ";")) << table;
    }
    EXPECT_FALSE(ztest::execSql(databasePath(), "SELECT * FROM tb10;"));
}

// A group whose commit fails (another connection still reads the file) is
// stored again item by item: only the item that fails by itself is lost, and
// its line gives SQLite's reason.
TEST_F(LocalStorageTest, AGroupThatCannotCommitIsStoredItemByItem)
{
    // Refuses the key 'bad' alone, so one item in the group has a fault of its own while its
    // neighbours can be stored.
    ASSERT_TRUE(ztest::execSql(databasePath(),
                               "CREATE TABLE tbHero (key TEXT PRIMARY KEY,value TEXT);"
                               "CREATE TRIGGER refuse BEFORE INSERT ON tbHero WHEN NEW.key = 'bad' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    std::mutex m;
    std::condition_variable cv;
    bool gateHeld = false;
    bool gateOpen = false;
    // The hook changes seenLast on the worker's side, and the test reads it after Deactivate(),
    // when no store is running any more.
    int seenLast = 0;
    sqlite3* reader = nullptr;
    storage().SetBeforeStoreHook([&](const CLocalStorage::DBItem& item) {
        // Holding the worker on this first item lets the three writes made meanwhile pile up and
        // form a single group.
        if (item.key == "gate") {
            std::unique_lock<std::mutex> lock(m);
            gateHeld = true;
            cv.notify_all();
            cv.wait(lock, [&] { return gateOpen; });
        } else if (item.key == "keyHero3" && ++seenLast == 1) {
            // Holds a read open across the group's commit.
            ASSERT_EQ(sqlite3_open(databasePath().c_str(), &reader), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM tbHero;", nullptr, nullptr, nullptr), SQLITE_OK);
        } else if (item.key == "keyHero1" && reader != nullptr) {
            // The item-by-item pass: the reader is done.
            sqlite3_exec(reader, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(reader);
            reader = nullptr;
        }
    });
    ASSERT_TRUE(storage().Activate());
    storage().SetItem(8, "gate", "g");
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return gateHeld; }));
    }
    // Queued while the worker is busy: the next group.
    storage().SetItem<int>(8, "keyHero1", 1);
    storage().SetItem<int>(8, "bad", 2);
    storage().SetItem<int>(8, "keyHero3", 3);
    clearLog();
    {
        std::lock_guard<std::mutex> lock(m);
        gateOpen = true;
    }
    cv.notify_all();
    ASSERT_TRUE(storage().WaitUntilStored(5s));
    storage().Deactivate();

    // keyHero3 passes the hook once in the group and once by itself. A group that had committed
    // would leave the count at 1.
    EXPECT_EQ(seenLast, 2) << "the group, then each item";
    EXPECT_TRUE(logged("Error in localStorage.setItem() : commit (database is locked)"));
    EXPECT_TRUE(logged("Error in localStorage.setItem() : tbHero (refused)"));
    EXPECT_EQ("1", XOR_Decrypt(ztest::rawStoredValue(databasePath(), "tbHero", "keyHero1")));
    EXPECT_EQ("3", XOR_Decrypt(ztest::rawStoredValue(databasePath(), "tbHero", "keyHero3")));
    EXPECT_EQ("", ztest::rawStoredValue(databasePath(), "tbHero", "bad"));
}

TEST_F(LocalStorageTest, WithoutAWorkerTheHostStoresTheQueueWhenItAsks)
{
    // What the browser build does: no thread, the queue stored between frames.
    std::vector<std::size_t> groups;
    // Undoes the settings that the fixture's TearDown() does not touch, even when an ASSERT leaves
    // the test early. It is declared after groups, so it is destroyed first, and the hook can
    // still push into the vector while Deactivate() stores the rest.
    struct Restore {
        CLocalStorage& s;
        ~Restore()
        {
            s.Deactivate();
            s.SetWorkerThread(CLocalStorage::kWorkerByDefault);
            s.SetAfterStoreHook(nullptr);
        }
    } restore{storage()};
    // Set before Activate(), so that no worker is started for this test.
    storage().SetWorkerThread(false);
    storage().SetAfterStoreHook([&groups](std::size_t n) { groups.push_back(n); });
    ASSERT_TRUE(storage().Activate());

    storage().SetItem<int>(8, "keyHero0", 300);
    storage().SetItem<int>(8, "keyHero1", 7);
    EXPECT_EQ(2u, storage().GetQueuedCount()) << "nothing is stored before the host asks";
    EXPECT_EQ(300, storage().GetItem<int>(8, "keyHero0")) << "a queued value is read back";
    // The file still holds the seed, which shows that the starting gold does not go through the
    // queue.
    EXPECT_EQ(XOR_Encrypt("12500"), ztest::rawStoredValue(databasePath(), "tbHero", "keyHero0"));

    EXPECT_EQ(2u, storage().StoreQueued());
    EXPECT_EQ(std::vector<std::size_t>{2}, groups) << "one group, one commit, one call";
    EXPECT_EQ(XOR_Encrypt("300"), ztest::rawStoredValue(databasePath(), "tbHero", "keyHero0"));
    EXPECT_EQ(XOR_Encrypt("7"), ztest::rawStoredValue(databasePath(), "tbHero", "keyHero1"));
    EXPECT_EQ(0u, storage().StoreQueued());
    EXPECT_EQ(1u, groups.size()) << "an empty queue commits nothing";

    // What is still queued when the game stops is stored, not dropped.
    storage().SetItem<int>(8, "keyHero1", 9);
    // The write of 9 forms a second group, so the hook has been called twice in all.
    storage().Deactivate();
    EXPECT_EQ(2u, groups.size());
    EXPECT_EQ(XOR_Encrypt("9"), ztest::rawStoredValue(databasePath(), "tbHero", "keyHero1"));
}
