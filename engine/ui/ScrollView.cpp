/*
 * Scrolls a container node vertically under the finger and clips it to the view's box. A touch
 * starts as a possible tap; once it moves beyond kTapThreshold it becomes a drag, which cancels
 * the menus in the content. Letting go of a drag hands m_velocity to a scheduled coast, which
 * slows down or springs back until the content rests inside its limits. Touch, coast and
 * setContentOffset all move the container through moveContainerTo, so scrolled() runs after each
 * move.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Menu.h"

namespace engine {

namespace {
const char* const kCoastKey = "engine_scroll_view_coast";

void cancelMenusBelow(Node* node)
{
    // Goes through the whole subtree, as menus may sit at any depth. A cancelled menu ignores the
    // end of the touch, so the button under the finger is not pressed by a scroll.
    if (auto* menu = dynamic_cast<Menu*>(node)) menu->cancelTracking();
    for (Node* child : node->getChildren()) cancelMenusBelow(child);
}
} // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init()
{
    return init(Size{200.f, 200.f}, nullptr);
}

bool ScrollView::init(const Size& viewSize, Node* container)
{
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(false);
    Layer::setTouchEnabled(true);
    setViewSize(viewSize);
    if (container == nullptr) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    setContainer(container);
    return true;
}

void ScrollView::setViewSize(const Size& size)
{
    // Calls Node's version on purpose: this class's own setContentSize resizes the container once
    // there is one.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size)
{
    // Layer::init sizes the layer before the container exists: that is the view.
    if (m_container == nullptr) {
        Node::setContentSize(size);
        return;
    }
    m_container->setContentSize(size);
    // The position stays as it is; the call is made so that scrolled() runs after the size change.
    moveContainerTo(m_container->getPosition());
}

Size ScrollView::getContainerSize() const
{
    return m_container != nullptr ? m_container->getContentSize() : Size{};
}

void ScrollView::setContainer(Node* container)
{
    if (container == nullptr || container == m_container) return;
    if (m_container != nullptr) removeChild(m_container, true);
    m_container = container;
    container->setAnchorPoint({0.f, 0.f});
    container->setPosition(0.f, 0.f);
    addChild(container);
    scrolled();
}

Vec2 ScrollView::getMinContainerOffset() const
{
    const Size view = getViewSize();
    const Size content = getContainerSize();
    const float w = content.width * (m_container ? m_container->getScaleX() : 1.f);
    const float h = content.height * (m_container ? m_container->getScaleY() : 1.f);
    // Offsets run from this minimum up to 0. A view 300 high with content 1000 high gives -700;
    // content 200 high would give 100, which is cut to 0, so short content has no room to scroll.
    return {std::min(0.f, view.width - w), std::min(0.f, view.height - h)};
}

float ScrollView::clampY(float y) const
{
    return std::max(getMinContainerOffset().y, std::min(0.f, y));
}

void ScrollView::setContentOffset(const Vec2& offset)
{
    // Stops a running coast first, or its next step would carry the content away from the offset
    // set here.
    m_coasting = false;
    unschedule(kCoastKey);
    const Vec2 min = getMinContainerOffset();
    moveContainerTo({std::max(min.x, std::min(0.f, offset.x)), clampY(offset.y)});
}

Vec2 ScrollView::getContentOffset() const
{
    return m_container != nullptr ? m_container->getPosition() : Vec2{};
}

void ScrollView::moveContainerTo(const Vec2& position)
{
    if (m_container == nullptr) return;
    m_container->setPosition(position);
    scrolled();
}

bool ScrollView::isTouchInsideView(const Vec2& world) const
{
    const Vec2 local = convertToNodeSpace(world);
    const Size& view = getViewSize();
    return local.x >= 0.f && local.y >= 0.f && local.x <= view.width && local.y <= view.height;
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    // One touch at a time: a second finger is refused while the first is tracked.
    if (m_tracking || !isVisibleInTree(this) || !isTouchInsideView(touch->getLocation())) return false;
    m_tracking = true;
    m_dragging = false;
    m_velocity = 0.f;
    m_coasting = false;
    // Touching the view catches coasting content and holds it where it is.
    unschedule(kCoastKey);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    if (!m_tracking || m_container == nullptr) return;
    float dy = touch->getDelta().y;
    if (!m_dragging) {
        const Vec2 moved = touch->getLocation() - touch->getStartLocation();
        if (std::hypot(moved.x, moved.y) <= kTapThreshold) return;
        m_dragging = true;
        cancelMenusInContent();
        dy = moved.y;   // catch up with the finger: the content stays under it
    }
    const float y = getContentOffset().y;
    const float min = getMinContainerOffset().y;
    if (m_bounce) {
        // The whole step is halved, not just the part beyond the limit: from y = -5 a move of 20
        // would reach 15, so it becomes 10 and y ends at 5.
        if (y + dy > 0.f || y + dy < min) dy *= 0.5f;   // resistance past the limits
        moveContainerTo({getContentOffset().x, y + dy});
    } else {
        moveContainerTo({getContentOffset().x, clampY(y + dy)});
    }
    // The last step, after any halving, becomes the coasting speed. coast() reads it as distance
    // per sixtieth of a second.
    m_velocity = dy;
}

void ScrollView::onTouchEnded(Touch* touch)
{
    if (!m_tracking) return;
    m_tracking = false;
    if (m_dragging) {
        m_dragging = false;
        startCoasting();
        return;
    }
    tapped(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* /*touch*/)
{
    if (!m_tracking) return;
    m_tracking = false;
    if (m_dragging) {
        m_dragging = false;
        // A cancelled drag gets no momentum, so coasting starts only if the content must spring
        // back from beyond a limit.
        m_velocity = 0.f;
        startCoasting();
    }
}

