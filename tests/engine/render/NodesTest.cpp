// Labels, progress bars, clipping, particles, streaks and primitives, checked by
// reading back pixels of headless frames.
#include "RenderTestSupport.h"

#include "engine/actions/ProgressActions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/FontMap.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

using namespace engine;
using rendertest::Frame;

namespace {

// The text tests measure and draw with this font, and the wrapping test demands that Arial
// resolves to exactly this path.
const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Adds a white 8 x 8 picture, a font map and an empty root node to the resource fixture. The tests
// hang their nodes on root and render it directly, without the Director, so time passes only where
// a test calls update() or step().
class NodesTest : public rendertest::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        writePicture("white.png", 8, 8, {255, 255, 255, 255});
        writeText("font-map.txt", std::string("Arial = ") + kSystemFont + "\n");
        // The font map is a singleton shared by all tests, which is why TearDown clears it.
        FontMap::getInstance().loadFromText(std::string("Arial = ") + kSystemFont + "\n", "test map");
        root = Node::create();
        // The fixture's own reference, given back in TearDown; it keeps root alive for the whole
        // test.
        root->retain();
    }
    void TearDown() override
    {
        root->release();
        FontMap::getInstance().clear();
        ResourceFixture::TearDown();
    }
    // Pixels in the rectangle with any red-ish ink (text is drawn white or tinted).
    static int inkCount(const Frame& f, int x0, int y0, int x1, int y1)
    {
        // The upper bounds are exclusive, so 480 and 800 reach the frame's edge. The limit of 200
        // out of 765 leaves out the faintest edge pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += f.at(x, y).sum() > 200 ? 1 : 0;
        return n;
    }
    Node* root = nullptr;
};

TEST_F(NodesTest, LabelInkStaysInsideItsBox)
{
    Label* l = Label::create("Zephra 飞机", "Arial", 32);
    ASSERT_NE(l, nullptr);
    // The box sums below take half the size to each side of the position, which is right only for
    // a centred anchor.
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
    l->setPosition(240, 400);
    root->addChild(l);
    const Size s = l->getContentSize();
    EXPECT_GT(s.width, 100.f);
    EXPECT_GT(s.height, 20.f);
    Frame f = render(root);
    const int x0 = static_cast<int>(240 - s.width / 2), x1 = static_cast<int>(240 + s.width / 2);
    const int y0 = static_cast<int>(400 - s.height / 2), y1 = static_cast<int>(400 + s.height / 2);
    EXPECT_GT(inkCount(f, x0, y0, x1, y1), 100);
    // Looks at the strips above and below the box over the full width. The gap of 2 pixels allows
    // for rounding of the box edges.
    EXPECT_EQ(inkCount(f, 0, 0, 480, y0 - 2) + inkCount(f, 0, y1 + 2, 480, 800), 0);
}

TEST_F(NodesTest, UnknownFontNamesStillDraw)
{
    // This name is not in the map that SetUp loads, so a fallback font has to provide the glyphs.
    Label* l = Label::create("abc", "NoSuchFont", 20);
    ASSERT_NE(l, nullptr);
    EXPECT_GT(l->getContentSize().width, 0.f);
}

TEST_F(NodesTest, WrappingBreaksLatinAtSpacesAndChineseAnywhere)
{
    const std::string font = FontMap::getInstance().resolve("Arial");
    // Stops here if another font would be used, because where lines break depends on its glyph
    // widths.
    ASSERT_EQ(font, kSystemFont);
    const auto latin = breakTextLines("one two three four five six", font, 20, 120);
    ASSERT_GT(latin.size(), 1u);
    for (const std::string& line : latin) {
        // The space at a break is dropped, so it may show up neither at the end of one line nor at
        // the start of the next.
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
    }
    const auto chinese = breakTextLines("恭喜你获得了一百金币奖励金币解锁", font, 20, 100);
    ASSERT_GT(chinese.size(), 2u);
    std::string joined;
    for (const std::string& line : chinese) joined += line;
    EXPECT_EQ(joined, "恭喜你获得了一百金币奖励金币解锁"); // nothing lost, nothing split mid-character
    // A width of 0 sets no limit, so only the newline breaks the text.
    EXPECT_EQ(breakTextLines("a\nb", font, 20, 0).size(), 2u);

    // Closing punctuation never starts a line and opening punctuation never
    // ends one, whatever the box width.
    const std::string prose = "击败十位强大的舰队首领，守护家园。他说：「出发（现在）吧！」好。";
    // Tries 21 widths from 60 to 200, which moves the breaks through the text and brings different
    // punctuation marks to the line ends.
    for (float width = 60.f; width <= 200.f; width += 7.f) {
        const auto lines = breakTextLines(prose, font, 20, width);
        std::string all;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            all += lines[i];
            for (const char* closing : {"，", "。", "：", "）", "」", "！"}) {
                // Searching backwards from position 0 can only match at the very start, so the
                // result is 0 exactly when the line begins with the mark.
                EXPECT_NE(lines[i].rfind(closing, 0), 0u) << "width " << width << " line " << i << ": " << lines[i];
            }
            for (const char* opening : {"「", "（"}) {
                const std::string& l = lines[i];
                // Both opening marks take 3 bytes in UTF-8, so the last 3 bytes of the line are
                // compared.
                EXPECT_FALSE(l.size() >= 3 && l.compare(l.size() - 3, 3, opening) == 0)
                    << "width " << width << " line " << i << ": " << l;
            }
        }
        // The prose has no spaces that a break could drop, so the lines joined together must give
        // it back byte for byte.
        EXPECT_EQ(all, prose) << "width " << width;
    }
}

