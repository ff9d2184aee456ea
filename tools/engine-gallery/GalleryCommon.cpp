/*
 * Holds what the gallery scenes share: the title, the coloured backdrop, the one-time preparation
 * and the stepping of time. setUp() has to come before a scene that uses the generated pictures or
 * the sheet's frames.
 */
#include "tools/engine-gallery/GalleryScenes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace gallery {

using namespace engine;

Label* caption(Node* parent, const std::string& text)
{
    Label* l = Label::create(text, "Arial", 26);
    if (l != nullptr) {
        l->setPosition(240, 760);
        l->enableOutline({0, 0, 0, 255}, 2);
        parent->addChild(l, 1000);
    }
    return l;
}

Scene* backdrop(Color4B colour)
{
    Scene* s = Scene::create();
    s->addChild(LayerColor::create(colour));
    return s;
}

void setUp()
{
    FileUtils::getInstance()->setSearchPaths({ZEPHRA_RESOURCE_DIR, ZEPHRA_GALLERY_DATA});
    // A fixed seed makes random effects repeat from run to run.
    engine::srand48(20240611);
    // The pictures come before the plist, whose sheet image is made in code and found in the
    // texture cache.
    makePictures();
    if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile("gallery-sheet.plist")) {
        logAt(LogLevel::Error, "gallery: the sheet did not load");
    }
}

void advance(float seconds)
{
    // Rounds to whole frames and runs at least one: 0.1 s gives 6 frames, 0 s gives 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kDt)));
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kDt);
}

} // namespace gallery
