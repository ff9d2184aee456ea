#pragma once
// The scene graph node: a transform, a list of children, lifecycle hooks,
// timers and actions.
//
// Children
// - Every addChild form ends in the virtual three-argument addChild, and every
//   removal path (removeFromParent, removeFromParentAndCleanup,
//   removeChildByTag, removeAllChildren[WithCleanup]) goes through the parent's
//   virtual removeChild(child, cleanup), so a subclass sees every change.
// - A parent retains its children. A removed child is released after its exit
//   hooks have run; if nothing else holds it, it dies there.
// - getChildren() is in draw order: z-order ascending, equal z in the order the
//   children were added (or last given a z-order). The list must not be changed
//   while it is walked: walk copyChildren() when children may go away.
// - Adding a child that already has a parent is an error (logged and ignored).
// - addChild(child) and addChild(child, z) keep the child's own tag (and z).
// - While a removed child's exit hooks run it is no longer in its parent's
//   child list, but getParent() still answers the parent.
//
// Lifecycle hooks (all virtual; overrides must call the base)
// - A node becomes "running" when it joins the running scene: onEnter() for
//   the whole subtree, then onEnterTransitionDidFinish() for the whole
//   subtree. Node::onEnter() marks the node running and then passes the call
//   to its children, so an override's code before the base call runs parent
//   first, code after it runs after the children's. The same pair fires for a
//   node added to a scene that is already running (there are no transitions,
//   so "entry finished" follows "enter" at once).
// - On leaving (plain removal from a running scene, or the whole scene being
//   replaced or ended): onExitTransitionDidStart() for the whole subtree, then
//   onExit(); Node's versions pass the call to the children first, and
//   Node::onExit() marks the node not running last.
// - cleanup() (when removing with cleanup = true, and for a replaced scene)
//   stops the node's actions and timers, then its children's.
// - onEnter() resumes the node's timers and actions; onExit() pauses them, so
//   timers scheduled on a node before it enters a scene wait until it does.
//
// Tags: any int, negative ones included. kTagInvalid (INT_MIN) means "no tag";
// getChildByTag(kTagInvalid) finds nothing.
//
// Geometry
// - Position is the anchor point's place in the parent's space, measured from
//   the bottom-left corner of the parent's content box (whatever the parent's
//   anchor). Rotation is in degrees, clockwise-positive.
// - setRotationX/Y turn the node about its own x / y axis (through the anchor)
//   seen straight on, so they shrink the node's height / width by the cosine of
//   the angle: 180 degrees about y mirrors it. setRotation() is the usual turn
//   in the screen plane.
// - getBoundingBox() is the content box transformed into the parent's space
//   (scale and rotation included) and its axis-aligned bound.
//
// Opacity and colour: getDisplayedOpacity/Color equal the node's own values
// unless cascading is switched on for the parent, in which case the parent's
// displayed value is multiplied in (x / 255).
//
// Timers and actions use the Director's Scheduler and ActionManager. The node
// is the timers' target; pause()/resume() affect this node only, never its
// children. A node unschedules everything and stops its actions when it dies.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kTagInvalid = INT_MIN;

    ENGINE_CREATE_FUNC(Node)
    Node();
    ~Node() override;
    virtual bool init();

    // ---- children ----
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    // First child with the tag (in draw order), or nullptr.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    RefVector<Node> copyChildren() const;
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Gives the child a new z-order; it goes after the children that already
    // have that z-order.
    void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // ---- geometry ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (meaningful when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return m_rotation; }
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);
    float getRotationX() const { return m_rotationX; }
    float getRotationY() const { return m_rotationY; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled);
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // As above, with node points measured from the anchor point.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;

    // Retained; passing nullptr releases the one held.
    virtual void setUserObject(Ref* object);
    virtual Ref* getUserObject() const { return m_userObject; }

    // ---- lifecycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // ---- scheduling ----
    // Per-frame update() call. Scheduling again replaces the priority.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Timer keyed by `key` on this node (see Scheduler for the timing rules).
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(std::function<void(float)> fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pauses/resumes this node's timers, update and actions (not its children's).
    void pause();
    void resume();

    // ---- actions ----
    // Runs the action on this node (it starts paused if the node is paused).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- drawing ----
    // Skips invisible nodes. Sorts the children if needed, visits those with
    // z < 0, draws this node, then visits the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    // Called after the parent's displayed opacity or colour changed.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void sortChildren() const;
    uint8_t parentOpacityForChildren() const;
    const Color3B& parentColorForChildren() const;

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;   // retained
    mutable bool m_reorderDirty = false;
    int m_localZOrder = 0;
    unsigned long m_orderOfArrival = 0;
    int m_tag = kTagInvalid;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    float m_rotation = 0.f;
    float m_rotationX = 0.f;
    float m_rotationY = 0.f;
    Size m_contentSize;
    bool m_visible = true;

    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color = Color3B::white();
    Color3B m_displayedColor = Color3B::white();
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    Ref* m_userObject = nullptr;
    bool m_running = false;
    bool m_paused = true;   // timers and actions held (always while not running)
};

} // namespace engine
