#pragma once
// Owning handle to a Ref: retains on copy/assignment, releases on reset and
// destruction. For members that must keep an object alive across frames.
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }   // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& o) { assign(o.m_ptr); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        if (this != &o) { reset(); m_ptr = o.m_ptr; o.m_ptr = nullptr; }
        return *this;
    }
    RefPtr& operator=(T* p) { assign(p); return *this; }

    void reset() { T* old = m_ptr; m_ptr = nullptr; if (old) old->release(); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    void assign(T* p)
    {
        if (p) p->retain();   // before the release: p may be held only by us
        T* old = m_ptr;
        m_ptr = p;
        if (old) old->release();
    }
    T* m_ptr = nullptr;
};

} // namespace engine
