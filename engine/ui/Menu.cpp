/*
 * Tracks one touch at a time from the item it lands on to the activation of that item.
 * onTouchBegan sets m_selectedItem and m_tracking together, and cancelTracking clears both, so
 * every way out of a touch goes through it: end, cancel, exit, switching touches off or removing
 * the pressed item. After that, later moves and ends of the same touch do nothing.
 */
#include "engine/ui/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Touch.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace engine {

bool isVisibleInTree(const Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Menu* menu = create();
    if (menu == nullptr) return nullptr;
    for (MenuItem* item : items) {
        if (item != nullptr) menu->addChild(item);
    }
    return menu;
}

bool Menu::init()
{
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    Layer::setTouchEnabled(true);
    return true;
}

void Menu::setTouchEnabled(bool enabled)
{
    if (!enabled) cancelTracking();
    Layer::setTouchEnabled(enabled);
}

void Menu::cancelTracking()
{
    if (m_selectedItem != nullptr && m_selectedItem->isSelected()) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_tracking = false;
}

MenuItem* Menu::itemForTouch(const Vec2& world) const
{
    const std::vector<Node*>& children = getChildren();
    // Backwards, so that of two overlapping items the one added later, and drawn on top, wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::canClaimAt(const Vec2& world) const
{
    if (!isVisibleInTree(this)) return false;
    // Climbs the whole parent chain because scroll views can be nested, and the point must lie
    // inside each of them.
    for (const Node* n = getParent(); n != nullptr; n = n->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(n);
        if (view != nullptr && !view->isTouchInsideView(world)) return false;
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch)
{
    if (m_tracking || !isTouchEnabled()) return false;
    if (!canClaimAt(touch->getLocation())) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (item == nullptr) return false;
    m_selectedItem = item;
    m_tracking = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!m_tracking || m_selectedItem == nullptr) return;
    const bool onItem = m_selectedItem->isVisible() && m_selectedItem->isEnabled() &&
                        m_selectedItem->containsWorldPoint(touch->getLocation());
    if (onItem && !m_selectedItem->isSelected()) {
        m_selectedItem->selected();
    } else if (!onItem && m_selectedItem->isSelected()) {
        m_selectedItem->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch)
{
    if (!m_tracking) return;
    // Holds the item across unselected() and activate(), since m_selectedItem is a plain pointer.
    RefPtr<MenuItem> item(m_selectedItem);
    // Tracking ends before the handler runs, so a handler that switches touches off or removes the
    // item finds no touch left to cancel.
    cancelTracking();
    if (item && item->getParent() == this && isVisibleInTree(item.get()) && item->isEnabled() &&
        item->containsWorldPoint(touch->getLocation())) {
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* /*touch*/)
{
    cancelTracking();
}

void Menu::onExit()
{
    cancelTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // Must come before the removal, which may free the child and leave m_selectedItem dangling.
    if (child != nullptr && child == m_selectedItem) cancelTracking();
    Layer::removeChild(child, cleanup);
}

} // namespace engine
