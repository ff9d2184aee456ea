#pragma once
// Receives the back key (the Android back button, Escape on the desktop).
namespace engine {

class KeyDelegate {
public:
    virtual ~KeyDelegate();
    virtual void onKeyBackClicked();
    // Asked before each delivery; a delegate that answers false is skipped
    // for that press (a layer does while it or an ancestor is hidden).
    virtual bool wantsKeys() const { return true; }
};

} // namespace engine
