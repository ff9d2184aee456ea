#pragma once
// Menu items: the buttons a Menu hands touches to.
//
// - A MenuItem is a node with a hit area (its content box, anchor (0.5, 0.5)),
//   an enabled flag, a selected state and an optional handler that receives the
//   item as the sender. The plain item draws nothing; UI files use it as an
//   invisible button or backdrop.
// - activate() does nothing on a disabled item. On an enabled one it first posts
//   kMenuItemActivatedNotification (object: the item) on the notification
//   centre, handler or not, so the game can play its click sound for every
//   press, and then calls the handler. The item is kept alive for the whole
//   call even when the handler removes it from the scene.
// - Disabling a selected item unselects it. A disabled item stays visible; the
//   menu simply passes it by.
// - Nothing here uses timers or actions, so items work while the director is
//   paused.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Label;

// The notification posted on every item activation.
extern const char* const kMenuItemActivatedNotification;

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    ENGINE_CREATE_FUNC(MenuItem)
    static MenuItem* create(MenuCallback callback);
    bool init() override;
    bool init(MenuCallback callback);

    void setCallback(MenuCallback callback) { m_callback = std::move(callback); }
    bool hasCallback() const { return static_cast<bool>(m_callback); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // Pressed look on / off (the menu calls these while a finger is on the item).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }

    virtual void activate();

    // The content box in the parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a world point lies inside the content box (rotation and scale
    // included).
    bool containsWorldPoint(const Vec2& world) const;

private:
    MenuCallback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// An item showing a label. Selected: the label grows by kSelectedScale about the
// item's centre. Disabled: the label is drawn in kDisabledColor (its own colour
// comes back when enabled again).
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.2f;
    static const Color3B kDisabledColor;

    static MenuItemLabel* create(Node* label, MenuCallback callback = {});
    // Convenience: a Label with this text, font and size.
    static MenuItemLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                 MenuCallback callback = {});
    using MenuItem::init;
    bool init(Node* label, MenuCallback callback);

    // Replaces the label; the item takes the new label's size.
    void setLabel(Node* label);
    Node* getLabel() const { return m_label; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    Node* m_label = nullptr;     // a child
    float m_labelScale = 1.f;
    Color3B m_labelColor = Color3B::white();
};

// An item showing one of up to three pictures (any nodes, usually sprites):
// normal, selected (falls back to normal) and disabled (falls back to normal).
// The pictures are children anchored at the item's lower-left corner; the item
// takes the normal picture's size. Any picture can be replaced at run time.
class MenuItemImage : public MenuItem {
public:
    // Picture names are image files or sprite-sheet frames (file first); an
    // empty name means no picture of that kind. nullptr when the normal picture
    // (or a named selected/disabled one) cannot be found.
    static MenuItemImage* create(const std::string& normal, const std::string& selected = {},
                                 const std::string& disabled = {}, MenuCallback callback = {});
    static MenuItemImage* createWithNodes(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                          MenuCallback callback = {});
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, MenuCallback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }
    // By picture name (file, else frame); false (picture kept) when not found.
    bool setNormalPicture(const std::string& name);
    bool setSelectedPicture(const std::string& name);
    bool setDisabledPicture(const std::string& name);

    // The picture on show now.
    Node* getShownImage() const;

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

private:
    void replaceImage(Node*& slot, Node* image);
    bool setPicture(void (MenuItemImage::*setter)(Node*), const std::string& name);
    void updateShownImage();

    Node* m_normal = nullptr;         // children
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

} // namespace engine
