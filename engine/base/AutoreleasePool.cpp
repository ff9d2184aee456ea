/*
 * Collects objects whose release is put off until drain(), which calls release() once per add(),
 * so an object added twice is released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* obj)
{
    m_objects.push_back(obj);
}

void AutoreleasePool::drain()
{
    // A release may run a destructor that autoreleases more objects.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapping the list out first lets add() grow m_objects without invalidating the loop
        // below.
        batch.swap(m_objects);
        for (Ref* obj : batch) {
            obj->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* obj) const
{
    return std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
}

} // namespace engine
