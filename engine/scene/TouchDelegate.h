#pragma once
// A targeted touch handler. onTouchBegan returns true to claim the touch: a
// claimer receives the touch's moves and its end (or cancel).
namespace engine {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate();
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);
};

} // namespace engine
