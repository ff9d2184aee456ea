#include "tools/engine-gallery/GalleryScenes.h"

namespace gallery {

// The gallery's order. A new scene: its own file, one line here.
std::vector<Feature> features()
{
    return {{"sprites", spritesScene, 0.5f},     {"labels", labelsScene, 0.1f},
            {"progress", progressScene, 1.0f},   {"clipping", clippingScene, 0.5f},
            {"particles", particlesScene, 1.5f}, {"streak", streakScene, 1.0f},
            {"actions", actionsScene, 0.6f},     {"flip", flipScene, 0.3f},
            {"ripple", rippleScene, 0.4f},       {"primitives", primitivesScene, 0.5f}};
}

} // namespace gallery
