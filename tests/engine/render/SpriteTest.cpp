/*
 * Draws small node trees off screen and reads single pixels back to check sprites, batches, layers
 * and frame animations, along with the frame and texture caches behind them. The fixture writes a
 * tiny sheet into a scratch folder, registers its frames and makes an empty root; tests that draw
 * hang their nodes on that root and pass it to render, which returns the pixels of one finished
 * frame. Pictures are a few texels wide and mostly scaled up, so that probes sit clear of the
 * edges. Both caches are singletons shared by the tests, so teardown lets go of the tree and then
 * empties them.
 */
#include "RenderTestSupport.h"

#include <SDL2/SDL_image.h>

#include "engine/actions/Animate.h"
#include "engine/render/LayerColor.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

using namespace engine;
using rendertest::Frame;

namespace {

// Texture 10 x 4: x 0-3 red ("r.png"), x 4-7 green ("g.png"), x 8-9 a 4 x 2
// picture stored turned clockwise ("rot.png": blue left half, yellow right half,
// so blue on the top rows of the stored strip).
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>texture</key><string>sheet.png</string>
  <key>frames</key><dict>
    <key>r.png</key><dict><key>rect</key><string>{{0,0},{4,4}}</string></dict>
    <key>g.png</key><dict><key>rect</key><string>{{4,0},{4,4}}</string>
      <key>offset</key><string>{0,0}</string><key>originalSize</key><string>{4,4}</string></dict>
    <key>rot.png</key><dict><key>rect</key><string>{{8,0},{4,2}}</string><key>rotated</key><true/></dict>
  </dict>
</dict></plist>)";

// Gives each test the sheet described above, a white 4 x 4 picture on disk and a root node that
// the fixture holds a reference to.
class SpriteTest : public rendertest::ResourceFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it makes the folder, the search path and the renderer that the
        // writes and texture loads below depend on.
        ResourceFixture::SetUp();
        std::vector<uint8_t> px(10 * 4 * 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 10; ++x) {
                // Row 0 is the top of the picture. Texel (8, 2), the first yellow one, starts at
                // byte (2 * 10 + 8) * 4 = 112.
                uint8_t* p = &px[static_cast<std::size_t>((y * 10 + x) * 4)];
                Color4B c = x < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
                // The strip replaces the green chosen above. Turning it back anticlockwise brings
                // its top rows to the left, which is why blue ends up as the left half.
                if (x >= 8) c = y < 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255);
                p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
            }
        }
        writePixels("sheet.png", px, 10, 4);
        writeText("sheet.plist", kSheet);
        writePicture("white.png", 4, 4, {255, 255, 255, 255});
        // The sheet refers to sheet.png by name and fails to load without it, so the picture has
        // to be written first.
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
        // Smoothing is off because the frames touch: at x = 4 a scaled-up red edge would otherwise
        // blend with the green next to it, and the exact colour checks would depend on the filter.
        TextureCache::getInstance().addImage("sheet.png")->setAntiAlias(false);
        root = Node::create();
        // The fixture's own reference keeps the root alive whatever happens to the autorelease
        // pool; TearDown gives it back.
        root->retain();
    }
    void TearDown() override
    {
        // Releasing the root before the base teardown lets the pool drain there destroy the tree,
        // and the sprites' holds on frames and textures with it, while the caches and the renderer
        // still exist.
        root->release();
        ResourceFixture::TearDown();
    }
    Node* root = nullptr;
};