TEST_F(NodesTest, DimensionsAlignTextInsideTheBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int expectX; // 0 left third, 1 middle, 2 right third
        int expectY; // 0 top third, 1 middle, 2 bottom third
    };
    const Case cases[] = {{TextHAlignment::Left, TextVAlignment::Top, 0, 0},
                          {TextHAlignment::Center, TextVAlignment::Center, 1, 1},
                          {TextHAlignment::Right, TextVAlignment::Bottom, 2, 2}};
    for (const Case& c : cases) {
        Label* l = Label::create("ab", "Arial", 24, {240, 210}, c.h, c.v);
        // Puts the box at the origin, so it spans 240 x 210 pixels and splits into nine cells of
        // 80 x 70.
        l->setAnchorPoint({0, 0});
        // Takes the previous case's label away, or its ink would be counted as well.
        root->removeAllChildren();
        root->addChild(l);
        EXPECT_EQ(l->getContentSize(), Size(240, 210));
        Frame f = render(root);
        // Finds the cell with the most ink. Frame rows count upwards while ty counts downwards, so
        // ty = 0 reads y 140 to 210 and ty = 2 reads y 0 to 70.
        int best = -1, bestX = -1, bestY = -1;
        for (int tx = 0; tx < 3; ++tx)
            for (int ty = 0; ty < 3; ++ty) {
                // ty counts from the top of the box
                const int n = inkCount(f, tx * 80, 210 - (ty + 1) * 70, (tx + 1) * 80, 210 - ty * 70);
                if (n > best) { best = n; bestX = tx; bestY = ty; }
            }
        EXPECT_EQ(bestX, c.expectX);
        EXPECT_EQ(bestY, c.expectY);
    }
}

TEST_F(NodesTest, OutlineDrawsItsColourAroundTheText)
{
    Label* l = Label::create("H", "Arial", 60, {}, TextHAlignment::Center, TextVAlignment::Center);
    l->setColor({253, 179, 18});
    l->enableOutline({0, 0, 255, 255}, 3);
    l->setPosition(240, 400);
    root->addChild(l);
    Frame f = render(root);
    int blue = 0, orange = 0;
    for (int y = 350; y < 450; ++y)
        for (int x = 190; x < 290; ++x) {
            const auto p = f.at(x, y);
            // The two tests cannot both hold, as one needs red under 50 and the other over 200.
            // Pixels where outline and fill blend may count for neither.
            blue += p.b > 200 && p.r < 50 ? 1 : 0;
            orange += p.r > 200 && p.g > 120 && p.b < 80 ? 1 : 0;
        }
    EXPECT_GT(blue, 50);
    EXPECT_GT(orange, 50);
}

TEST_F(NodesTest, BarAtFiftyPercentFillsHalfFromItsMidpoint)
{
    struct Case {
        Vec2 midpoint, rate;
        Vec2 filled, empty; // probe points relative to the bar's 200 x 100 box
    };
    // The midpoint is the place the bar grows from, and the rate says which axis changes. With
    // midpoint {1, 0} and rate {1, 0}, half the bar covers x 100 to 200, so 150 is filled and 50
    // is empty.
    const Case cases[] = {{{0, 0}, {1, 0}, {50, 50}, {150, 50}},   // from the left
                          {{1, 0}, {1, 0}, {150, 50}, {50, 50}},   // from the right
                          {{0, 0}, {0, 1}, {100, 25}, {100, 75}},  // from the bottom
                          {{0, 1}, {0, 1}, {100, 75}, {100, 25}}}; // from the top
    for (const Case& c : cases) {
        Sprite* s = Sprite::create("white.png");
        s->setScale(1.f);
        ProgressTimer* bar = ProgressTimer::create(s);
        ASSERT_NE(bar, nullptr);
        bar->setAnchorPoint({0, 0});
        // The picture is 8 x 8, so 8 * 25 = 200 and 8 * 12.5 = 100 give the box that the probe
        // points assume.
        bar->setScaleX(25.f);
        bar->setScaleY(12.5f);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(50);
        root->removeAllChildren();
        root->addChild(bar);
        Frame f = render(root);
        EXPECT_EQ(f.at(static_cast<int>(c.filled.x), static_cast<int>(c.filled.y)).r, 255);
        EXPECT_EQ(f.at(static_cast<int>(c.empty.x), static_cast<int>(c.empty.y)).r, 0);
    }
}

