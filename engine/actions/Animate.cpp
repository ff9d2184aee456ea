/*
 * Turns the progress ActionInterval hands to update() into a frame index, and touches the sprite
 * only when that index changes. startWithTarget() remembers the sprite's current frame so that
 * stop() can give it back. The duration is worked out once in init(), so later changes to the
 * Animation's delay or loops do not alter it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (animation == nullptr) {
        return false;
    }
    m_animation = animation;
    return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

Animate* Animate::clone() const { return create(m_animation.get()); }

Animate* Animate::reverse() const
{
    RefVector<SpriteFrame> frames;
    const RefVector<SpriteFrame>& src = m_animation->getFrames();
    // Counts from size() down to 1 and reads i - 1, because an unsigned index cannot go below 0 to
    // end the loop.
    for (std::size_t i = src.size(); i > 0; --i) frames.pushBack(src.at(i - 1));
    Animation* back = Animation::createWithSpriteFrames(frames, m_animation->getDelayPerUnit(),
                                                        m_animation->getLoops());
    back->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(back);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // -1 matches no index, so the first update() of every run sets a frame.
    m_shown = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite == nullptr) {
        logAt(LogLevel::Warning, "animate: the target is not a sprite");
    }
    m_original = sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const RefVector<SpriteFrame>& frames = m_animation->getFrames();
    if (sprite == nullptr || frames.size() == 0) {
        return;
    }
    const std::size_t n = frames.size();
    const double loops = std::max(1u, m_animation->getLoops());
    // Position within the current loop; the very end shows the last frame.
    double inLoop = std::fmod(static_cast<double>(t) * loops, 1.0);
    if (t >= 1.f) inLoop = 1.0;
    const auto index = static_cast<int>(std::min<double>(static_cast<double>(n) - 1, std::floor(inLoop * static_cast<double>(n))));
    if (index != m_shown) {
        sprite->setSpriteFrame(frames.at(static_cast<std::size_t>(index)));
        m_shown = index;
    }
}

void Animate::stop()
{
    // Restoring comes before ActionInterval::stop(), which clears m_target.
    if (m_animation->getRestoreOriginalFrame() && m_original) {
        if (auto* sprite = dynamic_cast<Sprite*>(m_target)) sprite->setSpriteFrame(m_original.get());
    }
    ActionInterval::stop();
}

} // namespace engine