TEST_F(SpriteTest, SpriteDrawsAroundItsCentreAndNowhereElse)
{
    Sprite* s = Sprite::createWithSpriteFrameName("r.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(240, 400);
    s->setScale(10.f); // 40 x 40
    root->addChild(s);
    Frame f = render(root);
    // The sprite covers x 220 to 260 and y 380 to 420. The first two probes are its centre and a
    // point 2 units inside the lower left corner; the other two lie 5 units beyond the right and
    // top edges.
    EXPECT_EQ(f.at(240, 400).r, 255);
    EXPECT_EQ(f.at(222, 382).r, 255);
    EXPECT_EQ(f.at(265, 400).r, 0);
    EXPECT_EQ(f.at(240, 425).r, 0);
}

TEST_F(SpriteTest, RotatedFrameShowsThePictureUpright)
{
    Sprite* s = Sprite::createWithSpriteFrameName("rot.png");
    ASSERT_NE(s, nullptr);
    // The size is that of the upright picture, although the strip takes up 2 x 4 texels in the
    // sheet.
    EXPECT_EQ(s->getContentSize(), Size(4, 2));
    s->setAnchorPoint({0, 0});
    s->setScale(20.f); // 80 x 40 at the origin
    root->addChild(s);
    Frame f = render(root);
    // The halves meet at x = 40. A frame drawn without the turn would split into top and bottom
    // instead, and one turned the wrong way would swap the colours.
    EXPECT_EQ(f.at(10, 20).b, 255);  // left half blue
    EXPECT_EQ(f.at(10, 20).r, 0);
    EXPECT_EQ(f.at(70, 20).r, 255);  // right half yellow
    EXPECT_EQ(f.at(70, 20).g, 255);
}

TEST_F(SpriteTest, TintAndOpacityMultiplyThePicture)
{
    Sprite* s = Sprite::create("white.png");
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint({0, 0});
    s->setScale(10.f);
    s->setColor({0, 128, 255});
    s->setOpacity(128);
    root->addChild(s);
    Frame f = render(root); // over black
    // Tint and opacity both scale the white: green gives 255 * 128/255 * 128/255, about 64, and
    // blue 255 * 128/255 = 128. The tolerance of 2 absorbs rounding in the blend.
    EXPECT_EQ(f.at(20, 20).r, 0);
    EXPECT_NEAR(f.at(20, 20).g, 64, 2);
    EXPECT_NEAR(f.at(20, 20).b, 128, 2);
}

TEST_F(SpriteTest, FileThenFrameThenReportedFailure)
{
    Sprite* fromFile = Sprite::createWithFileOrFrame("white.png");
    ASSERT_NE(fromFile, nullptr);
    // A sprite made from a whole file has no frame, and its texture is the one cached under the
    // file name.
    EXPECT_EQ(fromFile->getSpriteFrame(), nullptr);
    EXPECT_EQ(fromFile->getTexture(), TextureCache::getInstance().getTextureForKey("white.png"));

    // The folder holds no file called g.png, so this name can only be found among the frames.
    Sprite* fromFrame = Sprite::createWithFileOrFrame("g.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_TRUE(fromFrame->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("g.png")));

    // A name that is neither file nor frame gives null from each creator, not an empty sprite.
    EXPECT_EQ(Sprite::createWithFileOrFrame("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);

    // Replacing the picture: failures keep the old one.
    EXPECT_FALSE(fromFrame->setSpriteFrame("nothing.png"));
    EXPECT_EQ(fromFrame->getSpriteFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("g.png"));
    // Switching to a whole file drops the frame, so a null frame here does not mean that the
    // sprite has no picture.
    EXPECT_TRUE(fromFrame->setPictureFromFileOrFrame("white.png"));
    EXPECT_EQ(fromFrame->getSpriteFrame(), nullptr);
    EXPECT_FALSE(fromFrame->setPictureFromFileOrFrame("nothing.png"));
}

TEST_F(SpriteTest, EmptySpriteDrawsNothingUntilItGetsAFrame)
{
    Sprite* s = Sprite::create();
    ASSERT_NE(s, nullptr);
    s->setPosition(20, 20);
    s->setScale(10.f);
    root->addChild(s);
    // The position and scale set before there was a picture apply once it arrives: g.png then
    // covers 0 to 40 on both axes.
    EXPECT_EQ(render(root).at(20, 20).sum(), 0);
    ASSERT_TRUE(s->setSpriteFrame("g.png"));
    EXPECT_EQ(render(root).at(20, 20).g, 255);
}

TEST_F(SpriteTest, UnusedFramesAndTexturesGoAndASheetReloadsWhatWasRemoved)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& textures = TextureCache::getInstance();
    Sprite* user = Sprite::createWithSpriteFrameName("r.png");
    // This reference keeps the sprite, and through it the r.png frame, in use during both purges.
    // The pointer in held is not retained and relies on it.
    user->retain();
    SpriteFrame* held = frames.getSpriteFrameByName("r.png");
    textures.addImage("white.png"); // held by nothing but the cache

    // Frames are purged before textures because a frame holds its texture; only r.png is left to
    // keep sheet.png loaded.
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.getSpriteFrameByName("g.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("r.png"), held);
    textures.removeUnusedTextures();
    // The file is still on disk, so null also shows that this lookup does not load anything.
    EXPECT_EQ(textures.getTextureForKey("white.png"), nullptr);
    EXPECT_NE(textures.getTextureForKey("sheet.png"), nullptr); // the frame in use holds it

    // Loading the same sheet again fills the gaps only. Replacing r.png would leave the sprite
    // with a frame that is no longer the cached one.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(frames.getSpriteFrameByName("g.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("r.png"), held); // used frames keep their identity
    user->release();
}

TEST_F(SpriteTest, BadSheetsAddNothing)
{
    struct Case {
        const char* why;
        const char* frames;
    };
    // Each entry is the content of a frames dictionary with one defect. In the third, x 8 plus
    // width 4 reaches 12 in a texture 10 wide.
    const Case cases[] = {
        {"missing rect", "<key>a.png</key><dict><key>offset</key><string>{0,0}</string></dict>"},
        {"malformed rect", "<key>a.png</key><dict><key>rect</key><string>{{0,0},{4}}</string></dict>"},
        {"outside the texture", "<key>a.png</key><dict><key>rect</key><string>{{8,0},{4,4}}</string></dict>"},
        {"bad offset", "<key>a.png</key><dict><key>rect</key><string>{{0,0},{4,4}}</string>"
                       "<key>offset</key><string>zero</string></dict>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The same file name is rewritten on every turn, so each load has to read the file afresh.
        writeText("bad.plist", std::string("<plist><dict><key>texture</key><string>sheet.png</string>"
                                           "<key>frames</key><dict>") + c.frames + "</dict></dict></plist>");
        const std::size_t before = SpriteFrameCache::getInstance().getFrameCount();
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("bad.plist"));
        // An unchanged count shows that the rejected frame was not left in the cache.
        EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), before);
    }
    writeText("notex.plist", "<plist><dict><key>texture</key><string>none.png</string>"
                             "<key>frames</key><dict/></dict></plist>");
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("notex.plist"));
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("absent.plist"));
}

