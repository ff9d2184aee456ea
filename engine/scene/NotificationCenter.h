#pragma once
// Named notifications, delivered at once on the posting thread (the main
// thread).
//
// - One handler per (target, name): adding again for the same pair replaces
//   the handler (the new one is treated as added now).
// - postNotification(name, object) calls every handler registered for the name
//   before it returns, in registration order. It walks a snapshot: a handler
//   removed during the post (by itself or another handler) is skipped if not
//   yet called; a handler added during the post is not called by that post.
//   Handlers may post again (nested posts run to completion inside the call).
// - The object is passed as is and not retained: payloads often live on the
//   poster's stack, so handlers must not keep it past the post.
// - Targets are not retained; a target removes its observers (removeAllObservers)
//   before it dies.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    void addObserver(Ref* target, const std::string& name, Handler handler);
    void removeObserver(Ref* target, const std::string& name);
    // Every name; returns how many were removed.
    int removeAllObservers(Ref* target);
    void removeEverything();
    bool hasObserver(const Ref* target, const std::string& name) const;
    std::size_t getObserverCount() const { return m_observers.size(); }

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer;
    std::vector<std::shared_ptr<Observer>> m_observers;   // registration order
};

} // namespace engine
