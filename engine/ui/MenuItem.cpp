/*
 * Keeps the enabled and selected state of a button, tests points against its box and runs its
 * handler. The base class holds the flags; the label and picture items override setEnabled,
 * selected and unselected to bring their look into line with them. Where an override calls the
 * base matters, because the look is worked out from flags the base call changes. Labels and
 * pictures are children held through plain pointers, so replacing one removes the old child and
 * stores the new pointer together.
 */
#include "engine/ui/MenuItem.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/NotificationCenter.h"

namespace engine {

const char* const kMenuItemActivatedNotification = "engine_menu_item_activated";

// ---- MenuItem ----

MenuItem* MenuItem::create(MenuCallback callback)
{
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init()
{
    return init(MenuCallback{});
}

bool MenuItem::init(MenuCallback callback)
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    m_callback = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled)
{
    // Runs while m_enabled is still true. The call is virtual, so a subclass drops its pressed
    // look here before the item turns disabled.
    if (!enabled && m_selected) unselected();
    m_enabled = enabled;
}

void MenuItem::selected()
{
    m_selected = true;
}

void MenuItem::unselected()
{
    m_selected = false;
}

void MenuItem::activate()
{
    if (!m_enabled) return;
    // An observer or the handler may remove the item from its menu, and m_callback is still read
    // after the notification.
    RefPtr<MenuItem> keepAlive(this);
    NotificationCenter::getInstance()->postNotification(kMenuItemActivatedNotification, this);
    if (m_callback) {
        // A copy: the handler may replace this item's handler while it runs.
        MenuCallback callback = m_callback;
        callback(this);
    }
}

bool MenuItem::containsWorldPoint(const Vec2& world) const
{
    // Testing in the item's own space lets a plain box check work for a turned or scaled item. The
    // edges count as inside.
    const Vec2 local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height;
}

// ---- MenuItemLabel ----

const Color3B MenuItemLabel::kDisabledColor{126, 126, 126};

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback)
{
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

MenuItemLabel* MenuItemLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                     MenuCallback callback)
{
    Label* label = Label::create(text, fontName, fontSize);
    if (label == nullptr) return nullptr;
    return create(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, MenuCallback callback)
{
    if (label == nullptr || !MenuItem::init(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    // A null label is ignored, so an item that has a label keeps it.
    if (label == m_label || label == nullptr) return;
    if (m_label != nullptr) removeChild(m_label, true);
    m_label = label;
    // Scale and colour are remembered before the item changes them; unselected() and
    // setEnabled(true) go back to these values.
    m_labelScale = label->getScale();
    m_labelColor = label->getColor();
    const Size size = label->getContentSize();
    // The item takes the size as drawn: a 100 x 20 label at scale 0.5 makes a 50 x 10 item with
    // the label centred at (25, 5).
    setContentSize({size.width * m_labelScale, size.height * m_labelScale});
    // Centred, so the pressed look grows about the middle of the item.
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(label);
    if (!isEnabled()) label->setColor(kDisabledColor);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Compared before the base call changes the flag. Setting the same state again leaves the
    // label's colour alone.
    if (enabled != isEnabled() && m_label != nullptr) {
        m_label->setColor(enabled ? m_labelColor : kDisabledColor);
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::selected()
{
    MenuItem::selected();
    // Multiplies the remembered scale, not the current one, so selecting twice does not grow the
    // label twice: a label at 0.5 goes to 0.6 and stays there.
    if (m_label != nullptr) m_label->setScale(m_labelScale * kSelectedScale);
}

void MenuItemLabel::unselected()
{
    MenuItem::unselected();
    if (m_label != nullptr) m_label->setScale(m_labelScale);
}

// ---- MenuItemImage ----

namespace {
// nullptr for an empty name; `ok` turns false when a named picture is missing.
Node* pictureNamed(const std::string& name, bool& ok)
{
    if (name.empty()) return nullptr;
    Sprite* sprite = Sprite::createWithFileOrFrame(name);
    if (sprite == nullptr) ok = false;
    return sprite;
}
} // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback)
{
    bool ok = true;
    Node* n = pictureNamed(normal, ok);
    Node* s = pictureNamed(selected, ok);
    Node* d = pictureNamed(disabled, ok);
    // One flag serves all three lookups, so a single missing picture fails the whole item. An
    // empty name leaves ok true; an empty normal name is turned down later, by init.
    if (!ok) return nullptr;
    return createWithNodes(n, s, d, std::move(callback));
}

MenuItemImage* MenuItemImage::createWithNodes(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(Node* normal, Node* selected, Node* disabled, MenuCallback callback)
{
    if (normal == nullptr || !MenuItem::init(std::move(callback))) return false;
    // The normal picture goes first, as getShownImage falls back to it during the two calls that
    // follow.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemImage::replaceImage(Node*& slot, Node* image)
{
    // The slot owns no reference, so taking the same node out and adding it again could free it in
    // between.
    if (slot == image) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint({0.f, 0.f});
        image->setPosition(0.f, 0.f);
        addChild(image);
    }
    // A new picture may arrive visible on top of the one on show; this hides whichever do not
    // match the current state.
    updateShownImage();
}

void MenuItemImage::setNormalImage(Node* image)
{
    if (image == nullptr) return;   // an item always has a normal picture
    replaceImage(m_normal, image);
    setContentSize(image->getContentSize());
}

void MenuItemImage::setSelectedImage(Node* image)
{
    replaceImage(m_selectedImage, image);
}

void MenuItemImage::setDisabledImage(Node* image)
{
    replaceImage(m_disabled, image);
}

bool MenuItemImage::setPicture(void (MenuItemImage::*setter)(Node*), const std::string& name)
{
    Node* image = name.empty() ? nullptr : Sprite::createWithFileOrFrame(name);
    // An empty name is refused too, so a selected or disabled picture is taken away by passing
    // nullptr to its image setter, not by name.
    if (image == nullptr) return false;
    (this->*setter)(image);
    return true;
}

bool MenuItemImage::setNormalPicture(const std::string& name) { return setPicture(&MenuItemImage::setNormalImage, name); }
bool MenuItemImage::setSelectedPicture(const std::string& name) { return setPicture(&MenuItemImage::setSelectedImage, name); }
bool MenuItemImage::setDisabledPicture(const std::string& name) { return setPicture(&MenuItemImage::setDisabledImage, name); }

Node* MenuItemImage::getShownImage() const
{
    // A disabled item without a disabled picture shows the normal one, even if selected() was
    // called on it.
    if (!isEnabled() && m_disabled != nullptr) return m_disabled;
    if (isEnabled() && isSelected() && m_selectedImage != nullptr) return m_selectedImage;
    return m_normal;
}

void MenuItemImage::updateShownImage()
{
    Node* shown = getShownImage();
    // Unused slots are null and skipped. Switching visibility keeps all the pictures as children,
    // so a change of state adds and removes nothing.
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

void MenuItemImage::setEnabled(bool enabled)
{
    // The base call comes first because getShownImage reads the flag it sets. When it unselects
    // the item, the picture is updated twice, and the second update picks the disabled one.
    MenuItem::setEnabled(enabled);
    updateShownImage();
}

void MenuItemImage::selected()
{
    MenuItem::selected();
    updateShownImage();
}

void MenuItemImage::unselected()
{
    MenuItem::unselected();
    updateShownImage();
}

} // namespace engine
