/*
 * Passes pictures to one worker thread through a bounded queue guarded by m_mutex. save() adds a
 * job, work() takes it out and writes it, and finish() and the destructor wait until the queue is
 * drained. All waits share m_changed, so each change wakes every waiter to check its own
 * condition.
 */
#include "engine/render/AsyncPngWriter.h"

#include "engine/base/Log.h"

namespace engine {

// m_thread is the last member declared, so everything work() uses is built before the thread
// starts.
AsyncPngWriter::AsyncPngWriter(PngPacking packing, std::size_t depth)
    : m_packing(packing), m_depth(depth == 0 ? 1 : depth), m_thread([this] { work(); })
{
}

AsyncPngWriter::~AsyncPngWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void AsyncPngWriter::save(std::string path, std::vector<uint8_t> rgba, int width, int height)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.size() < m_depth; });
    m_jobs.push_back(Job{std::move(path), std::move(rgba), width, height});
    lock.unlock();
    m_changed.notify_all();
}

bool AsyncPngWriter::finish()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    return m_failures == 0;
}

void AsyncPngWriter::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) return;   // stopping, and nothing is left
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // The lock is released during the slow write so that save() can queue more. Meanwhile
        // m_busy tells finish() that an empty queue does not yet mean the last picture is written.
        lock.unlock();
        m_changed.notify_all();
        const bool written = writePng(job.path, job.rgba.data(), job.width, job.height, m_packing);
        if (!written) logAt(LogLevel::Error, "screenshot %s: cannot write the file", job.path.c_str());
        lock.lock();
        if (!written) ++m_failures;
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace engine
