/*
 * Runs the gallery in two ways. Headless, it steps the director by hand through the feature list
 * and saves a picture after each scene's time; in a window, an Application shows the same list and
 * moves on by timer or tap. Both get their scenes from features() and prepare with setUp() before
 * making the first one.
 */
#include "tools/engine-gallery/GalleryRun.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/StatsOverlay.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSplitRows.h"
#include "tools/engine-gallery/GalleryScenes.h"

namespace gallery {

using namespace engine;

namespace {

// In the window: a tap shows the next feature, the back key (Esc) quits.
class ControlLayer : public Layer {
public:
    // The callback is stored after the layer is created, so init() cannot use it; onTouchBegan()
    // checks for an empty one.
    static ControlLayer* create(std::function<void()> next)
    {
        auto* l = createAutoreleased<ControlLayer>();
        if (l != nullptr) l->m_next = std::move(next);
        return l;
    }
    bool init() override
    {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch*) override
    {
        if (m_next) m_next();
        return true;
    }
    // Posts a quit event to SDL's queue, so Esc ends the program by the same path as closing the
    // window.
    void onKeyBackClicked() override
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

private:
    std::function<void()> m_next;
};

// Keeps the feature list and the current index. A timer and the tap layer both call next(), which
// replaces the running scene through a transition. A tap does not restart the timer, so a scene
// reached by a tap 3 s into the interval stays about 1 s.
class GalleryApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        setUp();
        m_features = features();
        Director::getInstance()->runWithScene(withControls(m_features[0].make()));
        m_ticker = Node::create();
        // The node belongs to no scene, so this reference keeps it alive as the timer's target
        // while scenes come and go; applicationDestroyed() gives it back.
        m_ticker->retain();
        Director::getInstance()->getScheduler()->schedule([this](float) { next(); }, m_ticker, "next", 4.f,
                                                          kRepeatForever, 4.f, false);
        return true;
    }
    void next()
    {
        // Wraps to the start: with ten features, index 9 is followed by 0.
        m_index = (m_index + 1) % m_features.size();
        Director::getInstance()->replaceScene(
            TransitionSplitRows::create(1.2f, withControls(m_features[m_index].make())));
    }
    // Each scene needs its own control layer, since the layer goes away with its scene. Order 2000
    // puts it above the caption's 1000. The callback captures this, so the app has to outlive the
    // scenes.
    Scene* withControls(Scene* s)
    {
        s->addChild(ControlLayer::create([this] { next(); }), 2000);
        return s;
    }

    // The timer is removed before its target is released, as its callback also captures this.
    // Clearing the pointer makes a second call do nothing.
    void applicationDestroyed() override
    {
        if (m_ticker != nullptr) {
            Director::getInstance()->getScheduler()->unscheduleAllForTarget(m_ticker);
            m_ticker->release();
            m_ticker = nullptr;
        }
    }

private:
    Node* m_ticker = nullptr;
    std::vector<Feature> m_features;
    std::size_t m_index = 0;
};

} // namespace

int runGalleryHeadless(const std::string& dir)
{
    auto renderer = HeadlessRenderer::create();
    if (!renderer || !FileUtils::createDirectories(dir)) {
        std::fprintf(stderr, "engine-gallery: no headless renderer or no folder %s\n", dir.c_str());
        return 1;
    }
    Director* director = Director::getInstance();
    // Set before setUp(), which already creates textures.
    director->setRenderer(renderer.get());
    setUp();
    int status = 0;
    int index = 1;
    // Numbers the files from 1, as in "01-sprites.png". A failed save sets the exit status but
    // does not stop the remaining pictures.
    auto shoot = [&](const std::string& name) {
        char file[64];
        std::snprintf(file, sizeof file, "%02d-%s.png", index++, name.c_str());
        if (!renderer->saveScreenshot(FileUtils::joinPath(dir, file))) status = 1;
        std::printf("%s\n", file);
    };
    for (const Feature& f : features()) {
        director->replaceScene(f.make());
        // On the first pass no scene is running yet; one extra frame brings it up before its time
        // is counted.
        if (director->getRunningScene() == nullptr) director->mainLoop(kDt);
        advance(f.seconds);
        // The statistics overlay is put on for this picture alone and taken off again, so the
        // transition picture is free of it.
        if (std::strcmp(f.name, "primitives") == 0) {
            renderer->setOverlay(StatsOverlay::create());
            advance(0.1f);
            shoot(f.name);
            renderer->setOverlay(nullptr);
            continue;
        }
        shoot(f.name);
    }
    // The transition, caught half-way (0.6 s of 1.2 s).
    director->replaceScene(labelsScene());
    // Gives the labels scene 6 frames to become the running one, so that the transition has a
    // scene to leave.
    advance(0.1f);
    director->replaceScene(TransitionSplitRows::create(1.2f, spritesScene()));
    advance(0.6f);
    shoot("transition");
    // The renderer is owned by this function, so the director shuts down while it still exists and
    // then drops its pointer to it before the return destroys it.
    director->end();
    director->setRenderer(nullptr);
    return status;
}

int runGalleryWindow()
{
    SdlWindow window;
    if (!window.open("engine gallery")) return 1;
    // Declared after the window, so the app is destroyed first.
    GalleryApp app;
    return window.run(app);
}

} // namespace gallery
