/*
 * Shows short texts in two independent ways. A toast goes from a message id to its text, then into
 * the reused m_sprite, which is attached to the running scene and given a one-shot timer that
 * starts fadeOut. After the fade the sprite stays in m_sprite, invisible, until the next prompt or
 * reset. A banner is built anew for each message, belongs to its parent node and removes itself,
 * so no member refers to it.
 */
#include "Classes/Progress/PromptSys.h"

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Progress/BannerAction.h"
#include "Classes/Progress/PromptSpritCache.h"
#include "Classes/Support/GameLog.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace Zephra {

namespace {
constexpr const char* kFadeTimer = "CPromptSys::fadeOut";
constexpr float kShowSeconds = 2.f;
constexpr float kFadeSeconds = 1.f;

// The sprite must not be null. The result is null when the tagged child is missing or is not a
// label, so callers test it.
engine::Label* labelOf(engine::Sprite* sprite)
{
    return dynamic_cast<engine::Label*>(sprite->getChildByTag(CPromptSpritCache::kLabelTag));
}
} // namespace

CPromptSys::~CPromptSys()
{
    reset();
}

void CPromptSys::reset()
{
    // The timer goes first because its callback captures this and would otherwise outlive the
    // object when the destructor calls reset.
    engine::Director::getInstance()->getScheduler()->unschedule(kFadeTimer, this);
    if (m_sprite != nullptr) {
        m_sprite->stopAllActions();
        m_sprite->removeFromParentAndCleanup(true);
        // The reference held by m_sprite moves into the cache, and the release below then empties
        // the cache, so the next toast is built from scratch.
        CPromptSpritCache::getInstance().push(m_sprite);
        m_sprite = nullptr;
    }
    CPromptSpritCache::getInstance().release();
}

void CPromptSys::logMissing(unsigned module, unsigned id) const
{
    gameLog(LML_INFO, "prompt msg couldn't be found, [moduleID:%d msgID:%d]", static_cast<int>(module),
                static_cast<int>(id));
}

void CPromptSys::prompt(EPromptType type, unsigned short id)
{
    const std::string text = TPLSingleton<CConfigureMgr>::getSingleton().GetPromptMessage(kGameModule, id);
    if (text.empty()) {
        logMissing(kGameModule, id);
        return;
    }
    prompt(type, text.c_str());
}

void CPromptSys::prompt(EPromptType type, const char* text)
{
    engine::Director* director = engine::Director::getInstance();
    // A fade still pending from the previous toast would otherwise cut the new text short.
    director->getScheduler()->unschedule(kFadeTimer, this);
    if (m_sprite != nullptr) {
        // Sprite and label each run their own fade action, so a fade already under way has to be
        // stopped on both.
        m_sprite->stopAllActions();
        if (engine::Label* label = labelOf(m_sprite)) label->stopAllActions();
    } else {
        m_sprite = CPromptSpritCache::getInstance().pop();
        if (m_sprite == nullptr) {
            gameLog(LML_INFO, "get CCLabelTTF from prompt sprite cache failed!");
            return;
        }
    }
    engine::Label* label = labelOf(m_sprite);
    if (label == nullptr) {
        gameLog(LML_INFO, "get CCLabelTTF from prompt sprite cache failed!");
        return;
    }
    // With any other type the reused label shows the colour the previous toast left on it.
    if (type == EPT_Plain) {
        label->setColor({255, 255, 255});
    } else if (type == EPT_Warning || type == EPT_Error) {
        label->setColor({255, 0, 0});
    }
    label->setString(text);
    const engine::Size size = m_sprite->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    // A text longer than the box is shrunk to fit inside it.
    const float textWidth = label->getContentSize().width;
    const float room = size.width - 2 * kToastMargin;
    // With a frame 200 wide and a margin of 8 the room is 184, so a text 230 wide gets scale 0.8.
    // A text that fits gets 1, which also undoes the shrinking of an earlier text. The test for a
    // width above 0 prevents a division by zero when the text is empty and the frame is narrower
    // than its two margins.
    label->setScale(textWidth > room && textWidth > 0.f ? room / textWidth : 1.f);
    m_lastText = text;
    m_lastType = type;
    ++m_promptCount;

    engine::Scene* scene = director->getRunningScene();
    if (scene != nullptr && m_sprite->getParent() != scene) {
        // Still attached to the scene before: move it over.
        if (m_sprite->getParent() != nullptr) m_sprite->removeFromParentAndCleanup(false);
        const engine::Size win = director->getWinSize();
        // Centred on the screen whatever its width.
        m_sprite->setAnchorPoint({0.5f, 0.5f});
        m_sprite->setPosition(win.width / 2, director->getWinSizeInPixels().height / 5 - 20);
        scene->addChild(m_sprite, kToastZOrder);
    }
    // The sprite is reused, so the traces of its last use are undone here: a finished FadeOut
    // leaves opacity 0, and hidenSprite may have hidden it.
    m_sprite->setVisible(true);
    m_sprite->setOpacity(255);
    label->setOpacity(255);
    // The timer is identified by this and kFadeTimer, the same pair unschedule is given, so at
    // most one fade is pending. The repeat count of 0 makes it fire once.
    director->getScheduler()->schedule([this](float dt) { fadeOut(dt); }, this, kFadeTimer, kShowSeconds, 0,
                                       kShowSeconds, false);
}

