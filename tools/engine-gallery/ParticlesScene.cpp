/*
 * Shows two particle systems loaded from plist files on a dark backdrop; one that cannot be
 * created is left out, and the scene is still returned with the rest.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Scene* particlesScene()
{
    Scene* s = backdrop({10, 10, 20, 255});
    caption(s, "particles");
    if (ParticleSystem* f = ParticleSystem::create("fountain.plist")) {
        f->setPosition(150, 200);
        s->addChild(f);
    }
    if (ParticleSystem* v = ParticleSystem::create("vortex.plist")) {
        v->setPosition(340, 500);
        s->addChild(v);
    }
    return s;
}

} // namespace gallery
