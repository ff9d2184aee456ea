#pragma once
// The per-frame autorelease pool. The director drains it at the end of every
// frame; tests and tools that run no frames call drain() themselves.
//
// Objects autoreleased while a drain is running go into the same pool and are
// released by that same drain (the loop runs until the pool is empty).
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* obj);
    void drain();
    bool contains(const Ref* obj) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
