/*
 * Keeps a tree of nodes: it owns and orders the children, passes lifecycle calls, opacity and
 * colour down to them, composes transforms and draws the tree. New children are appended with a
 * z-order and an arrival number, and the list is sorted lazily, when getChildren() or visit() next
 * needs it. The enter and exit walks run over a copy and check m_parent, because a hook may add or
 * remove nodes meanwhile. Timers and actions live in the Director's scheduler and action manager
 * under the node's address; m_paused goes along with each new one.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Global arrival counter: equal z-orders draw in the order children arrived.
unsigned long g_nextOrderOfArrival = 1;

Scheduler& scheduler()
{
    return *Director::getInstance()->getScheduler();
}

ActionManager& actionManager()
{
    return *Director::getInstance()->getActionManager();
}
} // namespace

Node::Node() = default;

Node::~Node()
{
    // A child that is also held elsewhere outlives this node, so its parent pointer is cleared
    // before the release. No exit hooks or cleanup() run on this path.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject) m_userObject->release();
    Director* director = Director::getInstance();
    // Both managers are tested for null here, unlike in the helpers above, so a node can still die
    // when the Director has none. Unscheduling matters because the update callback holds a bare
    // pointer to this node.
    if (director->getScheduler()) director->getScheduler()->unscheduleAllForTarget(this);
    if (director->getActionManager()) director->getActionManager()->removeAllActionsFromTarget(this);
}

bool Node::init()
{
    return true;
}

// ---- children ----

void Node::addChild(Node* child)
{
    ENGINE_ASSERT(child != nullptr, "Node::addChild: child must not be null");
    if (child) addChild(child, child->m_localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder)
{
    ENGINE_ASSERT(child != nullptr, "Node::addChild: child must not be null");
    if (child) addChild(child, localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    ENGINE_ASSERT(child != nullptr, "Node::addChild: child must not be null");
    if (!child) return;
    ENGINE_ASSERT(child->m_parent == nullptr, "Node::addChild: child already has a parent");
    ENGINE_ASSERT(child != this, "Node::addChild: a node cannot be its own child");
    // Repeats the asserted conditions, so that a call which gets past the asserts leaves the tree
    // unchanged.
    if (child->m_parent != nullptr || child == this) return;

    // The list stores plain pointers, so this retain is the parent's ownership; detachChild() or
    // the destructor gives it back.
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, localZOrder);
    // The displayed values are brought up to date before the enter hooks run, so a hook already
    // sees the parent's opacity and colour applied.
    child->updateDisplayedOpacity(parentOpacityForChildren());
    child->updateDisplayedColor(parentColorForChildren());

    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z)
{
    child->m_localZOrder = z;
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_children.push_back(child);
    m_reorderDirty = true;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Out of the list first, so a hook that removes the child again finds
    // nothing to do; the list's reference keeps it alive until the end.
    m_children.erase(it);
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Runs after the exit hooks and while getParent() still works. Without cleanup the timers and
    // actions stay registered but paused, and go on when the node enters a scene again.
    if (cleanup) child->cleanup();
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (!child) {
        logAt(LogLevel::Debug, "Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    const RefVector<Node> children = copyChildren();
    for (Node* child : children) {
        // An exit hook of an earlier child may already have removed this one, or moved it to
        // another parent.
        if (child->m_parent == this) removeChild(child, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const
{
    // Every untagged child carries kTagInvalid, so without this test the search would return the
    // first of them.
    if (tag == kTagInvalid) return nullptr;
    for (Node* child : getChildren()) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const
{
    // May reorder the list although the method is const. The caller gets the live list, so a later
    // call after a reorder sorts the same vector that caller may still be walking.
    sortChildren();
    return m_children;
}

RefVector<Node> Node::copyChildren() const
{
    RefVector<Node> copy;
    for (Node* child : getChildren()) copy.pushBack(child);
    return copy;
}

void Node::sortChildren() const
{
    if (!m_reorderDirty) return;
    // std::sort does not preserve the order of equal elements, so the arrival number settles ties.
    // Children with (z, arrival) of (1, 5), (0, 9) and (0, 6) end up as (0, 6), (0, 9), (1, 5).
    std::sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    ENGINE_ASSERT(child && child->m_parent == this, "Node::reorderChild: not a child of this node");
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    // A fresh number is taken even if the z-order is unchanged, so giving a child its current z
    // again moves it behind its equals in the list, and it is drawn after them.
    child->m_orderOfArrival = g_nextOrderOfArrival++;
    m_reorderDirty = true;
}

void Node::setLocalZOrder(int z)
{
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        // With no parent there is nothing to sort; addChild(child) picks the stored value up
        // later.
        m_localZOrder = z;
    }
}

// ---- geometry ----

void Node::setPosition(const Vec2& position)
{
    m_position = position;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const
{
    // The anchor is a fraction of the content size: (0.5, 0.5) on a 480 x 800 node is the point
    // (240, 400).
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
}

void Node::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
}

void Node::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
}

void Node::setRotation(float degreesClockwise)
{
    m_rotation = degreesClockwise;
}

void Node::setRotationX(float degrees)
{
    m_rotationX = degrees;
}

void Node::setRotationY(float degrees)
{
    m_rotationY = degrees;
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyToRect(Rect{0.f, 0.f, m_contentSize.width, m_contentSize.height});
}

AffineTransform Node::getNodeToParentTransform() const
{
    const Vec2 anchor = getAnchorPointInPoints();
    // Turning about the node's own x / y axis, seen straight on, shortens
    // the other axis by the cosine.
    // Unturned nodes (most containers) skip the trigonometry: cos 0 = 1 and
    // sin(+-0) = +-0 exactly, so the result is the same to the bit.
    const bool unturned = m_rotation == 0.f && m_rotationX == 0.f && m_rotationY == 0.f;
    const float sx = unturned ? m_scaleX : m_scaleX * std::cos(degreesToRadians(m_rotationY));
    const float sy = unturned ? m_scaleY : m_scaleY * std::cos(degreesToRadians(m_rotationX));
    const float rad = degreesToRadians(m_rotation);
    const float cs = unturned ? 1.f : std::cos(rad);
    const float sn = unturned ? rad : std::sin(rad);
    // p' = R(S(p - anchor)) + position, R clockwise.
    AffineTransform t;
    t.a = cs * sx;
    // For a 90 degree turn at scale 1, cs is about 0 and sn is 1, so the node's x axis (1, 0) maps
    // to (0, -1): downwards, which is clockwise with y pointing up.
    t.b = -sn * sx;
    t.c = sn * sy;
    t.d = cs * sy;
    // The translation is whatever puts the anchor point on m_position. With scale 2, no turn,
    // content 10 x 10, anchor (0.5, 0.5) and position (100, 50), tx = 100 - 2 * 5 = 90 and ty = 50
    // - 2 * 5 = 40, so the point (5, 5) lands on (100, 50).
    t.tx = m_position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor's transform is applied after those below it, up to the root. Nothing is
    // cached, so the result reflects the current positions but costs a walk up the tree on each
    // call.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // The origin of an AR point is the anchor: on a 100 x 40 node anchored at its centre, (0, 0)
    // here means the node point (50, 20).
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// ---- opacity and colour ----

uint8_t Node::parentOpacityForChildren() const
{
    // The parent's flag decides, not the child's. 255 is the neutral factor: multiplying by it and
    // dividing by 255 gives the child's own value back.
    return m_cascadeOpacity ? m_displayedOpacity : uint8_t{255};
}

const Color3B& Node::parentColorForChildren() const
{
    // Static because the method returns a reference; a local value would be gone by the time the
    // caller read it.
    static const Color3B white = Color3B::white();
    return m_cascadeColor ? m_displayedColor : white;
}

void Node::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    updateDisplayedOpacity(m_parent ? m_parent->parentOpacityForChildren() : uint8_t{255});
}

uint8_t Node::getDisplayedOpacity() const
{
    return m_displayedOpacity;
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The division truncates: an own opacity of 128 under a parent at 128 gives 16384 / 255 = 64.
    m_displayedOpacity = static_cast<uint8_t>(static_cast<unsigned>(m_opacity) * parentOpacity / 255u);
    // The raw list will do, since the order of the children does not affect the result.
    for (Node* child : m_children) child->updateDisplayedOpacity(parentOpacityForChildren());
}

void Node::setColor(const Color3B& color)
{
    m_color = color;
    updateDisplayedColor(m_parent ? m_parent->parentColorForChildren() : Color3B::white());
}

const Color3B& Node::getDisplayedColor() const
{
    return m_displayedColor;
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u); };
    m_displayedColor = {mul(m_color.r, parentColor.r), mul(m_color.g, parentColor.g), mul(m_color.b, parentColor.b)};
    for (Node* child : m_children) child->updateDisplayedColor(parentColorForChildren());
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    m_cascadeOpacity = enabled;
    // This node's own displayed opacity stays as it is; only the factor handed to its children
    // changes.
    for (Node* child : m_children) child->updateDisplayedOpacity(parentOpacityForChildren());
}

void Node::setCascadeColorEnabled(bool enabled)
{
    m_cascadeColor = enabled;
    for (Node* child : m_children) child->updateDisplayedColor(parentColorForChildren());
}

void Node::setUserObject(Ref* object)
{
    if (object == m_userObject) return;
    // The new object is retained and stored before the old one is released. The release may
    // destroy the old object, which might hold the only other reference to the new one, and the
    // member must not point at a dead object meanwhile.
    if (object) object->retain();
    Ref* old = m_userObject;
    m_userObject = object;
    if (old) old->release();
}

// ---- lifecycle ----

void Node::onEnter()
{
    // Set before the children are copied: a new child added by a hook during the walk is entered
    // by addChild() itself and is missing from the copy, so this walk does not enter it again.
    m_running = true;
    resume();
    const RefVector<Node> children = copyChildren();
    for (Node* child : children) {
        // A child that a sibling's hook has removed was already given its exit hooks by
        // detachChild() and must not be entered now.
        if (child->m_parent == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish()
{
    const RefVector<Node> children = copyChildren();
    for (Node* child : children) {
        if (child->m_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    const RefVector<Node> children = copyChildren();
    for (Node* child : children) {
        if (child->m_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    // m_running is still true during this walk, so a child removed by one of the hooks gets its
    // exit calls from detachChild(), and the parent test then keeps the loop from exiting it
    // twice.
    const RefVector<Node> children = copyChildren();
    for (Node* child : children) {
        if (child->m_parent == this) child->onExit();
    }
    pause();
    m_running = false;
}

void Node::cleanup()
{
    // Actions and timers are dropped here, not paused, so a node that is used again after cleanup
    // must start them anew.
    stopAllActions();
    unscheduleAllCallbacks();
    const RefVector<Node> children = copyChildren();
    for (Node* child : children) child->cleanup();
}

// ---- scheduling ----

void Node::scheduleUpdate(int priority)
{
    // The callback goes through the virtual update(), so a subclass override is what runs. Passing
    // m_paused makes an update scheduled in init() wait until onEnter() resumes the node.
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, priority, m_paused);
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay)
{
    scheduler().schedule(std::move(fn), this, key, interval, repeat, delay, m_paused);
}

void Node::scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay)
{
    schedule(std::move(fn), key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}

void Node::pause()
{
    m_paused = true;
    // A node hands its paused flag to everything it schedules later, so the
    // scheduler only needs to hear of nodes it already knows; a node leaving
    // the stage with nothing scheduled (a bullet) then costs no allocation.
    if (scheduler().hasTarget(this)) scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume()
{
    m_paused = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    ENGINE_ASSERT(action != nullptr, "Node::runAction: action must not be null");
    if (!action) return nullptr;
    actionManager().addAction(action, this, m_paused);
    return action;
}

void Node::stopAllActions()
{
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (action) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty)
{
    // Returning here leaves out the whole subtree, whatever the children's own flags say.
    if (!m_visible) return;
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    sortChildren();
    // By index: a draw that changes the tree (it should not) cannot crash the walk.
    std::size_t i = 0;
    // Sorting puts the negative z-orders first, and i carries on into the second loop. With
    // children at -2, -1, 0 and 3, the first two are visited, then this node draws itself over
    // them, then 0 and 3 follow on top. parentDirty is merely handed down.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, toWorld, parentDirty);
    }
    draw(renderer, toWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, toWorld, parentDirty);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToWorld*/) {}

} // namespace engine
