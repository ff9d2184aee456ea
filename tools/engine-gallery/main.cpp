// engine-gallery: one scene per visual feature of the engine. In a window it
// cycles through them (click or wait 4 s for the next, Esc to quit); with
// --headless --screenshot-dir DIR it writes one PNG per feature and exits.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/Ripple.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/formats/TmxMapNode.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/StatsOverlay.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSplitRows.h"
#include "engine/ui/UiReader.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;

// ---- generated pictures -------------------------------------------------

using Painter = std::function<Color4B(int x, int y)>;

Texture2D* makeTexture(const std::string& key, int w, int h, const Painter& paint)
{
    std::vector<uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    auto* t = new Texture2D();
    t->initWithPixels(std::move(px), w, h);
    TextureCache::getInstance().addTexture(key, t);
    t->release();
    return t;
}

// A shaded disc of radius r centred at (cx, cy), transparent outside.
Color4B disc(int x, int y, float cx, float cy, float r, Color3B c)
{
    const float dx = (static_cast<float>(x) + 0.5f - cx) / r;
    const float dy = (static_cast<float>(y) + 0.5f - cy) / r;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > 1.f) return {0, 0, 0, 0};
    const float light = 0.55f + 0.45f * std::max(0.f, 1.f - std::sqrt((dx + 0.4f) * (dx + 0.4f) + (dy + 0.4f) * (dy + 0.4f)));
    const float edge = std::min(1.f, (1.f - d) * r / 1.5f);
    return {static_cast<uint8_t>(c.r * light), static_cast<uint8_t>(c.g * light), static_cast<uint8_t>(c.b * light),
            static_cast<uint8_t>(255.f * edge)};
}

void makePictures()
{
    // The sheet of data/gallery-sheet.plist.
    makeTexture("gallery-sheet.png", 256, 64, [](int x, int y) -> Color4B {
        if (x < 64) return disc(x, y, 32, 32, 30, {255, 70, 60});
        if (x < 128) return disc(x - 64, y, 32, 32, 30, {70, 230, 90});
        if (x < 192) return disc(x - 128, y, 32, 32, 30, {80, 120, 255});
        if (y >= 8 && y < 24 && x < 240) { // a capsule bullet, bright nose on the right
            const float t = static_cast<float>(x - 192) / 48.f;
            const float dy = std::fabs(static_cast<float>(y) - 15.5f) / 8.f;
            if (dy > 1.f) return {0, 0, 0, 0};
            return {255, static_cast<uint8_t>(120 + 135 * t), static_cast<uint8_t>(40 + 60 * t),
                    static_cast<uint8_t>(255 * (1.f - dy * dy))};
        }
        if (y >= 32 && x >= 200 && x < 216) { // the same picture (32 x 16) turned clockwise
            const int px = y - 32;            // picture x = stored row
            const int py = 15 - (x - 200);    // picture y from the stored column
            const float t = static_cast<float>(px) / 32.f;
            const float dy = std::fabs(static_cast<float>(py) - 7.5f) / 8.f;
            return {static_cast<uint8_t>(60 + 195 * t), 200, 255, static_cast<uint8_t>(255 * (1.f - dy * dy))};
        }
        return {0, 0, 0, 0};
    });
    makeTexture("checker.png", 480, 800, [](int x, int y) -> Color4B {
        const bool dark = ((x / 40) + (y / 40)) % 2 == 0;
        return dark ? Color4B(40, 60, 110, 255) : Color4B(220, 225, 235, 255);
    });
    makeTexture("card-back.png", 120, 170, [](int x, int y) -> Color4B {
        const bool border = x < 6 || y < 6 || x >= 114 || y >= 164;
        if (border) return {250, 230, 150, 255};
        return ((x + y) / 12) % 2 ? Color4B(150, 30, 40, 255) : Color4B(120, 20, 30, 255);
    });
    makeTexture("card-face.png", 120, 170, [](int x, int y) -> Color4B {
        const bool border = x < 6 || y < 6 || x >= 114 || y >= 164;
        if (border) return {250, 230, 150, 255};
        const Color4B coin = disc(x, y, 60, 85, 40, {255, 200, 40});
        return coin.a > 128 ? coin : Color4B(250, 250, 240, 255);
    });
    makeTexture("bar.png", 200, 24, [](int x, int y) -> Color4B {
        const float t = static_cast<float>(x) / 200.f;
        const bool edge = y < 2 || y >= 22;
        return edge ? Color4B(255, 255, 255, 255)
                    : Color4B(static_cast<uint8_t>(255 * (1 - t)), static_cast<uint8_t>(220 * t + 30), 40, 255);
    });
    makeTexture("hole.png", 128, 128, [](int x, int y) -> Color4B {
        // An opaque star-ish blob in a transparent square: the hole's shape.
        const float dx = static_cast<float>(x) - 64.f, dy = static_cast<float>(y) - 64.f;
        const float r = 40.f + 18.f * std::cos(5.f * std::atan2(dy, dx));
        return std::sqrt(dx * dx + dy * dy) < r ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 0, 0);
    });
}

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

