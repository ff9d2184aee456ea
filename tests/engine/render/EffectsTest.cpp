// Effects that need the Director's frame loop: the split-rows transition, the
// ripple grid, the orbit-camera flip, the statistics overlay and screenshots of
// Director frames.
#include "RenderTestSupport.h"

#include "engine/actions/ActionManager.h"
#include "engine/actions/OrbitCamera.h"
#include "engine/actions/RotateActions.h"
#include "engine/render/ClippingNode.h"
#include "engine/actions/Ripple.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/StatsOverlay.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSplitRows.h"

using namespace engine;
using rendertest::Frame;

namespace {

constexpr float kDt = 1.f / 60.f;

// Counts onEnter() calls, so a test can tell a scene that is merely drawn by a transition from one
// that has really been entered.
class CountingScene : public Scene {
public:
    ENGINE_CREATE_FUNC(CountingScene)
    void onEnter() override
    {
        Scene::onEnter();
        ++enters;
    }
    int enters = 0;
};

// The Director is a singleton, so it is reset on both sides of each test to keep scenes and
// actions from leaking into the next one. It gets the headless renderer that the base fixture has
// made.
class EffectsTest : public rendertest::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(renderer.get());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the Director is reset before the base fixture
        // cleans up.
        Director::getInstance()->reset();
        ResourceFixture::TearDown();
    }
    // Steps by a fixed 1/60 s instead of the real clock, so a frame count is an exact time: 36
    // frames are 0.6 s.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(kDt);
    }
    Frame frame() { return Frame(*renderer); }
};

TEST_F(EffectsTest, SplitRowsSlideTheOldScreenOffAndHandOverOnce)
{
    Scene* red = Scene::create();
    red->addChild(LayerColor::create({255, 0, 0, 255}));
    Director::getInstance()->runWithScene(red);
    frames(1);
    auto* blue = CountingScene::create();
    blue->addChild(LayerColor::create({0, 0, 255, 255}));
    // The test's own reference keeps the pointer valid for the checks on enters, whatever the
    // transition and the Director do with theirs.
    blue->retain();
    Director::getInstance()->replaceScene(TransitionSplitRows::create(1.2f, blue));
    frames(36); // 0.6 s in: rows half-way out, alternating directions
    Frame f = frame();
    // Three rows share 800 pixels, about 266.7 each, which puts their centres near 133, 400 and
    // 666. Half-way through, a row has moved 240 of 480 pixels, so x = 20 and x = 460 fall on
    // different sides of its edge.
    const int rowMid[3] = {133, 400, 666};
    // Row 0 slides right, row 1 left, row 2 right: each uncovers blue on one side.
    EXPECT_EQ(f.at(20, rowMid[0]).b, 255);
    EXPECT_EQ(f.at(460, rowMid[0]).r, 255);
    EXPECT_EQ(f.at(460, rowMid[1]).b, 255);
    EXPECT_EQ(f.at(20, rowMid[1]).r, 255);
    EXPECT_EQ(f.at(20, rowMid[2]).b, 255);
    EXPECT_EQ(blue->enters, 0); // drawn, not yet entered
    // 76 frames in all, about 1.27 s, which is past the 1.2 s of the transition.
    frames(40);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), blue);
    // Exactly one: the hand-over must neither skip the entry nor repeat it.
    EXPECT_EQ(blue->enters, 1);
    EXPECT_EQ(frame().at(240, 400).b, 255);
    blue->release();
}

