/*
 * Holds one reference for each stored entry and gives it back when the entry is replaced, erased
 * or cleared. Lookups return borrowed pointers, which callers must retain to keep. Null is never
 * stored, so the loops need no checks.
 */
#pragma once
// A string-keyed dictionary that retains its values.
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefMap {
public:
    RefMap() = default;
    RefMap(const RefMap& o) : m_items(o.m_items) { for (auto& kv : m_items) kv.second->retain(); }
    RefMap& operator=(const RefMap& o)
    {
        // The old contents end up in tmp and are released when it goes out of scope.
        if (this != &o) { RefMap tmp(o); m_items.swap(tmp.m_items); }
        return *this;
    }
    ~RefMap() { clear(); }

    void insert(const std::string& key, T* obj)
    {
        if (!obj) return;
        // Retaining before releasing the old value matters when the same object is inserted again:
        // its count goes 1, 2, 1 instead of reaching 0.
        obj->retain();
        auto it = m_items.find(key);
        if (it != m_items.end()) {
            T* old = it->second;
            it->second = obj;
            old->release();
        } else {
            m_items.emplace(key, obj);
        }
    }
    T* at(const std::string& key) const
    {
        auto it = m_items.find(key);
        return it == m_items.end() ? nullptr : it->second;
    }
    bool erase(const std::string& key)
    {
        auto it = m_items.find(key);
        if (it == m_items.end()) return false;
        T* old = it->second;
        m_items.erase(it);
        old->release();
        return true;
    }
    void clear()
    {
        // The map is emptied before anything is released, so a destructor that reaches back finds
        // no dying entries.
        std::map<std::string, T*> old;
        old.swap(m_items);
        for (auto& kv : old) kv.second->release();
    }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    typename std::map<std::string, T*>::const_iterator begin() const { return m_items.begin(); }
    typename std::map<std::string, T*>::const_iterator end() const { return m_items.end(); }

private:
    std::map<std::string, T*> m_items;
};

} // namespace engine