// ---- the scenes ----------------------------------------------------------

Scene* spritesScene()
{
    Scene* s = backdrop({30, 30, 40, 255});
    caption(s, "sprites, batches, blending");
    // Normal (left) and additive (right) blending of the same overlapping balls.
    const char* names[] = {"ball_1.png", "ball_2.png", "ball_3.png"};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 3; ++i) {
            Sprite* b = Sprite::createWithSpriteFrameName(names[i]);
            b->setPosition(120.f + 240.f * static_cast<float>(side) + 30.f * std::cos(2.094f * static_cast<float>(i)),
                           620.f + 30.f * std::sin(2.094f * static_cast<float>(i)));
            b->setScale(1.6f);
            b->setOpacity(200);
            if (side == 1) b->setBlendFunc(BlendFunc::additive());
            s->addChild(b);
        }
    }
    Label* l1 = Label::create("normal", "Arial", 18);
    l1->setPosition(120, 530);
    s->addChild(l1);
    Label* l2 = Label::create("additive", "Arial", 18);
    l2->setPosition(360, 530);
    s->addChild(l2);
    // A batch of rotated, tinted, faded bullets (one draw call) and a rotated frame.
    SpriteBatchNode* batch = SpriteBatchNode::create("gallery-sheet.png", 29);
    s->addChild(batch);
    for (int i = 0; i < 120; ++i) {
        Sprite* b = Sprite::createWithSpriteFrameName(i % 3 == 0 ? "bullet-turned.png" : "bullet.png");
        const float a = static_cast<float>(i) * 0.21f;
        b->setPosition(240.f + std::cos(a) * (40.f + 1.3f * static_cast<float>(i)),
                       270.f + std::sin(a) * (40.f + 1.3f * static_cast<float>(i)));
        b->setRotation(-radiansToDegrees(a) - 90.f);
        b->setColor({255, static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 2)});
        b->setOpacity(static_cast<uint8_t>(120 + i));
        b->runAction(RepeatForever::create(RotateBy::create(2.f, 360.f)));
        batch->addChild(b);
    }
    return s;
}

Scene* labelsScene()
{
    Scene* s = backdrop({20, 40, 60, 255});
    caption(s, "labels");
    Label* latin = Label::create("The quick brown fox jumps over the lazy dog.", "Helvetica", 22,
                                 {400, 0}, TextHAlignment::Center);
    latin->setPosition(240, 660);
    s->addChild(latin);
    Label* chinese = Label::create("恭喜你获得了300金币", "宋体", 30);
    chinese->setPosition(240, 590);
    chinese->setColor({255, 255, 0});
    s->addChild(chinese);
    Label* outlined = Label::create("点击这里开始游戏，击落敌机获得金币奖励！", "Arial", 20, {240, 200},
                                    TextHAlignment::Center, TextVAlignment::Center);
    outlined->setColor({253, 179, 18});
    outlined->enableOutline({0, 0, 0, 255}, 2);
    outlined->setPosition(240, 420);
    LayerColor* box = LayerColor::create({255, 255, 255, 40}, 240, 200);
    box->setPosition(120, 320);
    s->addChild(box);
    s->addChild(outlined);
    const TextHAlignment hs[] = {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right};
    const TextVAlignment vs[] = {TextVAlignment::Top, TextVAlignment::Center, TextVAlignment::Bottom};
    for (int i = 0; i < 3; ++i) {
        LayerColor* cell = LayerColor::create({255, 255, 255, 30}, 140, 90);
        cell->setPosition(15.f + 155.f * static_cast<float>(i), 180);
        s->addChild(cell);
        Label* l = Label::create("ArialMT 17\n对齐", "ArialMT", 17, {140, 90}, hs[i], vs[i]);
        l->setAnchorPoint({0, 0});
        l->setPosition(15.f + 155.f * static_cast<float>(i), 180);
        s->addChild(l);
    }
    return s;
}

