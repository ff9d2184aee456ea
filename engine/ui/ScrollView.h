#pragma once
// A clipped view that scrolls a content container vertically.
//
// Geometry
// - The view is the scroll view's own box: getViewSize() (also its node
//   content size), anchor (0,0). Only the part of the container inside it is
//   drawn (a stencil clip).
// - The container is a child node, anchor (0,0), whose position is the content
//   offset. setContentSize() sizes the CONTAINER (the content), not the view.
//   Offsets run from getMinContainerOffset() (the content's top edge at the
//   view's top edge) to (0,0) (the content's bottom at the view's bottom).
//   A new scroll view shows the bottom of its content (offset (0,0)).
// - setContentOffset() clamps to those limits; x is never changed by dragging.
//
// Touches
// - A targeted handler at kDefaultTouchPriority (-129: one step before menus,
//   so it sees touches that start on a button) that does NOT swallow, so menus
//   in the content and handlers below still get the touch. Touch input is on
//   from creation. It claims a touch that begins inside the view while the view
//   and its ancestors are visible.
// - A touch that never moves more than kTapThreshold from where it began is a
//   tap: the menus in the content handle it as usual, and tapped() runs at its
//   end. Once it moves farther it is a drag: every menu in the container drops
//   its touch (nothing is activated) and the content follows the finger's
//   vertical movement, counted from where the touch began.
// - Bounce on (default): a drag may pull the content past its limits at half
//   speed, and it springs back after release. Bounce off: the content stops
//   hard at the limits.
// - After a drag the content coasts with the last movement, slowing down each
//   frame (scheduler driven, so it stops while the director is paused).
//
// Subclasses follow changes of the offset through scrolled().
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {

class Menu;

class ScrollView : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -129;
    static constexpr float kTapThreshold = 10.f;      // design units
    static constexpr float kDecelerationPerFrame = 0.92f;   // at 60 frames a second
    static constexpr float kBounceBackPerFrame = 0.25f;     // share of the overshoot removed

    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ENGINE_CREATE_FUNC(ScrollView)
    bool init() override;
    bool init(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    // Sizes the container.
    void setContentSize(const Size& size) override;
    Size getContainerSize() const;

    // Replaces the container (the old one is removed); nullptr is ignored.
    void setContainer(Node* container);
    Node* getContainer() const { return m_container; }

    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    Vec2 getMinContainerOffset() const;
    Vec2 getMaxContainerOffset() const { return {0.f, 0.f}; }

    void setBounceable(bool bounce) { m_bounce = bounce; }
    bool isBounceable() const { return m_bounce; }
    bool isDragging() const { return m_dragging; }
    // Whether the content is still moving after a drag.
    bool isScrolling() const { return m_coasting; }

    // Whether a world point lies inside the view.
    bool isTouchInsideView(const Vec2& world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    void visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty) override;

protected:
    // After every change of the content offset.
    virtual void scrolled() {}
    // At the end of a touch that stayed a tap (world location of the end).
    virtual void tapped(const Vec2& /*world*/) {}

private:
    void moveContainerTo(const Vec2& position);
    void cancelMenusInContent();
    void startCoasting();
    void coast(float dt);
    float clampY(float y) const;

    Node* m_container = nullptr;   // a child
    bool m_bounce = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_coasting = false;
    float m_velocity = 0.f;        // units per frame at 60 frames a second
};

} // namespace engine
