#pragma once
// A frame animation: sprite frames shown one after another, each for the same
// delay, played `loops` times.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame>& frames, float delayPerFrame,
                                             unsigned loops = 1);
    // Frames "<base>_1.png", "<base>_2.png", ... from the sprite-frame cache, up to the
    // first missing number. nullptr (logged) when not even "<base>_1.png" exists.
    static Animation* createWithNumberedFrames(const std::string& base, float delayPerFrame);
    // Frames from the cache by name; names that are missing are logged and skipped.
    static Animation* createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame);
    bool init() { return true; }
    bool init(const RefVector<SpriteFrame>& frames, float delayPerFrame, unsigned loops);

    void addSpriteFrame(SpriteFrame* frame) { m_frames.pushBack(frame); }
    bool addSpriteFrameWithName(const std::string& frameName);
    const RefVector<SpriteFrame>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    void setDelayPerUnit(float d) { m_delay = d; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // When set, the sprite gets back the frame it had before once the animation ends.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    // One loop's length.
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }

private:
    RefVector<SpriteFrame> m_frames;
    float m_delay = 1.f / 24.f;
    unsigned m_loops = 1;
    bool m_restore = false;
};

} // namespace engine