Scene* progressScene()
{
    Scene* s = backdrop({25, 25, 25, 255});
    caption(s, "progress bars");
    struct Bar {
        Vec2 mid, rate;
        float percent;
        const char* text;
    };
    const Bar bars[] = {{{0, 0}, {1, 0}, 25, "from the left 25%"},
                        {{1, 0}, {1, 0}, 50, "from the right 50%"},
                        {{0.5f, 0}, {1, 0}, 75, "from the middle 75%"},
                        {{0, 0}, {1, 0}, 0, "0 to 100% over 2 s"}};
    for (int i = 0; i < 4; ++i) {
        ProgressTimer* t = ProgressTimer::create(Sprite::create("bar.png"));
        t->setMidpoint(bars[i].mid);
        t->setBarChangeRate(bars[i].rate);
        t->setPercentage(bars[i].percent);
        t->setPosition(240, 640.f - 90.f * static_cast<float>(i));
        s->addChild(t);
        if (i == 3) t->runAction(ProgressTo::create(2.f, 100));
        Label* l = Label::create(bars[i].text, "Arial", 16);
        l->setPosition(240, 668.f - 90.f * static_cast<float>(i));
        s->addChild(l);
    }
    // A vertical bar like the HUD's, rotated 90 degrees, filling along y.
    ProgressTimer* hp = ProgressTimer::create(Sprite::create("bar.png"));
    hp->setMidpoint({0, 0});
    hp->setBarChangeRate({0, 1});
    hp->setPercentage(60);
    hp->setAnchorPoint({0, 0});
    hp->setRotation(90);
    hp->setPosition(200, 260);
    s->addChild(hp);
    return s;
}

Scene* clippingScene()
{
    Scene* s = Scene::create();
    s->addChild(Sprite::create("checker.png"), -1);
    s->getChildren().front()->setAnchorPoint({0, 0});
    caption(s, "clipping: inverted dim with a hole");
    Sprite* stencil = Sprite::create("hole.png");
    stencil->setPosition(240, 430);
    stencil->setScale(1.6f);
    stencil->runAction(RepeatForever::create(RotateBy::create(6.f, 360.f)));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(LayerColor::create({0, 0, 0, 150}));
    s->addChild(clip, 128);
    // A plain clip: balls seen only through a rectangle.
    DrawNode* rect = DrawNode::create();
    const Vec2 r[4] = {{60, 80}, {420, 80}, {420, 200}, {60, 200}};
    rect->drawSolidPoly(r, 4, {1, 1, 1, 1});
    ClippingNode* window = ClippingNode::create(rect);
    for (int i = 0; i < 8; ++i) {
        Sprite* b = Sprite::createWithSpriteFrameName("ball_2.png");
        b->setPosition(30.f + 60.f * static_cast<float>(i), 140.f + (i % 2 ? 50.f : -50.f));
        b->setScale(1.5f);
        window->addChild(b);
    }
    s->addChild(window, 129);
    return s;
}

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

Scene* streakScene()
{
    Scene* s = backdrop({15, 15, 30, 255});
    caption(s, "motion streak");
    MotionStreak* streak = MotionStreak::create(0.8f, 1.f, 14.f, Color3B::yellow(), "");
    s->addChild(streak);
    Sprite* ship = Sprite::createWithSpriteFrameName("ball_3.png");
    ship->setScale(0.6f);
    s->addChild(ship, 1);
    // Follow the ball along a figure of eight, as a missile's streak follows it.
    auto t = std::make_shared<float>(0.f);
    ship->schedule(
        [ship, streak, t](float dt) {
            *t += dt;
            const Vec2 p(240.f + 160.f * std::sin(*t * 2.f), 400.f + 200.f * std::sin(*t * 4.f) / 2.f);
            ship->setPosition(p);
            streak->setPosition(p);
        },
        "fly");
    return s;
}