void CPromptSys::fadeOut(float)
{
    engine::Director::getInstance()->getScheduler()->unschedule(kFadeTimer, this);
    if (m_sprite == nullptr) {
        gameLog(LML_INFO, "prompt spirit is empty!");
        return;
    }
    // The sprite is neither detached nor returned to the cache here, which lets the next prompt
    // restart it in place.
    m_sprite->runAction(engine::FadeOut::create(kFadeSeconds));
    if (engine::Label* label = labelOf(m_sprite)) label->runAction(engine::FadeOut::create(kFadeSeconds));
}

void CPromptSys::showSprite()
{
    if (m_sprite != nullptr) m_sprite->setVisible(true);
}

void CPromptSys::hidenSprite()
{
    if (m_sprite != nullptr) m_sprite->setVisible(false);
}

void CPromptSys::messageWithBackground(std::string text, engine::Node* parent)
{
    engine::Director* director = engine::Director::getInstance();
    if (parent == nullptr) parent = director->getRunningScene();
    // Recorded before the parent is checked, so getLastText reports the text even when no banner
    // can be shown. The type and the prompt count belong to toasts and stay unchanged.
    m_lastText = text;
    if (parent == nullptr) return;
    engine::Sprite* banner = engine::Sprite::create("UI_kaishiyouxi_gongxihuodejiangli.png");
    if (banner == nullptr) return;
    const engine::Size size = banner->getContentSize();
    engine::Label* label = engine::Label::create(text, "Arial", 20, {290, 74}, engine::TextHAlignment::Center,
                                                 engine::TextVAlignment::Center);
    if (label != nullptr) {
        label->setColor({255, 255, 0});
        label->setPosition(size.width / 2, 70);
        banner->addChild(label);
    }
    const engine::Size win = director->getWinSize();
    banner->setPosition(win.width / 2, win.height / 2);
    // The banner starts at scale 0 for the pop action to open it, and RemoveSelf follows in the
    // sequence so that it leaves the parent once that action has ended.
    banner->setScale(0.f);
    banner->runAction(engine::Sequence::create(createBannerPopAction(), engine::RemoveSelf::create()));
    parent->addChild(banner, kBannerZOrder);
}

void CPromptSys::messageWithBackground(unsigned short module, unsigned short id, engine::Node* parent)
{
    // The lookup takes the module as one byte, so it has to lie within 0 to 255: 264 would look up
    // module 8.
    const std::string text =
        TPLSingleton<CConfigureMgr>::getSingleton().GetPromptMessage(static_cast<unsigned char>(module), id);
    if (text.empty()) {
        logMissing(module, id);
        return;
    }
    messageWithBackground(text, parent);
}

} // namespace Zephra
