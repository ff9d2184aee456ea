#pragma once
// An ordered array that retains what it holds (monster teams, bullet pools,
// unit lists). Iterating while the array changes is not allowed: take a
// copy() first — a copy retains its elements too, so they survive removal
// from the original while the walk goes on.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefVector {
public:
    RefVector() = default;
    RefVector(const RefVector& o) : m_items(o.m_items) { retainAll(); }
    RefVector(RefVector&& o) noexcept : m_items(std::move(o.m_items)) { o.m_items.clear(); }
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& o)
    {
        if (this != &o) {
            RefVector tmp(o);
            swap(tmp);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& o) noexcept
    {
        if (this != &o) { clear(); m_items.swap(o.m_items); }
        return *this;
    }

    void swap(RefVector& o) noexcept { m_items.swap(o.m_items); }

    void pushBack(T* obj) { if (obj) { obj->retain(); m_items.push_back(obj); } }
    void insert(std::size_t index, T* obj)
    {
        if (!obj) return;
        obj->retain();
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), obj);
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* obj)
    {
        auto it = std::find(m_items.begin(), m_items.end(), obj);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        obj->release();
        return true;
    }
    void erase(std::size_t index)
    {
        if (index >= m_items.size()) return;
        T* obj = m_items[index];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
        obj->release();
    }
    void clear()
    {
        std::vector<T*> old;
        old.swap(m_items);
        for (T* obj : old) obj->release();
    }

    bool contains(const T* obj) const { return std::find(m_items.begin(), m_items.end(), obj) != m_items.end(); }
    long indexOf(const T* obj) const
    {
        auto it = std::find(m_items.begin(), m_items.end(), obj);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }
    T* at(std::size_t i) const { return i < m_items.size() ? m_items[i] : nullptr; }
    T* front() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* back() const { return m_items.empty() ? nullptr : m_items.back(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    RefVector copy() const { return *this; }

    typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_items.end(); }
    const std::vector<T*>& raw() const { return m_items; }

private:
    void retainAll() { for (T* obj : m_items) obj->retain(); }
    std::vector<T*> m_items;
};

} // namespace engine