TEST_F(EffectsTest, RippleDisplacesThePictureNearItsCentreOnlyAndLeavesNoTrace)
{
    writePicture("stripes.png", 4, 4, {255, 255, 255, 255});
    Scene* scene = Scene::create();
    Node* layer = Node::create();
    layer->setContentSize({480, 800});
    // Vertical stripes: displacement shows as changed pixels.
    for (int x = 0; x < 480; x += 40) {
        LayerColor* stripe = LayerColor::create({255, 255, 255, 255}, 20, 800);
        stripe->setPosition(static_cast<float>(x), 0);
        layer->addChild(stripe);
    }
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    frames(1);
    const Frame before = frame();
    // Compared again at the end, so a helper child left behind by the effect would show.
    const std::size_t children = layer->getChildrenCount();

    layer->runAction(Ripple3D::create(1.f, {32, 24}, {240, 400}, 200, 4, 160));
    // About 0.17 s into an effect of 1 s, while the picture is still displaced.
    frames(10);
    const Frame during = frame();
    int changedNear = 0, changedFar = 0;
    // Samples a 200 x 200 window around the centre, 5000 points in all, of which more than 50 must
    // differ. The second window ends at y = 116, so it is at least 284 pixels from the centre and
    // must not change at all.
    for (int y = 300; y < 500; y += 4)
        for (int x = 140; x < 340; x += 2) changedNear += before.at(x, y).r != during.at(x, y).r;
    for (int y = 20; y < 120; y += 4)
        for (int x = 0; x < 480; x += 2) changedFar += before.at(x, y).r != during.at(x, y).r;
    EXPECT_GT(changedNear, 50);
    EXPECT_EQ(changedFar, 0);

    // 70 frames in all, about 1.17 s, so the effect has ended.
    frames(60);
    EXPECT_EQ(layer->getChildrenCount(), children);
    const Frame after = frame();
    // Compares the whole frame, not samples, because the picture must return exactly.
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(EffectsTest, OrbitCameraNarrowsTheCardToAnEdgeAndBackMirrored)
{
    writePicture("card.png", 10, 10, {255, 255, 255, 255});
    Scene* scene = Scene::create();
    Sprite* card = Sprite::create("card.png");
    card->setPosition(240, 400);
    card->setScale(10.f); // 100 x 100
    scene->addChild(card);
    Director::getInstance()->runWithScene(scene);
    // Turns from 0 by 90 degrees in 0.5 s, which is 3 degrees a frame; the tolerance of 2 below is
    // less than one frame's turn.
    OrbitCamera* turn = OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0);
    card->runAction(turn);
    frames(15); // half-way: 45 degrees
    EXPECT_NEAR(card->getRotationY(), 45.f, 2.f);
    Frame f = frame();
    EXPECT_EQ(f.at(240 + 30, 400).r, 255); // cos 45 * 50 = 35 wide on each side
    EXPECT_EQ(f.at(240 + 40, 400).r, 0);
    EXPECT_EQ(f.at(240, 400 + 45).r, 255); // full height
    // 35 frames pass the 30 that the turn needs, so the angle must have stopped at exactly 90.
    frames(20);
    EXPECT_FLOAT_EQ(card->getRotationY(), 90.f);
    EXPECT_EQ(frame().at(240 + 5, 400).r, 0); // on its edge
    // The second half mirrors (cos < 0); the flip sets x scale -1 so it reads right.
    card->setScaleX(-10.f);
    // Goes from -90 to -180 degrees. There the cosine is -1, and with the x scale of -10 the card
    // is at full width again, so a point 45 pixels right of the centre is white.
    card->runAction(OrbitCamera::create(0.5f, 1, 0, -90, -90, 0, 0));
    frames(35);
    EXPECT_FLOAT_EQ(card->getRotationY(), -180.f);
    EXPECT_EQ(frame().at(240 + 45, 400).r, 255);
}

TEST_F(EffectsTest, StatisticsOverlayReportsTheLastFrameOverEveryScene)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 255, 255, 255}));
    writePicture("dot.png", 2, 2, {255, 255, 255, 255});
    for (int i = 0; i < 7; ++i) scene->addChild(Sprite::create("dot.png"));
    Director::getInstance()->runWithScene(scene);
    StatsOverlay* overlay = StatsOverlay::create();
    ASSERT_NE(overlay, nullptr);
    renderer->setOverlay(overlay);
    // The text describes a frame that is already finished, so one pass through the loop would not
    // be enough. The count of eight also shows that the overlay leaves its own quads out.
    frames(3);
    // The white layer and seven sprites: eight quads in two draw calls.
    EXPECT_NE(overlay->getText().find("draw calls 2  sprites 8"), std::string::npos) << overlay->getText();
    Frame f = frame();
    // Plain white sums to 765, so a value under 600 means the panel darkens the layer beneath it.
    EXPECT_LT(f.at(145, 3).sum(), 600);   // its dark panel in the corner
    EXPECT_EQ(f.at(300, 300).sum(), 765); // and nothing elsewhere
    // Taken off before TearDown so that the renderer does not hold on to the overlay.
    renderer->setOverlay(nullptr);
}

