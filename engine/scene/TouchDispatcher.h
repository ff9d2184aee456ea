#pragma once
// Targeted touch dispatch, one finger at a time.
//
// - Handlers are asked at touch-began in priority order, lower numbers first.
//   Among equal priorities the handler registered last is asked first (an
//   overlay registered later sits on top).
// - A handler that returns true from onTouchBegan claims the touch and gets
//   its moves and its end or cancel. If it also swallows, handlers further down
//   are not asked; otherwise they are asked too and may claim it as well.
//   Moves, ends and cancels go to every claimer, in priority order.
// - After the handlers, every began touch is posted as "cctouchBegan" (object:
//   the Touch) and every ended touch as "cctouchend" (object: a PointObject
//   with the end location), claimed or not. A cancelled touch posts nothing.
// - Single touch: while one touch is down, touches with another id are ignored
//   (their moves and ends too). A new began with the same id as an active one
//   cancels the old touch first.
// - Registration may change at any time, also inside a handler: a handler
//   added during a dispatch is first asked at the next touch-began; a removed
//   handler is not called again (not even for a touch it had claimed); a
//   priority change takes effect at the next touch-began. Registering a
//   registered handler again changes nothing and returns false.
// - The dispatcher does not own handlers; a TouchDelegate unregisters itself
//   when it is destroyed.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Touch;
class TouchDelegate;

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    bool addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    std::size_t getDelegateCount() const { return m_handlers.size(); }
    // The touch currently down, or nullptr.
    Touch* getActiveTouch() const { return m_activeTouch; }

    // Locations in design units.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);

private:
    struct Handler;
    enum class Phase { Moved, Ended, Cancelled };

    void insertSorted(std::shared_ptr<Handler> handler);
    void dispatchToClaimers(Phase phase);
    void finishTouch();

    std::vector<std::shared_ptr<Handler>> m_handlers;   // asking order
    Touch* m_activeTouch = nullptr;                      // retained
};

} // namespace engine
