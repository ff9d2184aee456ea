#pragma once
// The waiting overlay: a colour layer with "loadLayer_lading.png" turning at
// the window centre (scale 0.5, one turn every 2 s). While it is in the
// running scene it claims and swallows every touch at priority −1000, so
// nothing below it can be touched.
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

namespace Zephra {

class WaitLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -1000;
    static constexpr const char* kPicture = "loadLayer_lading.png";

    static WaitLayer* create(const engine::Color4B& color);
    bool initWithColor(const engine::Color4B& color);

    bool onTouchBegan(engine::Touch* touch) override;
    engine::Sprite* getSpinner() const { return m_spinner; }

private:
    engine::Sprite* m_spinner = nullptr;   // a child
};

} // namespace Zephra
