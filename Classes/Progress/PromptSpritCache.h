#pragma once
// Keeps the toast sprite of the prompt system so it is built once: a
// "tishikuang.png" sprite with one centred "Arial" 20 label (tag 1, z 2).
// Holds at most one sprite.
#include "engine/render/Sprite.h"

namespace Zephra {

class CPromptSpritCache {
public:
    static constexpr int kLabelTag = 1;

    static CPromptSpritCache& getInstance();

    // A new autoreleased toast sprite; null (logged) when the picture is missing.
    static engine::Sprite* create();
    // The cached sprite, or a new one; retained for the caller. Null when none
    // can be made.
    engine::Sprite* pop();
    // Keeps the sprite when the cache is empty, else releases it.
    void push(engine::Sprite* sprite);
    // Releases whatever is cached.
    void release();
    bool empty() const { return m_cached == nullptr; }

private:
    CPromptSpritCache() = default;
    ~CPromptSpritCache();
    engine::Sprite* m_cached = nullptr;
};

} // namespace Zephra
