#pragma once
// Reference counting for every engine object.
//
// An object starts with one reference owned by whoever created it. The usual
// way to build one is a static create() that runs init() and then
// autorelease()s the result: the object lives until the end of the current
// frame unless someone retain()s it (adding it as a child does).
//
// Deleting happens in release() when the count reaches zero. Releasing an
// object whose count is already zero is a programming error that is logged,
// never a double delete.
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands the creator's reference to the current autorelease pool, which
    // releases it when the frame ends. Returns this for chaining.
    Ref* autorelease();

    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;

private:
    unsigned m_refCount = 1;
};

// Two-phase construction shared by every create(): new, init(args...), then
// autorelease. A failed init deletes the object and yields nullptr.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// Convenience for classes whose init() takes no arguments.
#define ENGINE_CREATE_FUNC(Type)                                  \
    static Type* create() { return ::engine::createAutoreleased<Type>(); }

} // namespace engine
