#pragma once
// Plays an Animation on a sprite: frame i (0-based) shows from i x delay after the
// start, through every loop. When a finite animation ends the sprite keeps
// showing the LAST frame, unless the animation asks to restore the original frame
// (then it shows the frame it had before Animate started). Stopping the action
// early leaves the current frame, except that a restoring animation restores.
// Works on empty sprites (they get their first picture) and on batch children.
// A target that is not a Sprite is left untouched (logged once).
#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return m_animation.get(); }
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_original;
    int m_shown = -1;
};

} // namespace engine
