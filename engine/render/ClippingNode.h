#pragma once
// Draws its children only where its stencil node draws (or only where it does
// not, when inverted).
//
// - The stencil is any node tree (retained, not a child), drawn in the clipping
//   node's space. It marks the stencil buffer, it is never visible itself. It
//   enters, exits and is cleaned up with the clipping node, so actions on it (a
//   moving hole) run; a replaced stencil is exited and cleaned up.
// - Alpha threshold: a stencil pixel counts only where its alpha is above the
//   threshold; 1 (the default) counts every pixel the stencil's quads cover. The
//   inverted dimming with a hole uses threshold 0, so the hole has the shape of the
//   picture's opaque part.
// - Without a stencil the children are drawn unclipped (inverted: not at all).
// - Clipping nodes nest (up to 8 levels).
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    ENGINE_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);
    using Node::init;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty) override;

private:
    RefPtr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1.f;
};

} // namespace engine
