/*
 * Runs a stencil node alongside the clipping node and brackets the drawing of the children with
 * the renderer's stencil calls. visit() keeps the order write, test, end, since each call changes
 * how the drawing after it is treated. The stencil is not in the child list, so the lifecycle
 * methods pass their events on to it by hand.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not exit and clean up a node that stays in use.
    if (m_stencil.get() == stencil) {
        return;
    }
    if (m_stencil) {
        if (isRunning()) {
            m_stencil->onExitTransitionDidStart();
            m_stencil->onExit();
        }
        m_stencil->cleanup();
    }
    m_stencil = stencil;
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

// The stencil runs with the node so that actions on it (a moving hole) advance.
void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExit()
{
    if (m_stencil) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup()
{
    Node::cleanup();
    if (m_stencil) {
        m_stencil->cleanup();
    }
}

void ClippingNode::visit(Renderer& r, const AffineTransform& parentToWorld, bool parentDirty)
{
    if (!isVisible()) {
        return;
    }
    if (!m_stencil) {
        if (!m_inverted) {
            Node::visit(r, parentToWorld, parentDirty);
        }
        return;
    }
    // The stencil is drawn as if it were a child, so it needs this node's own world transform.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    r.beginStencilWrite(m_alphaThreshold);
    m_stencil->visit(r, toWorld, true);
    r.beginStencilTest(m_inverted);
    Node::visit(r, parentToWorld, parentDirty);
    r.endStencil();
}

} // namespace engine
