#pragma once
// A first-in first-out list guarded by one mutex, with the condition
// variable its consumer sleeps on. Local storage queues its writes here.
//
// The consumer waits with a predicate on the same mutex that guards the
// list, so a producer that appends and then notifies can never slip its
// wake-up in between the consumer's check and its sleep. Put notifies only
// when the list was empty: a consumer only ever sleeps on an empty list.
//
// Items can be looked at and copied without being removed (PeekFront), so
// a consumer can keep an item visible to readers until it has been handled,
// then drop it (PopFront).
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace Zephra {

template <typename T>
class LockQueue {
public:
    void Put(T item)
    {
        bool wasEmpty;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            wasEmpty = m_list.empty();
            m_list.push_back(std::move(item));
        }
        if (wasEmpty) m_cv.notify_all();
    }

    // Copies the front item into out and removes it; false when empty.
    bool Get(T& out)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_list.empty()) return false;
        out = std::move(m_list.front());
        m_list.pop_front();
        notifyIfDrained();
        return true;
    }

    // Appends copies of up to max front items to out; the items stay queued.
    std::size_t PeekFront(std::size_t max, std::vector<T>& out) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::size_t n = std::min(max, m_list.size());
        out.insert(out.end(), m_list.begin(), m_list.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }

    // Removes up to n front items.
    void PopFront(std::size_t n)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        n = std::min(n, m_list.size());
        m_list.erase(m_list.begin(), m_list.begin() + static_cast<std::ptrdiff_t>(n));
        notifyIfDrained();
    }

    // Copies the newest item that matches into out.
    template <typename Pred>
    bool FindLast(Pred matches, T& out) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
            if (matches(*it)) {
                out = *it;
                return true;
            }
        }
        return false;
    }

    std::size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_list.size();
    }

    // Sleeps until ready(empty) holds; ready runs under the mutex, so the
    // state it reads must be changed through Signal.
    //
    // The before-sleep hook (tests) runs, without the mutex, each time ready
    // did not hold and the consumer is about to sleep: whatever it does there
    // (a Put from another thread would land in the same place) is seen,
    // because ready is asked again under the mutex before sleeping.
    template <typename Pred>
    void Wait(Pred ready)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!ready(m_list.empty())) {
            if (m_beforeSleep) {
                lock.unlock();
                m_beforeSleep();
                lock.lock();
                if (ready(m_list.empty())) break;
            }
            m_cv.wait(lock);
        }
    }

    // Set while no consumer waits.
    void SetBeforeSleepHook(std::function<void()> hook) { m_beforeSleep = std::move(hook); }

    // Runs change under the mutex, then wakes the consumer.
    template <typename Change>
    void Signal(Change change)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            change();
        }
        m_cv.notify_all();
    }

    // Waits until the list is empty; false when the timeout passed first.
    template <typename Duration>
    bool WaitDrained(Duration timeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_drained.wait_for(lock, timeout, [&] { return m_list.empty(); });
    }

private:
    void notifyIfDrained()
    {
        if (m_list.empty()) m_drained.notify_all();
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::condition_variable m_drained;
    std::deque<T> m_list;
    std::function<void()> m_beforeSleep;
};

} // namespace Zephra