Scene* actionsScene()
{
    Scene* s = backdrop({40, 30, 30, 255});
    caption(s, "actions and frame animation");
    Sprite* mover = Sprite::createWithSpriteFrameName("ball_1.png");
    mover->setPosition(80, 600);
    mover->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(1.f, {320, 0}), MoveBy::create(1.f, {-320, 0}))));
    s->addChild(mover);
    Sprite* spinner = Sprite::createWithSpriteFrameName("bullet.png");
    spinner->setPosition(240, 480);
    spinner->setScale(2.f);
    spinner->runAction(RepeatForever::create(RotateBy::create(1.5f, 360)));
    s->addChild(spinner);
    Sprite* pulse = Sprite::createWithSpriteFrameName("ball_2.png");
    pulse->setPosition(120, 330);
    pulse->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.8f), ScaleTo::create(0.5f, 0.8f))));
    s->addChild(pulse);
    Sprite* fader = Sprite::createWithSpriteFrameName("ball_3.png");
    fader->setPosition(240, 330);
    fader->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.6f, 40), FadeTo::create(0.6f, 255))));
    s->addChild(fader);
    Sprite* tint = Sprite::createWithSpriteFrameName("ball_2.png");
    tint->setPosition(360, 330);
    tint->runAction(TintTo::create(1.f, 255, 60, 255));
    s->addChild(tint);
    // A frame animation on an empty sprite: ball_1, ball_2, ball_3 ... at 1/24 s each.
    Sprite* anim = Sprite::create();
    anim->setPosition(240, 160);
    anim->setScale(1.5f);
    if (Animation* a = Animation::createWithNumberedFrames("ball", 1.f / 6.f)) {
        anim->runAction(RepeatForever::create(Animate::create(a)));
    }
    s->addChild(anim);
    // The stage buttons' turn about x and y.
    Sprite* turn = Sprite::create("card-back.png");
    turn->setScale(0.5f);
    turn->setPosition(400, 160);
    turn->runAction(RepeatForever::create(RotateBy::create(2.f, 0.f, 180.f)));
    s->addChild(turn);
    return s;
}

Scene* flipScene()
{
    Scene* s = backdrop({20, 60, 40, 255});
    caption(s, "card flip (orbit camera)");
    // Five cards frozen at successive moments of the turn, and one that keeps flipping.
    const float angles[] = {0.f, 45.f, 80.f, -100.f, -180.f};
    for (int i = 0; i < 5; ++i) {
        const bool face = angles[i] < 0.f;
        Sprite* card = Sprite::create(face ? "card-face.png" : "card-back.png");
        card->setScale(0.7f);
        if (face) card->setScaleX(-0.7f); // as the flip does at the edge
        card->setPosition(50.f + 95.f * static_cast<float>(i), 560);
        card->setRotationY(angles[i]);
        s->addChild(card);
    }
    Sprite* live = Sprite::create("card-back.png");
    live->setPosition(240, 280);
    auto reveal = CallFunc::create([live] {
        live->setTexture(live->getTexture() == TextureCache::getInstance().getTextureForKey("card-back.png")
                             ? std::string("card-face.png")
                             : std::string("card-back.png"));
        live->setScaleX(-live->getScaleX());
    });
    live->runAction(RepeatForever::create(Sequence::create(OrbitCamera::create(0.4f, 1, 0, 0, 90, 0, 0), reveal,
                                                           OrbitCamera::create(0.4f, 1, 0, -90, -90, 0, 0),
                                                           DelayTime::create(0.6f))));
    s->addChild(live);
    return s;
}

Scene* rippleScene()
{
    Scene* s = Scene::create();
    Node* layer = Node::create();
    layer->setContentSize({480, 800});
    Sprite* bg = Sprite::create("checker.png");
    bg->setAnchorPoint({0, 0});
    layer->addChild(bg);
    for (int i = 0; i < 5; ++i) {
        Sprite* b = Sprite::createWithSpriteFrameName("ball_1.png");
        b->setPosition(80.f + 80.f * static_cast<float>(i), 400);
        layer->addChild(b);
    }
    s->addChild(layer);
    caption(s, "ripple");
    layer->runAction(RepeatForever::create(Ripple3D::create(3.f, {32, 24}, {240, 400}, 240, 4, 160)));
    return s;
}

