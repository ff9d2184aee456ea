/*
 * Shows one step of the novice guide: masks cover the screen around a bright rectangle, and a hand
 * and a text box explain what to touch. The step's configuration record gives the rectangle,
 * picture, hand position and text. Touches outside the rectangle are claimed here, while those
 * inside fall through to the layers beneath. A touch-end event inside it records the step and
 * removes the layer. A battle present on entry stays paused until the layer leaves.
 */
#include "Classes/Scene/GameLayer/GuideLayer.h"

#include <algorithm>

#include "Classes/Config/ConfigureMgr.h"
#include "Classes/Config/Exception.h"
#include "Classes/Progress/UserCustomData.h"
#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "Classes/Scene/GameLayer/GameArea.h"
#include "Classes/Scene/WaitSceneManager.h"
#include "Classes/Support/TPLSingleton.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/PointObject.h"
#include "engine/scene/Touch.h"

namespace Zephra {

namespace {

constexpr const char* kEventTouchEnd = "cctouchend";

} // namespace

GuideLayer* GuideLayer::create(int guideId)
{
    auto* layer = new GuideLayer();
    // Building the layer can throw when the record has an empty rectangle, so the half-built layer
    // is deleted before the exception goes on.
    try {
        if (layer->init(guideId)) {
            layer->autorelease();
            return layer;
        }
    } catch (...) {
        delete layer;
        throw;
    }
    delete layer;
    return nullptr;
}

GuideLayer::~GuideLayer()
{
    // Covers a layer destroyed without an exit transition; the observer's lambda holds a raw
    // pointer to it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void GuideLayer::installGuideHooks()
{
    WaitSceneManager::setGuideHooks({
        [](engine::Ref* event) {
            // An event of another type gives -1 instead of a guide id.
            auto* guide = dynamic_cast<NoviceGuideEvent*>(event);
            return guide != nullptr ? guide->getGuideId() : -1;
        },
        [](int guideId) -> engine::Node* { return GuideLayer::create(guideId); },
    });
}

bool GuideLayer::init(int guideId)
{
    if (!engine::Layer::init()) return false;
    m_cfg = TPLSingleton<CConfigureMgr>::getSingleton().getNoviceGuideCfg(guideId);
    initSpriteAndDes();
    return true;
}

engine::Rect GuideLayer::getBrightRect() const
{
    // The record stores the centre, while the rectangle starts at its lower-left corner: centre
    // (320, 200) with size 100 x 80 starts at (270, 160).
    return {m_cfg->centre.x - m_cfg->width / 2.f, m_cfg->centre.y - m_cfg->height / 2.f, m_cfg->width,
            m_cfg->height};
}

void GuideLayer::setBrightSpot()
{
    if (m_cfg->width == 0.f || m_cfg->height == 0.f) {
        ZEPHRA_EXCEPT(InternalErrorException, "width and height is zero", "GuideLayer::setBrightSpot");
    }
    m_highlight = engine::Sprite::createWithFileOrFrame(m_cfg->picture);
    // Without the picture only the highlight is lost; the masks still frame the spot.
    if (m_highlight == nullptr) return;
    const engine::Size size = m_highlight->getContentSize();
    m_highlight->setPosition(m_cfg->centre);
    if (size.width > 0.f) m_highlight->setScaleX(m_cfg->width / size.width);
    if (size.height > 0.f) m_highlight->setScaleY(m_cfg->height / size.height);
    addChild(m_highlight);
}

void GuideLayer::addMask(float width, float height, const engine::Vec2& centre)
{
    // A rectangle touching or crossing a screen edge leaves no strip on that side.
    if (width <= 0.f || height <= 0.f) return;
    engine::Sprite* mask = engine::Sprite::createWithFileOrFrame(kMaskPicture);
    if (mask == nullptr) return;
    const engine::Size size = mask->getContentSize();
    mask->setPosition(centre);
    if (size.width > 0.f) mask->setScaleX(width / size.width);
    if (size.height > 0.f) mask->setScaleY(height / size.height);
    addChild(mask);
}

void GuideLayer::initSpriteAndDes()
{
    setBrightSpot();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float W = win.width;
    const float H = win.height;
    const float x = m_cfg->centre.x;
    const float y = m_cfg->centre.y;
    const float w = m_cfg->width;
    const float h = m_cfg->height;

    // Widths of the side strips and heights of the upper and lower ones. On a 640 x 960 screen
    // with centre (320, 200) and size 100 x 80 they are 270, 270, 720 and 160.
    const float left = x - w / 2.f;
    const float right = W - x - w / 2.f;
    const float above = H - y - h / 2.f;
    const float below = y - h / 2.f;
    // The side masks take the full height and the other two only the rectangle's width, so the
    // four meet without overlapping.
    addMask(left, H, {left / 2.f, H / 2.f});
    addMask(right, H, {W - right / 2.f, H / 2.f});
    addMask(w, above, {x, H - above / 2.f});
    addMask(w, below, {x, below / 2.f});

    // The sheet first: the hand's picture is one of its frames.
    AnimaionPara para;
    para.speed = 1.f;
    engine::Action* animation = CreatureManager::shareCreatureManager()->createActionByPlist(kHandSheet, para);
    engine::Sprite* hand = engine::Sprite::createWithFileOrFrame(kHandPicture);
    if (hand != nullptr) {
        hand->setPosition(m_cfg->handPos.x + 32.f, m_cfg->handPos.y - 30.f);
        if (animation != nullptr) hand->runAction(animation);
        addChild(hand, 1);
    }
    m_promptBox = engine::Sprite::createWithFileOrFrame(kPromptBox);
    if (m_promptBox != nullptr) {
        const engine::Size box = m_promptBox->getContentSize();
        // The box goes under the rectangle if it fits, otherwise on top of it. With 160 free
        // below, a box 120 high is centred at y 100; one 200 high moves above.
        const bool fitsBelow = below - box.height >= 0.f;
        m_promptBox->setPosition(W / 2.f, fitsBelow ? below - box.height / 2.f : y + h / 2.f + box.height / 2.f);
        addChild(m_promptBox);
        // The text wraps inside the box, beside the hand when the hand lies on it.
        float from = 20.f;
        float to = box.width - 20.f;
        if (hand != nullptr && hand->getBoundingBox().intersectsRect(m_promptBox->getBoundingBox())) {
            const float handMin = hand->getBoundingBox().getMinX() - m_promptBox->getBoundingBox().getMinX();
            const float handMax = hand->getBoundingBox().getMaxX() - m_promptBox->getBoundingBox().getMinX();
            // The text takes the wider side of the hand. In a box 400 wide with the hand from 50
            // to 110, the left offers 30 and the right 270, so the text runs from 120 to 380.
            if (handMin - from >= to - handMax) {
                to = std::min(to, handMin - 10.f);
            } else {
                from = std::max(from, handMax + 10.f);
            }
        }
        // Clamped to 1 so that a hand covering the box cannot make the size negative.
        const engine::Size area(std::max(to - from, 1.f), std::max(box.height - 16.f, 1.f));
        engine::Label* text = engine::Label::create(m_cfg->text, "Arial", 20.f, area, engine::TextHAlignment::Center,
                                                    engine::TextVAlignment::Center);
        text->setColor({253, 179, 18});
        text->enableOutline({0, 0, 0, 255}, 2);
        text->setPosition((from + to) / 2.f, box.height / 2.f);
        m_promptBox->addChild(text, kTextZOrder);
    }
}

void GuideLayer::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    engine::NotificationCenter::getInstance()->addObserver(this, kEventTouchEnd,
                                                           [this](engine::Ref* point) { onTouchEnd(point); });
    CreatureManager* creatures = CreatureManager::shareCreatureManager();
    if (creatures->getCurrentGameLayer() != nullptr) {
        creatures->pauseGameLayer();
        // Remembered so that leaving resumes only a battle this layer paused.
        m_pausedBattle = true;
    }
}

void GuideLayer::onExitTransitionDidStart()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kEventTouchEnd);
    if (m_pausedBattle) {
        m_pausedBattle = false;
        CreatureManager::shareCreatureManager()->resumeGameLayer();
    }
    engine::Layer::onExitTransitionDidStart();
}

bool GuideLayer::onTouchBegan(engine::Touch* touch)
{
    // Returning false inside the rectangle leaves the touch to the control being taught.
    return !getBrightRect().containsPoint(touch->getLocation());
}

void GuideLayer::onTouchEnd(engine::Ref* point)
{
    auto* end = dynamic_cast<engine::PointObject*>(point);
    if (end == nullptr || !getBrightRect().containsPoint(end->getPoint())) return;
    // Record the step before leaving: removal may free this layer.
    shareUserCustomData()->AddGuideId(m_cfg->id);
    // Holds a reference so the layer outlives its own removal until this method returns.
    engine::RefPtr<GuideLayer> keep(this);
    removeFromParent();
}

} // namespace Zephra
