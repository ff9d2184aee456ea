#pragma once
// CLocalStorage: the player's progress in one SQLite file in the writable
// directory ("dd.plane.sqlite"), one small key/value table per storage id.
//
// Reads run on the calling thread. Writes are queued and stored by one
// worker thread, so a frame never waits for the disk:
// - SetItem appends to the queue under the queue's mutex and wakes the
//   worker; nothing else.
// - The worker sleeps on the queue's own mutex with a predicate (exit
//   requested, or items queued and the database open), so no wake-up is
//   lost. At each wake-up it stores the items queued at that moment (up to
//   kMaxItemsPerTransaction) in one transaction, and only after the commit
//   removes them from the queue. A group whose commit fails is stored again
//   item by item, so only an item that fails by itself is dropped (logged
//   with SQLite's reason).
// - An item therefore stays visible to GetItem until it is stored: GetItem
//   answers the newest queued value for the id and key, else the stored one.
// - Activate starts a worker (clearing any earlier exit request), then opens
//   the database; the worker writes nothing before the open completed. A
//   failed open stops and joins that worker and leaves the queue as it was,
//   so a later successful Activate still writes it.
// - Deactivate lets the worker store everything queued, joins it and closes
//   the database.
// Without a worker (SetWorkerThread(false); the default of the browser build,
// which has no threads) writes wait in the same queue and StoreQueued(),
// called by the host between frames, stores them on the calling thread, in
// the same groups; Deactivate stores what is left first.
// A crash can lose only writes that were queued and not yet committed; a
// committed group is whole and every value in the file is one that was
// written for its key.
//
// Typed values: int and long as decimal text; unsigned char as a one-byte
// text holding the byte itself (read back with formatted input, which skips
// white space: bytes 9 … 13 and 32 do not read back). An absent key or a
// text that does not parse reads as 0.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Classes/Progress/LocalStorageCore.h"
#include "Classes/Progress/LockQueue.h"
#include "Classes/Support/TPLSingleton.h"

namespace Zephra {

class CLocalStorage : public TPLSingleton<CLocalStorage> {
public:
    struct DBItem {
        unsigned char id = 0;
        std::string key;
        std::string value; // plain text, scrambled when stored
    };

    static constexpr std::size_t kMaxItemsPerTransaction = 4096;
    template <typename T>
    static constexpr bool isStoredNumber =
        std::is_same_v<T, int> || std::is_same_v<T, long> || std::is_same_v<T, unsigned char>;

    // Whether Activate starts a worker by default: everywhere but in a
    // browser build without threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kWorkerByDefault = false;
#else
    static constexpr bool kWorkerByDefault = true;
#endif

    CLocalStorage() = default;
    ~CLocalStorage();

    bool Activate();
    // Why the last Activate failed (code 0 after a success).
    const StorageOpenFailure& GetOpenFailure() const { return m_openFailure; }
    // The database file's full path.
    static std::string GetStoragePath();
    void Deactivate();
    bool isActive() const { return m_active; }

    void SetItem(unsigned char id, const std::string& key, const std::string& value);
    std::string GetItem(unsigned char id, const std::string& key);

    // For T = int, long and unsigned char.
    template <typename T>
    T GetItem(unsigned char id, const std::string& key);
    template <typename T, typename = std::enable_if_t<isStoredNumber<T>>>
    void SetItem(unsigned char id, const std::string& key, const T& value);

    // The worker's body.
    void do_something_in_worker_thread();

    // Set while inactive: whether the next Activate starts a worker.
    void SetWorkerThread(bool worker) { m_useWorker = worker; }
    bool UsesWorkerThread() const { return m_useWorker; }
    // Without a worker: stores every queued write now, on this thread, in
    // groups of kMaxItemsPerTransaction; returns how many were stored (0
    // when inactive or when a worker runs, which stores them itself).
    std::size_t StoreQueued();
    // Called after each group was stored (its commit, or its items one by
    // one), with the group's size, on the thread that stored it: the browser
    // build writes the data folder back to the browser's storage there. Set
    // it while no worker runs.
    void SetAfterStoreHook(std::function<void(std::size_t)> hook) { m_afterStore = std::move(hook); }

    // Waits until every queued write has been stored (tools, tests, shut-down
    // of a benchmark); false when the timeout passed first. Without a worker
    // it stores them itself (StoreQueued) and does not wait.
    bool WaitUntilStored(std::chrono::milliseconds timeout);
    std::size_t GetQueuedCount() const { return m_queue.Size(); }
    // Items stored (committed) since the process started.
    std::uint64_t GetStoredCount() const { return m_storedCount.load(); }
    // Called by the worker before it stores each item (tests hold the worker
    // here to look at the state in between). Set it while no worker runs.
    void SetBeforeStoreHook(std::function<void(const DBItem&)> hook) { m_beforeStore = std::move(hook); }
    // Called by the worker each time it is about to sleep, between finding
    // nothing to do and sleeping (tests write there: the write must still
    // wake it). Set it while no worker runs.
    void SetBeforeSleepHook(std::function<void()> hook) { m_queue.SetBeforeSleepHook(std::move(hook)); }

private:
    // The worker stores this group in one transaction; false on exit.
    bool waitForWork(std::vector<DBItem>& batch);
    void storeBatch(const std::vector<DBItem>& batch);
    void stopWorker();

    std::thread m_worker;
    LockQueue<DBItem> m_queue;
    bool m_active = false;
    // Guarded by the queue's mutex (changed through LockQueue::Signal).
    bool m_exitRequested = false;
    bool m_databaseOpen = false;
    std::atomic<std::uint64_t> m_storedCount{0};
    std::function<void(const DBItem&)> m_beforeStore;
    std::function<void(std::size_t)> m_afterStore;
    bool m_useWorker = kWorkerByDefault;
    StorageOpenFailure m_openFailure;
};

namespace detail {
template <typename T>
T parseStored(const std::string& text)
{
    std::istringstream in(text);
    T value{};
    if (!(in >> value)) return T{};
    return value;
}
} // namespace detail

template <typename T>
T CLocalStorage::GetItem(unsigned char id, const std::string& key)
{
    static_assert(isStoredNumber<T>, "stored values are int, long or unsigned char");
    return detail::parseStored<T>(GetItem(id, key));
}

template <typename T, typename>
void CLocalStorage::SetItem(unsigned char id, const std::string& key, const T& value)
{
    std::ostringstream out;
    out << value;
    SetItem(id, key, out.str());
}

} // namespace Zephra
