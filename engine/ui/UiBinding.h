#pragma once
// The hooks a UI file's document root (usually a screen class) implements to be
// bound to its file. The reader asks the root through dynamic_cast, so a root
// implements only the ones it needs.
//
// - Member assignment: for every node the file marks with member="name", in file
//   order. Return true when the name is one of yours. The node's kind is yours to
//   check: bindMember() (or ENGINE_UI_BIND_MEMBER) keeps the member null and logs
//   an engine assertion, with your file, function and line, on a mismatch.
// - Menu-item selector resolution: for every menu item with selector="name", in
//   file order. Return the handler (it receives the item as sender) or an empty
//   function for "none": the item then stays without a handler.
// - Control selector resolution: the UI-file format has no control buttons, so
//   the reader never calls it; it exists so a screen can answer "none" in one
//   place, and the default does.
// - Node loaded: once, after every member and selector of the file is bound.
#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Node;
class NodeLoader;

using UiControlHandler = std::function<void(Ref* sender, int controlEvent)>;

class UiSelectorResolver {
public:
    virtual ~UiSelectorResolver() = default;
    virtual MenuCallback onResolveMenuItemSelector(Ref* target, const std::string& selectorName) = 0;
    virtual UiControlHandler onResolveControlSelector(Ref* /*target*/, const std::string& /*selectorName*/)
    {
        return {};
    }
};

class UiMemberAssigner {
public:
    virtual ~UiMemberAssigner() = default;
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

class UiNodeLoadedListener {
public:
    virtual ~UiNodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* root, NodeLoader* loader) = 0;
};

// Stores `node` in `member` when it is a T: retains it and releases a different
// previous node. Otherwise `member` is set to null (releasing what it held) and
// an assertion naming the member is logged at the given place. Returns true
// either way (the member name was recognised).
template <typename T, typename N>
bool bindMember(N* node, T*& member, const char* memberName, const char* file, const char* function, int line)
{
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        const std::string message = std::string("UI member '") + memberName + "' has the wrong kind of node";
        reportAssert(message.c_str(), file, function, line);
    }
    if (typed != member) {
        if (typed != nullptr) typed->retain();
        if (member != nullptr) member->release();
        member = typed;
    }
    return true;
}

} // namespace engine

// Inside onAssignMember(target, memberName, node): binds `member` (a T*) when the
// target is this object and the name matches.
#define ENGINE_UI_BIND_MEMBER(target, memberName, node, name, T, member)                               \
    do {                                                                                               \
        if ((target) == this && (memberName) == (name)) {                                              \
            return ::engine::bindMember<T>((node), (member), (name), __FILE__, __func__, __LINE__);    \
        }                                                                                              \
    } while (0)

// Inside onResolveMenuItemSelector(target, selectorName): answers this object's
// member function `method` (taking Ref* sender) for the name.
#define ENGINE_UI_BIND_SELECTOR(target, selectorName, name, method)                           \
    do {                                                                                      \
        if ((target) == this && (selectorName) == (name)) {                                   \
            return [this](::engine::Ref* sender) { this->method(sender); };                   \
        }                                                                                     \
    } while (0)
