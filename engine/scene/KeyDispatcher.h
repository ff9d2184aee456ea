#pragma once
// Back-key delivery. Key-enabled layers register while they are in the running
// scene (Layer does it on enter and exit), so the back key reaches the running
// screen and its dialogs. dispatchBackKey() calls every registered delegate, in
// registration order, over a snapshot: a delegate removed during the dispatch
// is skipped, one added during it waits for the next press, and one whose
// wantsKeys() answers false (a hidden layer) is passed over for that press.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class KeyDelegate;

class KeyDispatcher {
public:
    KeyDispatcher() = default;
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void addDelegate(KeyDelegate* delegate);
    void removeDelegate(KeyDelegate* delegate);
    bool isRegistered(const KeyDelegate* delegate) const;
    std::size_t getDelegateCount() const { return m_delegates.size(); }

    void dispatchBackKey();

private:
    struct Entry {
        KeyDelegate* delegate = nullptr;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_delegates;
};

} // namespace engine
