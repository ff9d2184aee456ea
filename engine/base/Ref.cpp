/*
 * Counts references without locking, so only one thread at a time may change a count; the last
 * release() deletes the object, which must not be touched afterwards.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    ++m_refCount;
}

void Ref::release()
{
    if (m_refCount == 0) {
        ENGINE_ASSERT(false, "release() on an object with no references");
        return;
    }
    if (--m_refCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace engine
