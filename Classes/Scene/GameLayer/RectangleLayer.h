#pragma once
// RectangleLayer: a one-time tip over a screen or the battle. Everything is
// dimmed except a hole shaped like the given picture, a speech box shows the
// text, and only touches that begin inside the given rectangle get through.
//
// - The rectangle and the picture's point are in the coordinates of the node
//   the layer is added to (the layer sits at its parent's origin), so a
//   menu item's bounding box can be passed as it is.
// - Touch handling (priority −130, ahead of menus, swallowing what it
//   claims): a touch beginning outside the rectangle is claimed and ignored;
//   one beginning inside is left to what lies below. With remove-on-touch
//   set, that touch also removes the layer and resumes the battle.
// - setGuideVisible(false) hides the layer and stops its touch handling;
//   true brings both back.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
} // namespace engine

namespace Zephra {

class RectangleLayer : public engine::Layer {
public:
    using engine::Layer::init;
    static constexpr int kTouchPriority = -130;
    static constexpr int kOverlayZOrder = 128;
    static constexpr uint8_t kDimOpacity = 150;
    static constexpr const char* kSpeechPicture = "xinshou_yindaoyuan.png";

    static RectangleLayer* create(const std::string& picture, const engine::Vec2& point,
                                  const engine::Rect& touchRect, bool removeOnTouch, const std::string& text);
    bool init(const std::string& picture, const engine::Vec2& point, const engine::Rect& touchRect,
              bool removeOnTouch, const std::string& text);

    void setGuideVisible(bool visible);

    // The one-time tip on a button: a layer over `parent` (z-order 200, the
    // given tag) with the picture at the button's position and the button's
    // bounding box as the rectangle; the button pulses for ever (1.05 and back,
    // 1 s each way); a pointing finger (z-order 202, tag 200) plays
    // "yindaodonghua.plist" at the button's position plus `fingerOffset`.
    static RectangleLayer* showTip(engine::Node* parent, engine::Node* button, const std::string& picture,
                                   const std::string& text, bool removeOnTouch, const engine::Vec2& fingerOffset,
                                   int tag);
    static constexpr int kTipZOrder = 200;
    static constexpr int kFingerZOrder = 202;
    static constexpr int kFingerTag = 200;
    static constexpr const char* kFingerSheet = "yindaodonghua.plist";

    bool onTouchBegan(engine::Touch* touch) override;

    const engine::Rect& getTouchRect() const { return m_touchRect; }
    bool isRemoveOnTouch() const { return m_removeOnTouch; }

private:
    engine::Rect m_touchRect;
    bool m_removeOnTouch = false;
};

} // namespace Zephra