TEST_F(NodesTest, ProgressActionsMoveThePercentage)
{
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("white.png"));
    bar->setPercentage(20);
    ProgressTo* to = ProgressTo::create(1.f, 60);
    // The actions are driven by hand: startWithTarget() has to come before the first step(), and
    // no action manager is involved.
    to->startWithTarget(bar);
    to->step(0.5f);
    // Starts from the bar's current 20 and covers half the way to 60.
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    ProgressFromTo* fromTo = ProgressFromTo::create(1.f, 0, 100);
    fromTo->startWithTarget(bar);
    fromTo->step(1.f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    // Values above 100 are cut off at 100.
    bar->setPercentage(150);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
}

TEST_F(NodesTest, InvertedClipDimsOutsideTheStencilAndLeavesItClear)
{
    // The dimming with a hole: white background, black layer at 150 clipped by a
    // round-ish picture whose transparent corners must not count (threshold 0).
    renderer->setClearColor({1, 1, 1, 1});
    // All bytes start at zero, which is fully transparent. Only the alpha byte, at offset 3, is
    // set for the 8 x 8 pixels in the middle, so the stencil's shape comes from alpha alone.
    std::vector<uint8_t> px(16 * 16 * 4, 0);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) px[static_cast<std::size_t>((y * 16 + x) * 4 + 3)] = 255;
    writePixels("hole.png", px, 16, 16);
    Sprite* stencil = Sprite::create("hole.png");
    // Nearest sampling keeps the edge of the hole sharp when the picture is enlarged ten times.
    stencil->getTexture()->setAntiAlias(false);
    stencil->setPosition(240, 400);
    stencil->setScale(10.f); // opaque part 80 x 80 around the centre
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.f);
    clip->addChild(LayerColor::create({0, 0, 0, 150}));
    root->addChild(clip, 128);
    Frame f = render(root);
    EXPECT_EQ(f.at(240, 400).sum(), 765);            // clear inside
    // Black at alpha 150 leaves 255 * (1 - 150 / 255) = 105 of the white.
    EXPECT_NEAR(f.at(50, 50).r, 105, 3);             // dimmed outside
    // 60 pixels off the centre is inside the scaled picture, which reaches 80, but outside its
    // opaque part, which reaches 40.
    EXPECT_NEAR(f.at(240 + 60, 400 + 60).r, 105, 3); // transparent corner of the stencil
    EXPECT_EQ(f.at(240 + 30, 400 - 30).sum(), 765);

    // The same nodes are drawn again with the flag turned round, so dimmed and clear areas must
    // swap without building the clip anew.
    clip->setInverted(false);
    f = render(root);
    EXPECT_NEAR(f.at(240, 400).r, 105, 3);
    EXPECT_EQ(f.at(50, 50).sum(), 765);
}

// Speed 0 keeps the particles at the emitter, and equal start and end colours keep them red, so
// one probe point is enough. They are emitted for 0.5 s and live 0.5 s, so the last is gone after
// about 1 s.
const char* kParticles = R"(<plist><dict>
  <key>maxParticles</key><integer>50</integer>
  <key>duration</key><real>0.5</real>
  <key>lifespan</key><real>0.5</real>
  <key>emissionRate</key><real>100</real>
  <key>speed</key><real>0</real>
  <key>startColor</key><string>{1,0,0,1}</string>
  <key>endColor</key><string>{1,0,0,1}</string>
  <key>startSize</key><real>20</real>
  <key>positionType</key><string>grouped</string>
  <key>blendAdditive</key><true/>
  <key>autoRemoveOnFinish</key><true/>
</dict></plist>)";

