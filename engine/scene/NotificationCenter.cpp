/*
 * Keeps the observers in one vector of shared records and finds them by linear scan. Removing one
 * flags its record as well as erasing it; posting first copies the matching records, then tests
 * each flag just before the call, so a removal made inside a handler takes effect at once. Nothing
 * is locked, so registration and posting must share one thread.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

struct NotificationCenter::Observer {
    Ref* target = nullptr;
    std::string name;
    Handler handler;
    bool removed = false;
};

NotificationCenter* NotificationCenter::getInstance()
{
    // Never destroyed: observers may unregister from static destructors.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name, Handler handler)
{
    // Dropping the old record, not overwriting it, moves a replacement to the end and stops a
    // running post from calling either handler.
    removeObserver(target, name);
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->handler = std::move(handler);
    m_observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    auto it = std::find_if(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
    if (it == m_observers.end()) return;
    (*it)->removed = true;
    m_observers.erase(it);
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    int removed = 0;
    for (auto& o : m_observers) {
        if (o->target == target) {
            o->removed = true;
            ++removed;
        }
    }
    // The predicate reads the flags set above, so the marking loop must come first.
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return o->removed; }),
                      m_observers.end());
    return removed;
}

void NotificationCenter::removeEverything()
{
    for (auto& o : m_observers) o->removed = true;
    m_observers.clear();
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const
{
    return std::any_of(m_observers.begin(), m_observers.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->target == target && o->name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // Shared ownership keeps a handler's function object alive while it removes itself.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : m_observers) {
        if (o->name == name) snapshot.push_back(o);
    }
    for (const auto& o : snapshot) {
        if (!o->removed) o->handler(object);
    }
}

} // namespace engine
