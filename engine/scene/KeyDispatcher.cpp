/*
 * Holds one shared entry per registered delegate and walks a copy of that list for each back-key
 * press. Removal both flags and erases the entry, so a walk already under way can tell that a
 * delegate has gone.
 */
#include "engine/scene/KeyDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/KeyDelegate.h"

namespace engine {

KeyDelegate::~KeyDelegate()
{
    if (KeyDispatcher* dispatcher = Director::getInstance()->getKeyDispatcher()) dispatcher->removeDelegate(this);
}

void KeyDelegate::onKeyBackClicked() {}

void KeyDispatcher::addDelegate(KeyDelegate* delegate)
{
    if (!delegate || isRegistered(delegate)) return;
    auto entry = std::make_shared<Entry>();
    entry->delegate = delegate;
    m_delegates.push_back(std::move(entry));
}

void KeyDispatcher::removeDelegate(KeyDelegate* delegate)
{
    auto it = std::find_if(m_delegates.begin(), m_delegates.end(),
                           [delegate](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
    if (it == m_delegates.end()) return;
    (*it)->removed = true;
    m_delegates.erase(it);
}

bool KeyDispatcher::isRegistered(const KeyDelegate* delegate) const
{
    return std::any_of(m_delegates.begin(), m_delegates.end(),
                       [delegate](const std::shared_ptr<Entry>& e) { return e->delegate == delegate; });
}

void KeyDispatcher::dispatchBackKey()
{
    const std::vector<std::shared_ptr<Entry>> snapshot = m_delegates;
    for (const auto& entry : snapshot) {
        // The flag must be tested before the pointer is used: an earlier handler in this walk may
        // have destroyed this delegate, while the copied shared_ptr still keeps the entry
        // readable.
        if (!entry->removed && entry->delegate->wantsKeys()) entry->delegate->onKeyBackClicked();
    }
}

} // namespace engine