TEST_F(EffectsTest, BatchSubclassesSeeEveryAddAndRemove)
{
    // Overrides one overload of each method and counts the calls. The using line is needed because
    // the override would otherwise hide the shorter addChild() forms, and those must end in the
    // overridden one for the counts to be right.
    struct Counting : SpriteBatchNode {
        int added = 0, removed = 0;
        using SpriteBatchNode::addChild;
        void addChild(Node* c, int z, int tag) override
        {
            ++added;
            SpriteBatchNode::addChild(c, z, tag);
        }
        void removeChild(Node* c, bool cleanup) override
        {
            ++removed;
            SpriteBatchNode::removeChild(c, cleanup);
        }
    };
    writePicture("b.png", 2, 2, {255, 255, 255, 255});
    // Made with new, so the test owns a reference and gives it up at the end.
    auto* batch = new Counting();
    ASSERT_TRUE(batch->init("b.png", 2));
    Sprite* a = Sprite::create("b.png");
    Sprite* b = Sprite::create("b.png");
    Sprite* c = Sprite::create("b.png");
    batch->addChild(a);
    batch->addChild(b, 3);
    batch->addChild(c, 1, 42);
    EXPECT_EQ(batch->added, 3);
    EXPECT_EQ(batch->getCapacity(), 4u); // doubled from 2
    EXPECT_EQ(a->getBatchNode(), batch);
    // Removes one child from the child's side and one by tag; both ways have to pass through the
    // virtual removeChild().
    a->removeFromParent();
    batch->removeChildByTag(42);
    EXPECT_EQ(batch->removed, 2);
    EXPECT_EQ(a->getBatchNode(), nullptr);
    batch->release();
}

// The stencil is handed to the clipping node and not added as a child, so the clipping node has to
// pass running and cleanup on to it.
TEST_F(EffectsTest, AClippingNodesStencilRunsAndStopsWithIt)
{
    writePicture("hole.png", 4, 4, {255, 255, 255, 255});
    Scene* scene = Scene::create();
    Sprite* stencil = Sprite::create("hole.png");
    // Keeps the stencil alive after the clipping node is gone, because its pointer is still used
    // to look up actions.
    stencil->retain();
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    Director::getInstance()->runWithScene(scene);
    stencil->runAction(RotateBy::create(10.f, 360.f));
    frames(6);
    // Six frames are 0.1 s of a 10 s turn, so about 3.6 degrees.
    EXPECT_GT(stencil->getRotation(), 0.f); // the hole moves while the node runs
    clip->removeFromParentAndCleanup(true);
    frames(1);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(stencil), 0u);
    stencil->release();
}

TEST_F(EffectsTest, DirectorFramesCanBeSavedAsPng)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({0, 255, 0, 255}));
    Director::getInstance()->runWithScene(scene);
    frames(2);
    // Saved in the fixture's own folder, where addImage() can find it by its bare name.
    const std::string path = dir + "/shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    // Read it back through the texture path: same size, same colour.
    Texture2D* t = TextureCache::getInstance().addImage("shot.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 480);
    EXPECT_EQ(t->getPixelsHigh(), 800);
    // Pixels are four bytes each in RGBA order, so index 1 is the first pixel's green and index 3
    // its alpha.
    EXPECT_EQ(t->getPixels()[1], 255);
    EXPECT_EQ(t->getPixels()[3], 255); // opaque
}

} // namespace
