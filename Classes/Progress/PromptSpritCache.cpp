/*
 * Holds one toast sprite between uses and moves ownership of a single reference around: pop gives
 * it to the caller, push takes it back into the slot or drops it.
 */
#include "Classes/Progress/PromptSpritCache.h"

#include "engine/render/Label.h"

namespace Zephra {

CPromptSpritCache& CPromptSpritCache::getInstance()
{
    static CPromptSpritCache cache;
    return cache;
}

CPromptSpritCache::~CPromptSpritCache()
{
    release();
}

engine::Sprite* CPromptSpritCache::create()
{
    engine::Sprite* sprite = engine::Sprite::create("tishikuang.png");
    if (sprite == nullptr) return nullptr;
    engine::Label* label = engine::Label::create("", "Arial", 20, {}, engine::TextHAlignment::Center,
                                                 engine::TextVAlignment::Center);
    if (label == nullptr) return nullptr;
    const engine::Size size = sprite->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    sprite->addChild(label, 2, kLabelTag);
    return sprite;
}

engine::Sprite* CPromptSpritCache::pop()
{
    // The slot's reference passes to the caller without another retain, so both paths of pop leave
    // the caller one reference to hand back through push.
    if (m_cached != nullptr) {
        engine::Sprite* sprite = m_cached;
        m_cached = nullptr;
        return sprite;
    }
    engine::Sprite* sprite = create();
    if (sprite != nullptr) sprite->retain();
    return sprite;
}

void CPromptSpritCache::push(engine::Sprite* sprite)
{
    if (sprite == nullptr) return;
    if (m_cached == nullptr) {
        // No retain here: the caller's reference becomes the slot's, and the caller must not
        // release it afterwards.
        m_cached = sprite;
    } else {
        sprite->release();
    }
}

void CPromptSpritCache::release()
{
    if (m_cached != nullptr) m_cached->release();
    m_cached = nullptr;
}

} // namespace Zephra
