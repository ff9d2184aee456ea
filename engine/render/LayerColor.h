#pragma once
// A layer filled with one colour. Its opacity is the colour's alpha; colour and
// opacity go through the node's (so tint and fade actions work). Default size is
// the design area (480 x 800), anchor (0,0) as for every layer.
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& b) { m_blend = b; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void draw(Renderer& r, const AffineTransform& nodeToWorld) override;

private:
    BlendFunc m_blend = BlendFunc::alphaNormal();
};

} // namespace engine
