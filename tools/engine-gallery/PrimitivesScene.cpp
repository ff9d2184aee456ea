/*
 * Draws filled, outlined and line shapes with a single draw node. The statistics named in the
 * caption are not made here: the headless run lays them over this scene.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/render/DrawNode.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* primitivesScene()
{
    Scene* s = backdrop({0, 0, 0, 255});
    caption(s, "primitives and statistics");
    DrawNode* d = DrawNode::create();
    const Vec2 box[4] = {{60, 400}, {200, 400}, {220, 540}, {80, 560}};
    d->drawPolygon(box, 4, {0.3f, 0.5f, 1.f, 0.5f}, 2.f, {0.6f, 0.8f, 1.f, 1.f});
    d->drawSolidCircle({340, 480}, 60, {1.f, 0.5f, 0.2f, 0.6f});
    // A radius of 70 leaves a gap of 10 around the filled circle of 60.
    d->drawCircle({340, 480}, 70, 0.6f, true, {1, 1, 1, 1});
    d->drawSegment({40, 300}, {440, 340}, 3, {0.2f, 1.f, 0.2f, 1.f});
    const Vec2 tri[3] = {{240, 120}, {320, 260}, {160, 260}};
    d->drawPoly(tri, 3, true, {1, 1, 0, 1});
    // Drawn last, near the triangle's middle at (240, 213).
    d->drawDot({240, 210}, 6, {1, 0, 0, 1});
    s->addChild(d);
    return s;
}

} // namespace gallery
