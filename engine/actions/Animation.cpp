/*
 * Fills an Animation's frame list, either from frames the caller has or by looking names up in
 * SpriteFrameCache. The named variants differ on a missing frame: the numbered one stops there,
 * while the list of names goes on with the next.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerFrame,
                                             unsigned loops)
{
    return createAutoreleased<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const RefVector<SpriteFrame>& frames, float delayPerFrame, unsigned loops)
{
    m_frames = frames;
    m_delay = delayPerFrame;
    m_loops = loops;
    return true;
}

// On false the frame list is unchanged.
bool Animation::addSpriteFrameWithName(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        logAt(LogLevel::Warning, "animation: no sprite frame named %s", frameName.c_str());
        return false;
    }
    m_frames.pushBack(frame);
    return true;
}

Animation* Animation::createWithNumberedFrames(const std::string& base, float delayPerFrame)
{
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    RefVector<SpriteFrame> frames;
    // Numbers must run without a gap: with _1, _2 and _4 in the cache, the result has two frames.
    for (int i = 1;; ++i) {
        SpriteFrame* f = cache.getSpriteFrameByName(base + "_" + std::to_string(i) + ".png");
        if (f == nullptr) break;
        frames.pushBack(f);
    }
    if (frames.size() == 0) {
        logAt(LogLevel::Error, "animation: no frame %s_1.png", base.c_str());
        return nullptr;
    }
    // The loop count stays at its default of 1; setLoops() must come before an Animate is made
    // from the result.
    return createWithSpriteFrames(frames, delayPerFrame);
}

// If no name is found the result is an empty animation, not nullptr. Animate then has a duration
// of 0 and its update() leaves the sprite alone.
Animation* Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame)
{
    Animation* a = create();
    a->setDelayPerUnit(delayPerFrame);
    for (const std::string& name : names) a->addSpriteFrameWithName(name);
    return a;
}

} // namespace engine
