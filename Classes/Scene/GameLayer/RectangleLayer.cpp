/*
 * Builds a dimmed overlay with a picture-shaped hole and a speech box, and filters touches by a
 * rectangle. showTip is the ready-made route: it takes point and rectangle from a button, calls
 * create, then adds the pulse and the animated finger. The hole and the touch rectangle are
 * independent, so the picture only affects what is seen, while onTouchBegan decides by the
 * rectangle alone.
 */
#include "Classes/Scene/GameLayer/RectangleLayer.h"

#include "Classes/Scene/GameLayer/CreatureManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace Zephra {

RectangleLayer* RectangleLayer::create(const std::string& picture, const engine::Vec2& point,
                                       const engine::Rect& touchRect, bool removeOnTouch, const std::string& text)
{
    auto* layer = new RectangleLayer();
    if (layer->init(picture, point, touchRect, removeOnTouch, text)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool RectangleLayer::init(const std::string& picture, const engine::Vec2& point, const engine::Rect& touchRect,
                          bool removeOnTouch, const std::string& text)
{
    if (!engine::Layer::init()) return false;
    m_touchRect = touchRect;
    m_removeOnTouch = removeOnTouch;

    // The dimming, with a hole shaped like the picture.
    engine::Sprite* stencil = engine::Sprite::createWithFileOrFrame(picture);
    // The stencil only cuts the hole and is not added as a visible child. Being inverted, the clip
    // draws the black layer everywhere except in the picture's shape.
    if (stencil != nullptr) stencil->setPosition(point);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(engine::LayerColor::create({0, 0, 0, kDimOpacity}));
    addChild(clip, kOverlayZOrder);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Without the speech picture there is no text either, because the label is a child of the box;
    // dimming and touch handling still work.
    if (engine::Sprite* speech = engine::Sprite::createWithFileOrFrame(kSpeechPicture)) {
        speech->setAnchorPoint({0.5f, 0.5f});
        speech->setPosition(visible.width / 2.f, visible.height * 3.f / 5.f);
        addChild(speech, kOverlayZOrder);
        const engine::Size box = speech->getContentSize();
        engine::Label* label = engine::Label::create(text, "ArialMT", 17.f, {box.width / 2.f, box.height / 2.f},
                                                     engine::TextHAlignment::Left, engine::TextVAlignment::Center);
        label->setColor({225, 225, 0});
        label->setAnchorPoint({0.5f, 0.5f});
        // Measured from the box's lower left corner. In a box of 400 by 200 the label is 200 by
        // 100 and centred at (280, 66.7), so it spans x from 180 to 380.
        label->setPosition(box.width * 0.7f, box.height / 3.f);
        speech->addChild(label);
    }

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

RectangleLayer* RectangleLayer::showTip(engine::Node* parent, engine::Node* button, const std::string& picture,
                                        const std::string& text, bool removeOnTouch,
                                        const engine::Vec2& fingerOffset, int tag)
{
    if (parent == nullptr || button == nullptr) return nullptr;
    // Position and bounding box are copied here, before the pulse starts, so the rectangle has the
    // button's size at rest and does not follow later moves.
    RectangleLayer* tip =
        create(picture, button->getPosition(), button->getBoundingBox(), removeOnTouch, text);
    if (tip == nullptr) return nullptr;
    parent->addChild(tip, kTipZOrder, tag);
    // ScaleBy multiplies the current scale, but ScaleTo ends at exactly 1, so rounds do not add
    // up. The button is expected to rest at scale 1.
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleBy::create(1.f, 1.05f), engine::ScaleTo::create(1.f, 1.f))));
    engine::Sprite* finger = engine::Sprite::create();
    finger->setAnchorPoint({0.5f, 0.5f});
    // The finger is a child of the tip yet uses the button's coordinates; this holds because the
    // tip stays at its parent's origin.
    finger->setPosition(button->getPosition() + fingerOffset);
    AnimaionPara para;
    para.speed = 0.075f;
    if (engine::Action* animation = CreatureManager::shareCreatureManager()->createActionByPlist(kFingerSheet, para)) {
        finger->runAction(animation);
    }
    tip->addChild(finger, kFingerZOrder, kFingerTag);
    return tip;
}

void RectangleLayer::setGuideVisible(bool visible)
{
    setVisible(visible);
    setTouchEnabled(visible);
}

bool RectangleLayer::onTouchBegan(engine::Touch* touch)
{
    if (!isVisible()) return false;
    // The layer sits at its parent's origin: its space is the rectangle's.
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    // Returning true claims the touch, and as the layer swallows what it claims, nothing below
    // sees it. Returning false lets the touch travel on.
    if (!m_touchRect.containsPoint(at)) return true;   // claimed and ignored
    if (m_removeOnTouch) {
        // Removal may drop the last reference while this method is still running; the local one
        // keeps the layer alive until the return. The same touch still reaches the button, since
        // the result is false.
        engine::RefPtr<RectangleLayer> keep(this);   // we may be the last owner
        removeFromParent();
        CreatureManager::shareCreatureManager()->resumeGameLayer();
    }
    return false;
}

} // namespace Zephra
