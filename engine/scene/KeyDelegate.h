#pragma once
// Receives the back key (the Android back button, Escape on the desktop).
namespace engine {

class KeyDelegate {
public:
    virtual ~KeyDelegate();
    virtual void onKeyBackClicked();
};

} // namespace engine
