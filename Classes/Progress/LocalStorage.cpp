#include "Classes/Progress/LocalStorage.h"

#include "Classes/Progress/LocalStorageCore.h"
#include "Classes/Support/GameLog.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace Zephra {

CLocalStorage::~CLocalStorage()
{
    Deactivate();
    stopWorker();
}

bool CLocalStorage::Activate()
{
    if (m_active) return true;
    // A request left by an earlier failed start must not stop this worker.
    m_queue.Signal([this] {
        m_exitRequested = false;
        m_databaseOpen = false;
    });
    if (m_useWorker) m_worker = std::thread([this] { do_something_in_worker_thread(); });

    const std::string path = GetStoragePath();
    gameLog(LML_INFO, "DB path : %s", path.c_str());
    if (!CreateLocalStorageCP(path.c_str(), &m_openFailure)) {
        stopWorker();
        return false;
    }
    m_queue.Signal([this] { m_databaseOpen = true; });
    m_active = true;
    return true;
}

std::string CLocalStorage::GetStoragePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kStorageFileName;
}

void CLocalStorage::Deactivate()
{
    if (!m_active) return;
    StoreQueued();
    stopWorker();
    DestroyLocalStorageCP();
    m_active = false;
}

void CLocalStorage::stopWorker()
{
    if (!m_worker.joinable()) return;
    m_queue.Signal([this] { m_exitRequested = true; });
    m_worker.join();
}

void CLocalStorage::SetItem(unsigned char id, const std::string& key, const std::string& value)
{
    if (!IsStorageTable(id)) {
        gameLog(LML_ERROR, "Error in localStorage.setItem() : %s", "(no table)");
        return;
    }
    m_queue.Put(DBItem{id, key, value});
}

std::string CLocalStorage::GetItem(unsigned char id, const std::string& key)
{
    DBItem newest;
    if (m_queue.FindLast([&](const DBItem& item) { return item.id == id && item.key == key; }, newest)) {
        return newest.value;
    }
    return GetItemCP(id, key);
}

bool CLocalStorage::waitForWork(std::vector<DBItem>& batch)
{
    bool exiting = false;
    bool open = false;
    m_queue.Wait([&](bool empty) {
        exiting = m_exitRequested;
        open = m_databaseOpen;
        return exiting || (open && !empty);
    });
    // Without an open database nothing can be stored: the queue waits for
    // the next successful start.
    if (!open) return false;
    batch.clear();
    m_queue.PeekFront(kMaxItemsPerTransaction, batch);
    return !(exiting && batch.empty());
}

void CLocalStorage::storeBatch(const std::vector<DBItem>& batch)
{
    auto storeEach = [this, &batch] {
        for (const DBItem& item : batch) {
            if (m_beforeStore) m_beforeStore(item);
            // A failed write is logged by the core (with SQLite's reason) and dropped.
            SetItemCP(item.id, item.key, item.value);
        }
    };
    const bool grouped = batch.size() > 1 && BeginItemsCP();
    storeEach();
    // A group that does not commit is rolled back whole: its items are then
    // stored one by one, so only an item that fails by itself is lost.
    if (grouped && !CommitItemsCP()) storeEach();
    m_storedCount.fetch_add(batch.size());
    m_queue.PopFront(batch.size());
    if (m_afterStore) m_afterStore(batch.size());
}

std::size_t CLocalStorage::StoreQueued()
{
    if (!m_active || m_worker.joinable()) return 0;
    std::size_t stored = 0;
    std::vector<DBItem> batch;
    while (m_queue.PeekFront(kMaxItemsPerTransaction, batch) > 0) {
        storeBatch(batch);
        stored += batch.size();
        batch.clear();
    }
    return stored;
}

void CLocalStorage::do_something_in_worker_thread()
{
    std::vector<DBItem> batch;
    while (waitForWork(batch)) {
        if (!batch.empty()) storeBatch(batch);
    }
}

bool CLocalStorage::WaitUntilStored(std::chrono::milliseconds timeout)
{
    if (!m_worker.joinable()) {
        StoreQueued();
        return m_queue.Size() == 0;
    }
    return m_queue.WaitDrained(timeout);
}

} // namespace Zephra