Scene* primitivesScene()
{
    Scene* s = backdrop({0, 0, 0, 255});
    caption(s, "primitives and statistics");
    DrawNode* d = DrawNode::create();
    const Vec2 box[4] = {{60, 400}, {200, 400}, {220, 540}, {80, 560}};
    d->drawPolygon(box, 4, {0.3f, 0.5f, 1.f, 0.5f}, 2.f, {0.6f, 0.8f, 1.f, 1.f});
    d->drawSolidCircle({340, 480}, 60, {1.f, 0.5f, 0.2f, 0.6f});
    d->drawCircle({340, 480}, 70, 0.6f, true, {1, 1, 1, 1});
    d->drawSegment({40, 300}, {440, 340}, 3, {0.2f, 1.f, 0.2f, 1.f});
    const Vec2 tri[3] = {{240, 120}, {320, 260}, {160, 260}};
    d->drawPoly(tri, 3, true, {1, 1, 0, 1});
    d->drawDot({240, 210}, 6, {1, 0, 0, 1});
    s->addChild(d);
    return s;
}

struct Feature {
    const char* name;
    std::function<Scene*()> make;
    float seconds; // how long it runs before the screenshot
};

std::vector<Feature> features()
{
    return {{"sprites", spritesScene, 0.5f},     {"labels", labelsScene, 0.1f},
            {"progress", progressScene, 1.0f},   {"clipping", clippingScene, 0.5f},
            {"particles", particlesScene, 1.5f}, {"streak", streakScene, 1.0f},
            {"actions", actionsScene, 0.6f},     {"flip", flipScene, 0.3f},
            {"ripple", rippleScene, 0.4f},       {"primitives", primitivesScene, 0.5f}};
}

void setUp()
{
    FileUtils::getInstance()->setSearchPaths({ZEPHRA_RESOURCE_DIR, ZEPHRA_GALLERY_DATA});
    engine::srand48(20240611);
    makePictures();
    if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile("gallery-sheet.plist")) {
        logAt(LogLevel::Error, "gallery: the sheet did not load");
    }
}

void advance(float seconds)
{
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kDt)));
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(kDt);
}