void ScrollView::onExit()
{
    // Left set, m_tracking would make onTouchBegan refuse every touch after the view is entered
    // again.
    m_tracking = false;
    m_dragging = false;
    Layer::onExit();
}

void ScrollView::cancelMenusInContent()
{
    if (m_container != nullptr) cancelMenusBelow(m_container);
}

void ScrollView::startCoasting()
{
    const float y = getContentOffset().y;
    const bool outside = y > 0.f || y < getMinContainerOffset().y;
    // Content that rests inside its limits and hardly moves needs no coast. Content outside them
    // does, even at zero speed.
    if (!outside && std::fabs(m_velocity) < 0.5f) return;
    m_coasting = true;
    schedule([this](float dt) { coast(dt); }, kCoastKey);
}

void ScrollView::coast(float dt)
{
    // Time counted in sixtieths of a second, so a step of 1/30 s counts as 2 frames and the powers
    // below apply two frames' worth of slowing.
    const float frames = dt * 60.f;
    const float min = getMinContainerOffset().y;
    float y = getContentOffset().y;
    if (y > 0.f || y < min) {
        // Spring back: remove a share of the overshoot every frame.
        const float target = y > 0.f ? 0.f : min;
        // If the share were 0.1, an overshoot of 100 would shrink to 90 after one frame and 81
        // after two.
        const float keep = std::pow(1.f - kBounceBackPerFrame, frames);
        y = target + (y - target) * keep;
        // The overshoot shrinks by a share and would not reach zero by itself, so the last half
        // unit is snapped. This also lets the stop test below succeed.
        if (std::fabs(y - target) < 0.5f) y = target;
        m_velocity = 0.f;
    } else {
        y += m_velocity * frames;
        m_velocity *= std::pow(kDecelerationPerFrame, frames);
        // Without bounce the limits stop it; with bounce it springs back next frame.
        if (!m_bounce && clampY(y) != y) {
            y = clampY(y);
            m_velocity = 0.f;
        }
    }
    moveContainerTo({getContentOffset().x, y});
    // Tested on the new y, so content that has just passed a limit with bounce on keeps the coast
    // scheduled and springs back in the next step.
    const bool outside = y > 0.f || y < min;
    if (!outside && std::fabs(m_velocity) < 0.5f) {
        m_coasting = false;
        unschedule(kCoastKey);
    }
}

void ScrollView::visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty)
{
    if (!isVisible()) return;
    // Used for the mask corners alone; Node::visit is handed parentToWorld.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    const Size& view = getViewSize();
    const Vec2 corners[4] = {toWorld.apply(Vec2{0.f, 0.f}), toWorld.apply(Vec2{view.width, 0.f}),
                             toWorld.apply(Vec2{0.f, view.height}), toWorld.apply(Vec2{view.width, view.height})};
    Quad quad;
    // Same order as corners: bottom left, bottom right, top left, top right. Each corner is
    // transformed separately, so the mask follows a turned or scaled view.
    Vertex* vertices[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (int i = 0; i < 4; ++i) {
        vertices[i]->x = corners[i].x;
        vertices[i]->y = corners[i].y;
    }
    // The view's box is drawn into the stencil first, and the children are then drawn against it.
    // endStencil must follow the visit, or later drawing would be clipped as well.
    r.beginStencilWrite(1.f);
    r.drawQuad(nullptr, BlendFunc::alphaNormal(), quad);
    r.beginStencilTest(false);
    Node::visit(r, parentToWorld, parentDirty);
    r.endStencil();
}

} // namespace engine
