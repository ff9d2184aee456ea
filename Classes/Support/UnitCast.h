#pragma once
// dynamic_cast for the battle's per-frame walks, which test thousands of
// nodes a frame and meet only a handful of classes, long runs of one (a
// batch of bullets). Each instantiation remembers the last class it saw and
// whether that class is a T, so a node of the same class costs one typeid
// comparison; any other class goes through dynamic_cast and becomes the one
// remembered. The answer is always dynamic_cast's. T must derive from Base
// once and not virtually (the compiler refuses the static_cast otherwise).
// Single-threaded, as the battle is.
#include <typeinfo>

namespace Zephra {

template <class T, class Base>
T* unitCast(Base* node)
{
    static const std::type_info* s_lastType = nullptr;
    static bool s_lastIsT = false;
    if (node == nullptr) return nullptr;
    const std::type_info* type = &typeid(*node);
    if (type != s_lastType) {
        s_lastType = type;
        s_lastIsT = dynamic_cast<T*>(node) != nullptr;
    }
    return s_lastIsT ? static_cast<T*>(node) : nullptr;
}

} // namespace Zephra