TEST_F(SpriteTest, BatchDrawsItsChildrenInOneCallWithItsBlendAndGrows)
{
    // The capacity of 29 is below the 100 children added next, so the batch has to grow while it
    // is being filled.
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png", 29);
    ASSERT_NE(batch, nullptr);
    batch->setBlendFunc(BlendFunc::additive());
    root->addChild(batch);
    for (int i = 0; i < 100; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "r.png" : "g.png");
        // The 8 x 8 sprites sit 10 units apart in a grid that ends below 100, well away from the
        // probes at 200 and 300.
        s->setPosition(static_cast<float>(5 + (i % 10) * 10), static_cast<float>(5 + (i / 10) * 10));
        s->setScale(2.f);
        // Mixed z values make the batch order its children, and frames alternate, yet one call is
        // enough because both frames share a texture.
        batch->addChild(s, i % 3);
    }
    EXPECT_GE(batch->getCapacity(), 100u);
    // A second layer of red over red in the same spot adds up under additive blending.
    Sprite* over = Sprite::createWithSpriteFrameName("g.png");
    over->setPosition(200, 200);
    over->setScale(5.f);
    over->setOpacity(128);
    Sprite* under = Sprite::createWithSpriteFrameName("g.png");
    under->setPosition(200, 200);
    under->setScale(5.f);
    under->setOpacity(128);
    batch->addChild(under);
    batch->addChild(over);
    Frame f = render(root);
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1u);
    EXPECT_GE(f.at(200, 200).g, 254); // 128 + 128 (additive), not ~192 (normal)

    // A child on another texture is drawn right, in a call of its own.
    Sprite* stranger = Sprite::create("white.png");
    stranger->setPosition(300, 300);
    stranger->setScale(5.f);
    // With z 100 the white sprite comes after all the sheet's children, so the texture changes
    // once and the frame takes two calls.
    batch->addChild(stranger, 100);
    f = render(root);
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 2u);
    EXPECT_EQ(f.at(300, 300).b, 255);
    batch->removeChild(stranger);
    EXPECT_EQ(stranger->getParent(), nullptr);
}

TEST_F(SpriteTest, NegativeZDrawsBelowTheParentAndEqualZKeepsInsertionOrder)
{
    Sprite* parent = Sprite::createWithSpriteFrameName("r.png");
    parent->setAnchorPoint({0, 0});
    parent->setScale(10.f);
    root->addChild(parent);
    Sprite* below = Sprite::createWithSpriteFrameName("g.png");
    below->setAnchorPoint({0, 0});
    // Child positions and sizes are in the parent's units, so this one covers the same 0 to 40
    // square as the parent, while the two at x = 2 reach from 20 to 60.
    parent->addChild(below, -1);
    Sprite* first = Sprite::create("white.png");
    first->setAnchorPoint({0, 0});
    first->setPosition(2, 0);
    parent->addChild(first, 1);
    Sprite* second = Sprite::createWithSpriteFrameName("g.png");
    second->setAnchorPoint({0, 0});
    second->setPosition(2, 0);
    parent->addChild(second, 1);
    Frame f = render(root);
    EXPECT_EQ(f.at(10, 10).r, 255);  // the parent covers its z < 0 child
    EXPECT_EQ(f.at(10, 10).g, 0);
    EXPECT_EQ(f.at(30, 10).g, 255);  // the later of two equal-z children is on top
    // White also has full green, so only the missing blue proves that the green sprite is on top.
    EXPECT_EQ(f.at(30, 10).b, 0);
}