int runHeadless(const std::string& dir)
{
    auto renderer = HeadlessRenderer::create();
    if (!renderer || !FileUtils::createDirectories(dir)) {
        std::fprintf(stderr, "engine-gallery: no headless renderer or no folder %s\n", dir.c_str());
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    setUp();
    int status = 0;
    int index = 1;
    auto shoot = [&](const std::string& name) {
        char file[64];
        std::snprintf(file, sizeof file, "%02d-%s.png", index++, name.c_str());
        if (!renderer->saveScreenshot(FileUtils::joinPath(dir, file))) status = 1;
        std::printf("%s\n", file);
    };
    for (const Feature& f : features()) {
        director->replaceScene(f.make());
        if (director->getRunningScene() == nullptr) director->mainLoop(kDt);
        advance(f.seconds);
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
    advance(0.1f);
    director->replaceScene(TransitionSplitRows::create(1.2f, spritesScene()));
    advance(0.6f);
    shoot("transition");
    director->end();
    director->setRenderer(nullptr);
    return status;
}

// Previews of content files for their authors: a UI file's node tree or a
// tile map, shown alone in a scene.
struct Preview {
    std::string uiFile;
    std::string mapFile;
    std::string screenshot;   // headless: the PNG to write
    float seconds = 0.5f;     // how long the scene runs before the picture
};

// The folders the game searches, read from "res/Resource.cfg" in the
// resource folder (one "path = X" per line), so names resolve as in the game.
void addGameSearchPaths(const std::string& fileFolder)
{
    FileUtils* fu = FileUtils::getInstance();
    if (!fileFolder.empty()) fu->addSearchPath(fileFolder);
    std::ifstream cfg(std::string(ZEPHRA_RESOURCE_DIR) + "/res/Resource.cfg");
    std::string line;
    while (std::getline(cfg, line)) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        auto trim = [](std::string& t) {
            const std::size_t a = t.find_first_not_of(" \t\r");
            const std::size_t b = t.find_last_not_of(" \t\r");
            t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
        };
        trim(key);
        trim(value);
        if (key == "path" && !value.empty()) fu->addSearchPath(std::string(ZEPHRA_RESOURCE_DIR) + "/" + value);
    }
    fu->addSearchPath(ZEPHRA_RESOURCE_DIR);
}

std::string folderOf(const std::string& file)
{
    const std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// nullptr after printing the reader's error.
Scene* previewScene(const Preview& p)
{
    Scene* scene = backdrop({16, 18, 32, 255});
    if (!p.uiFile.empty()) {
        UiReader* reader = UiReader::create();
        reader->setAllowUnknownClasses(true);
        Node* root = reader->readNodeGraphFromFile(p.uiFile);
        if (root == nullptr) {
            std::fprintf(stderr, "engine-gallery: %s\n", reader->getError().c_str());
            return nullptr;
        }
        scene->addChild(root);
    } else {
        TmxMapNode* map = TmxMapNode::create(p.mapFile);
        if (map == nullptr) {
            std::fprintf(stderr, "engine-gallery: %s: the map cannot be read (see the log)\n", p.mapFile.c_str());
            return nullptr;
        }
        scene->addChild(map);
    }
    return scene;
}

int runPreviewHeadless(const Preview& p)
{
    auto renderer = HeadlessRenderer::create();
    if (!renderer) {
        std::fputs("engine-gallery: no headless renderer\n", stderr);
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderer(renderer.get());
    addGameSearchPaths(folderOf(p.uiFile.empty() ? p.mapFile : p.uiFile));
    int status = 1;
    if (Scene* scene = previewScene(p)) {
        director->runWithScene(scene);
        advance(p.seconds);
        status = renderer->saveScreenshot(p.screenshot) ? 0 : 1;
    }
    director->end();
    director->setRenderer(nullptr);
    return status;
}

class PreviewApp : public Application {
public:
    explicit PreviewApp(Preview p) : m_preview(std::move(p)) {}
    bool applicationDidFinishLaunching() override
    {
        addGameSearchPaths(folderOf(m_preview.uiFile.empty() ? m_preview.mapFile : m_preview.uiFile));
        Scene* scene = previewScene(m_preview);
        if (scene == nullptr) return false;
        Director::getInstance()->runWithScene(scene);
        return true;
    }

private:
    Preview m_preview;
};

// In the window: a tap shows the next feature, the back key (Esc) quits.
class ControlLayer : public Layer {
public:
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
    void onKeyBackClicked() override
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

private:
    std::function<void()> m_next;
};

class GalleryApp : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        setUp();
        m_features = features();
        Director::getInstance()->runWithScene(withControls(m_features[0].make()));
        m_ticker = Node::create();
        m_ticker->retain();
        Director::getInstance()->getScheduler()->schedule([this](float) { next(); }, m_ticker, "next", 4.f,
                                                          kRepeatForever, 4.f, false);
        return true;
    }
    void next()
    {
        m_index = (m_index + 1) % m_features.size();
        Director::getInstance()->replaceScene(
            TransitionSplitRows::create(1.2f, withControls(m_features[m_index].make())));
    }
    Scene* withControls(Scene* s)
    {
        s->addChild(ControlLayer::create([this] { next(); }), 2000);
        return s;
    }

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

int main(int argc, char** argv)
{
    static const char* kUsage =
        "usage: engine-gallery [--headless --screenshot-dir DIR]\n"
        "       engine-gallery (--ui FILE | --map FILE) [--headless --screenshot PNG] [--seconds S]\n";
    bool headless = false;
    std::string dir;
    Preview preview;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--screenshot-dir") == 0 && hasValue) {
            dir = argv[++i];
        } else if (std::strcmp(argv[i], "--ui") == 0 && hasValue) {
            preview.uiFile = argv[++i];
        } else if (std::strcmp(argv[i], "--map") == 0 && hasValue) {
            preview.mapFile = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            preview.screenshot = argv[++i];
        } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            preview.seconds = std::max(0.f, std::strtof(argv[++i], nullptr));
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    const bool previewing = !preview.uiFile.empty() || !preview.mapFile.empty();
    if (previewing) {
        if (!preview.uiFile.empty() && !preview.mapFile.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        if (headless) {
            if (preview.screenshot.empty()) preview.screenshot = "preview.png";
            return runPreviewHeadless(preview);
        }
        SdlWindow window;
        if (!window.open("engine gallery preview")) return 1;
        PreviewApp app(preview);
        return window.run(app);
    }
    if (headless) {
        return runHeadless(dir.empty() ? std::string("gallery") : dir);
    }
    SdlWindow window;
    if (!window.open("engine gallery")) return 1;
    GalleryApp app;
    return window.run(app);
}