TEST_F(NodesTest, ParticlesFromAFileEmitDrawAndRemoveThemselves)
{
    writeText("p.plist", kParticles);
    ParticleSystem* ps = ParticleSystem::create("p.plist");
    ASSERT_NE(ps, nullptr);
    ps->setPosition(100, 100);
    root->addChild(ps);
    // Runs 0.2 s at 100 particles a second, about 20 of them, and none is old enough to expire
    // yet.
    for (int i = 0; i < 10; ++i) ps->update(0.02f);
    EXPECT_GT(ps->getParticleCount(), 10u);
    Frame f = render(root);
    EXPECT_GT(f.at(100, 100).r, 200);
    EXPECT_EQ(f.at(200, 200).r, 0);
    // The system removes itself from root when it is done, which gives up root's reference.
    // Without this one the loop condition and the checks after it could use a deleted node.
    ps->retain();
    // Up to 1.2 s more, 1.4 s in all, which leaves room beyond the 1 s that the effect needs; the
    // loop ends as soon as the node has left its parent.
    for (int i = 0; i < 60 && ps->getParent() != nullptr; ++i) ps->update(0.02f);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), nullptr);
    ps->release();
}

TEST_F(NodesTest, BadParticleFilesAreRejected)
{
    // Each text has one defect. The whole file must be refused, with no fallback to a default for
    // the bad entry.
    const char* bad[] = {
        "<plist><dict><key>lifespn</key><real>1</real></dict></plist>",           // typo: unknown key
        "<plist><dict><key>lifespan</key><string>long</string></dict></plist>",   // wrong type
        "<plist><dict><key>lifespan</key><real>0</real></dict></plist>",          // out of range
        "<plist><dict><key>startColor</key><string>{1,0}</string></dict></plist>",
        "<plist><dict><key>positionType</key><string>sideways</string></dict></plist>",
        "<plist><array/></plist>",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        writeText("bad.plist", text);
        EXPECT_EQ(ParticleSystem::create("bad.plist"), nullptr);
    }
    EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
}

TEST_F(NodesTest, MotionStreakFollowsAndFades)
{
    MotionStreak* streak = MotionStreak::create(1.f, 1.f, 10.f, Color3B::yellow(), "");
    ASSERT_NE(streak, nullptr);
    root->addChild(streak);
    // Eleven positions 20 pixels apart, from x = 100 to 300, each recorded as a point. Moving the
    // node is what extends the streak.
    for (int i = 0; i <= 10; ++i) streak->setPosition(100.f + 20.f * static_cast<float>(i), 300.f);
    streak->setPosition(300.5f, 300.f); // under the minimum segment: not recorded
    EXPECT_EQ(streak->getPointCount(), 11u);
    Frame f = render(root);
    EXPECT_GT(f.at(200, 300).r, 100);
    EXPECT_GT(f.at(200, 300).g, 100);
    // 20 pixels above the line, well beyond the streak's stroke.
    EXPECT_EQ(f.at(200, 320).r, 0);
    // Longer than the fade time of 1 s, so all the points expire in one step.
    streak->update(1.1f);
    EXPECT_EQ(streak->getPointCount(), 0u);
}

TEST_F(NodesTest, PrimitivesDrawLinesAndFilledShapes)
{
    DrawNode* d = DrawNode::create();
    d->drawSolidCircle({100, 100}, 30, {0, 1, 0, 1});
    d->drawSegment({200, 50}, {400, 50}, 4, {1, 0, 0, 1});
    d->drawCircle({300, 300}, 50, 0, false, {0, 0, 1, 1});
    const Vec2 tri[3] = {{50, 500}, {150, 500}, {100, 600}};
    // The border has no width and no opacity, so only the fill is seen.
    d->drawPolygon(tri, 3, {1, 1, 1, 1}, 0, {0, 0, 0, 0});
    root->addChild(d);
    Frame f = render(root);
    EXPECT_EQ(f.at(100, 100).g, 255);
    EXPECT_EQ(f.at(300, 50).r, 255);
    // 10 pixels off the segment's axis, outside its thickness of 4.
    EXPECT_EQ(f.at(300, 60).r, 0);
    int rim = 0;
    // The rim crosses y = 300 at x = 350. The line is thin, so the brightest of eight pixels
    // around that place is taken instead of relying on one exact column.
    for (int x = 346; x <= 353; ++x) rim = std::max(rim, f.at(x, 300).b);
    EXPECT_GT(rim, 200); // on the circle's rim
    EXPECT_EQ(f.at(300, 300).b, 0);   // not filled
    EXPECT_EQ(f.at(100, 530).sum(), 765);
    d->clear();
    // After clear() the node is still in the tree but must draw nothing.
    EXPECT_EQ(render(root).at(100, 100).g, 0);
}

} // namespace
