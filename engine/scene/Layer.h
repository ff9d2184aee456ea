#pragma once
// A full-screen node (480 x 800, anchor (0,0)) that can take touches and the
// back key.
//
// Touches: with setTouchEnabled(true) the layer is a targeted touch handler
// while it is in the running scene (registered on enter, before its children,
// so a child layer of the same priority is asked first; unregistered on exit).
// Priority (default 0) and swallowing (default true) are read when the layer
// registers; changing the priority of a registered layer updates its
// registration, changing the swallow flag re-registers it. The default
// onTouchBegan claims nothing.
//
// Back key: with setKeypadEnabled(true) onKeyBackClicked() is called on every
// back-key press while the layer is in the running scene and it and all its
// ancestors are visible (a dialog kept hidden on its screen hears nothing).
#include "engine/scene/KeyDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeyDelegate {
public:
    ENGINE_CREATE_FUNC(Layer)
    ~Layer() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_swallowsTouches; }

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // Registers this layer with the touch dispatcher (called on enter and when
    // touches are switched on while running). Override to register otherwise.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onKeyBackClicked() override;
    bool wantsKeys() const override;

private:
    void unregisterTouch();

    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_keypadEnabled = false;
};

} // namespace engine