TEST_F(SpriteTest, AnimateShowsFramesInTurnAndEndsOnTheLast)
{
    Animation* anim = Animation::createWithFrameNames({"r.png", "g.png", "missing.png"}, 0.1f);
    // The unknown name is skipped and does not fail the animation, which leaves 2 * 0.1 = 0.2
    // seconds.
    ASSERT_EQ(anim->getFrames().size(), 2u);
    Sprite* s = Sprite::create();
    Animate* a = Animate::create(anim);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.2f);
    SpriteFrame* r = SpriteFrameCache::getInstance().getSpriteFrameByName("r.png");
    SpriteFrame* g = SpriteFrameCache::getInstance().getSpriteFrameByName("g.png");
    // The action is driven by hand here. The three steps add up to 0.25 seconds, which is past its
    // end.
    a->startWithTarget(s);
    a->step(0.05f);
    EXPECT_TRUE(s->isFrameDisplayed(r));
    a->step(0.1f);
    EXPECT_TRUE(s->isFrameDisplayed(g));
    a->step(0.1f);
    EXPECT_TRUE(a->isDone());
    a->stop();
    // Stopping leaves the last frame in place, since restoring was not asked for.
    EXPECT_TRUE(s->isFrameDisplayed(g));

    // Restoring animations give the sprite back the frame it had.
    Sprite* t = Sprite::createWithSpriteFrameName("rot.png");
    Animation* restoring = Animation::createWithFrameNames({"r.png", "g.png"}, 0.1f);
    restoring->setRestoreOriginalFrame(true);
    Animate* b = Animate::create(restoring);
    b->startWithTarget(t);
    b->step(0.3f);
    b->stop();
    EXPECT_TRUE(t->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("rot.png")));

    // With no first numbered frame the result is null, not an animation without frames.
    EXPECT_EQ(Animation::createWithNumberedFrames("nothing", 0.1f), nullptr);
    // Numbered frames: n_1.png, n_2.png, then the gap at 3 ends the list (5 is not reached).
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // The same frame objects are registered under extra names, so the result can be compared by
    // pointer.
    cache.addSpriteFrame(r, "n_1.png");
    cache.addSpriteFrame(g, "n_2.png");
    cache.addSpriteFrame(r, "n_5.png");
    Animation* numbered = Animation::createWithNumberedFrames("n", 1.f / 24.f);
    ASSERT_NE(numbered, nullptr);
    ASSERT_EQ(numbered->getFrames().size(), 2u);
    EXPECT_EQ(numbered->getFrames().at(1), g);
}

TEST_F(SpriteTest, JpgPicturesLoadAndCorruptOnesAreReported)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // A single flat colour survives lossy compression nearly intact; the checks below still use
    // ranges, not exact values.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SaveJPG(surface, (dir + "/blue.jpg").c_str(), 95), 0);
    SDL_FreeSurface(surface);
    Sprite* s = Sprite::create("blue.jpg");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(16, 16));
    s->setPosition(50, 50);
    root->addChild(s);
    const auto p = render(root).at(50, 50);
    EXPECT_GT(p.b, 240);
    EXPECT_LT(p.r + p.g, 20);

    // The file exists but cannot be decoded. The failed load must not leave an entry in the cache
    // under its name.
    writeText("broken.png", "not a picture at all");
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("broken.png"), nullptr);
}

TEST_F(SpriteTest, LayerColorFillsItsContentBox)
{
    LayerColor* layer = LayerColor::create({0, 0, 255, 255}, 100, 50);
    layer->setPosition(10, 10);
    root->addChild(layer);
    Frame f = render(root);
    // The layer spans x 10 to 110 and y 10 to 60, so the second probe is above it and the third to
    // its right.
    EXPECT_EQ(f.at(50, 30).b, 255);
    EXPECT_EQ(f.at(50, 70).b, 0);
    EXPECT_EQ(f.at(120, 30).b, 0);
}

} // namespace
