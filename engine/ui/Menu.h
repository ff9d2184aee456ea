#pragma once
// A layer holding menu items and handing them touches.
//
// - Registers as a targeted touch handler at kDefaultPriority (-128) and
//   swallows the touches it claims. Touch input is on from creation;
//   setTouchEnabled(false/true) switches it off and on at any time, also from
//   inside an item's handler (the current touch is dropped: its end activates
//   nothing).
// - Touch-began claims the touch only when the menu and every ancestor are
//   visible, the touch lies inside every scroll view the menu sits in (a button
//   scrolled out of the view cannot be pressed), and it hits an item that is
//   visible and enabled; the topmost such item (last in draw order) is selected.
//   A touch that hits no item is not claimed and goes on to the handlers below.
// - Only the item hit at touch-began can be activated: moving off it unselects
//   it, moving back on selects it again, and touch-ended activates it when the
//   finger is still on it (and it is still visible and enabled). Ending
//   anywhere else, or a cancel, only unselects.
// - cancelTracking() drops the current touch the same way (a scroll view calls
//   it on the menus in its content when a drag begins).
// - Placement: full-screen like every layer (480 x 800, anchor (0,0), at
//   (0,0)), so item positions are screen positions unless the menu is moved.
#include <initializer_list>

#include "engine/scene/Layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    ENGINE_CREATE_FUNC(Menu)
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    void setTouchEnabled(bool enabled) override;
    void cancelTracking();
    // The item the current touch selected, or nullptr.
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    // The topmost visible, enabled item under a world point, or nullptr.
    MenuItem* itemForTouch(const Vec2& world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

private:
    bool canClaimAt(const Vec2& world) const;

    MenuItem* m_selectedItem = nullptr;   // a child while set
    bool m_tracking = false;
};

// Whether the node and every ancestor are visible.
bool isVisibleInTree(const Node* node);

} // namespace engine
