// Scroll view and table view: tap versus drag, limits, bounce, clipping of
// touches, and table cells built from the top and reused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/scene/SceneTestSupport.h"

using namespace engine;

namespace {

class ScrollFixture : public scenetest::SceneFixture {
protected:
    TouchDispatcher& touches() { return *director()->getTouchDispatcher(); }
    void tap(const Vec2& p)
    {
        touches().touchBegan(0, p);
        touches().touchEnded(0, p);
    }
    // A straight drag in steps of at most 5 units.
    void drag(const Vec2& from, const Vec2& to)
    {
        touches().touchBegan(0, from);
        const Vec2 d = to - from;
        const int steps = static_cast<int>(std::max(std::fabs(d.x), std::fabs(d.y)) / 5.f) + 1;
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            touches().touchMoved(0, {from.x + d.x * t, from.y + d.y * t});
        }
        touches().touchEnded(0, to);
    }
};

// The stage-selection shape: a 480 x 800 view over 480 x 1600 of content with
// a menu of buttons in it.
class ScrollViewTest : public ScrollFixture {
protected:
    void SetUp() override
    {
        ScrollFixture::SetUp();
        Scene* scene = runScene();
        view = ScrollView::create({480.f, 800.f});
        view->setContentSize({480.f, 1600.f});
        scene->addChild(view);
        Menu* menu = Menu::create();
        menu->setContentSize({480.f, 1600.f});
        view->getContainer()->addChild(menu);
        button = MenuItem::create([this](Ref*) { log.push_back("stage"); });
        button->setContentSize({100.f, 100.f});
        button->setPosition(240.f, 200.f);
        menu->addChild(button);
        high = MenuItem::create([this](Ref*) { log.push_back("high"); });
        high->setContentSize({100.f, 100.f});
        high->setPosition(240.f, 1400.f);   // above the view until scrolled
        menu->addChild(high);
    }
    ScrollView* view = nullptr;
    MenuItem* button = nullptr;
    MenuItem* high = nullptr;
};

} // namespace

TEST_F(ScrollViewTest, ATapThatStaysWithinTheThresholdPressesTheButton)
{
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));   // bottom of the content first
    touches().touchBegan(0, {240.f, 200.f});
    touches().touchMoved(0, {240.f + ScrollView::kTapThreshold * 0.6f, 200.f + ScrollView::kTapThreshold * 0.6f});
    touches().touchEnded(0, {246.f, 206.f});
    EXPECT_EQ(log, std::vector<std::string>{"stage"});
    EXPECT_EQ(view->getContentOffset(), Vec2(0.f, 0.f));
}

TEST_F(ScrollViewTest, ADragFromAButtonScrollsAndPressesNothing)
{
    view->setBounceable(false);
    // The content follows the finger, so the button stays under it: only the
    // drag rule keeps it from being pressed.
    drag({240.f, 200.f}, {240.f, 150.f});
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -50.f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->isSelected());
    drag({240.f, 300.f}, {240.f, 700.f});   // finger up: stopped at the bottom limit
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);
    drag({240.f, 600.f}, {240.f, 300.f});   // finger down: the top of the content comes in
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -300.f);
    tap({240.f, 1400.f - 300.f - 400.f});   // not where the high button is (1100, above the view)
    drag({240.f, 700.f}, {240.f, 100.f});
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -800.f);   // stopped at the top limit
    tap({240.f, 1400.f - 800.f});
    EXPECT_EQ(log, std::vector<std::string>{"high"});
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheViewCannotBePressed)
{
    view->setViewSize({480.f, 400.f});
    view->setPosition(0.f, 100.f);
    // The button at content y 200 sits at screen y 300: inside the view.
    tap({240.f, 300.f});
    view->setContentOffset({0.f, -250.f});   // now at screen y 50: below the view, still drawn there otherwise
    tap({240.f, 50.f});
    EXPECT_EQ(log, std::vector<std::string>{"stage"});
}

TEST_F(ScrollViewTest, OffsetsAreClampedToTheContent)
{
    view->setContentOffset({0.f, -5000.f});
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -800.f);
    view->setContentOffset({0.f, 40.f});
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);
    EXPECT_EQ(view->getMinContainerOffset(), Vec2(0.f, -800.f));
    EXPECT_EQ(view->getViewSize(), Size(480.f, 800.f));
    EXPECT_EQ(view->getContainerSize(), Size(480.f, 1600.f));
    view->setContentSize({480.f, 500.f});   // shorter than the view: nothing to scroll
    EXPECT_EQ(view->getMinContainerOffset(), Vec2(0.f, 0.f));
}

TEST_F(ScrollViewTest, BounceLetsTheContentOvershootThenSpringsBack)
{
    ASSERT_TRUE(view->isBounceable());
    touches().touchBegan(0, {240.f, 300.f});
    for (int y = 305; y <= 505; y += 5) touches().touchMoved(0, {240.f, static_cast<float>(y)});
    // Dragged up past the bottom limit, at half speed.
    const float overshoot = view->getContentOffset().y;
    EXPECT_GT(overshoot, 50.f);
    EXPECT_LT(overshoot, 200.f);
    touches().touchEnded(0, {240.f, 505.f});
    EXPECT_TRUE(view->isScrolling());
    frames(120);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0.f);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ClipsItsContentToTheView)
{
    // The stencil is written with the view's rectangle before the content draws.
    class Recorder : public NullRenderer {
    public:
        void beginStencilWrite(float t) override { events.push_back("write"); NullRenderer::beginStencilWrite(t); }
        void beginStencilTest(bool i) override { events.push_back("test"); NullRenderer::beginStencilTest(i); }
        void endStencil() override { events.push_back("end"); NullRenderer::endStencil(); }
        void drawQuads(const Texture2D* t, const BlendFunc& b, const Quad* q, std::size_t n) override
        {
            if (!events.empty() && events.back() == "write") stencil = q[0];
            NullRenderer::drawQuads(t, b, q, n);
        }
        std::vector<std::string> events;
        Quad stencil;
    } renderer;
    view->setViewSize({300.f, 200.f});
    view->setPosition(50.f, 60.f);
    director()->setRenderer(&renderer);
    frames(1);
    director()->setRenderer(nullptr);
    EXPECT_EQ(renderer.events, (std::vector<std::string>{"write", "test", "end"}));
    EXPECT_FLOAT_EQ(renderer.stencil.bl.x, 50.f);
    EXPECT_FLOAT_EQ(renderer.stencil.bl.y, 60.f);
    EXPECT_FLOAT_EQ(renderer.stencil.tr.x, 350.f);
    EXPECT_FLOAT_EQ(renderer.stencil.tr.y, 260.f);
}

// ---- table view ----

namespace {

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return {460.f, 100.f}; }
    std::size_t numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, std::size_t idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = TableViewCell::create();
            Node* title = Node::create();
            cell->addChild(title, 0, 2);
            ++built;
        }
        cell->setTag(static_cast<int>(idx) + 1000);   // the row's id, as a screen does
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getTag()); }

    std::size_t count = 20;
    int built = 0;
    std::vector<std::size_t> asked;
    std::vector<int> touched;
};

class TableViewTest : public ScrollFixture {
protected:
    void SetUp() override
    {
        ScrollFixture::SetUp();
        Scene* scene = runScene();
        table = TableView::create(&rows, {480.f, 620.f});
        table->setDelegate(&rows);
        table->setPosition(10.f, 108.f);
        scene->addChild(table);
        table->reloadData();
    }
    Rows rows;
    TableView* table = nullptr;
};

} // namespace

TEST_F(TableViewTest, FillsFromTheTopAndBuildsOnlyTheVisibleRows)
{
    // 620 high, 100 a row: rows 0-6 are (partly) visible.
    EXPECT_EQ(table->getVisibleCellCount(), 7u);
    EXPECT_EQ(rows.built, 7);
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // Row 0's top edge is the view's top edge.
    const Vec2 top = first->convertToWorldSpace({0.f, 100.f});
    EXPECT_FLOAT_EQ(top.y, 108.f + 620.f);
    EXPECT_EQ(first->getChildByTag(2) != nullptr, true);
    EXPECT_EQ(table->cellAtIndex(7), nullptr);
}

TEST_F(TableViewTest, ScrollingReusesCellsInsteadOfBuildingNewOnes)
{
    for (int i = 0; i < 4; ++i) drag({240.f, 200.f}, {240.f, 600.f});   // finger up: later rows come in
    frames(300);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0.f);   // at the bottom limit: the last rows on show
    EXPECT_NE(table->cellAtIndex(19), nullptr);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_LE(rows.built, 8);   // a row partly in at each edge at most
    EXPECT_GE(rows.asked.size(), 20u);
    // Every row on show has its own cell at its own place.
    for (std::size_t i = 13; i < 20; ++i) {
        TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->getIdx(), i);
        EXPECT_FLOAT_EQ(cell->getPositionY(), 2000.f - 100.f * static_cast<float>(i + 1));
    }
}

TEST_F(TableViewTest, ATapTouchesTheRowUnderTheFingerAndADragDoesNot)
{
    tap({100.f, 108.f + 620.f - 50.f});    // row 0
    tap({100.f, 108.f + 620.f - 250.f});   // row 2
    drag({100.f, 400.f}, {100.f, 430.f});  // a short drag is still a drag
    tap({100.f, 50.f});                    // below the table
    EXPECT_EQ(rows.touched, (std::vector<int>{1000, 1002}));
}

TEST_F(TableViewTest, ReloadAsksTheDataSourceAgain)
{
    rows.count = 3;
    table->reloadData();
    EXPECT_EQ(table->getCellCount(), 3u);
    EXPECT_EQ(table->getVisibleCellCount(), 3u);
    EXPECT_EQ(rows.built, 7);   // the three rows reuse old cells
    // Fewer rows than the view is high: they still start at the top.
    EXPECT_FLOAT_EQ(table->cellAtIndex(0)->convertToWorldSpace({0.f, 100.f}).y, 728.f);
    tap({100.f, 728.f - 150.f});
    EXPECT_EQ(rows.touched, std::vector<int>{1001});
    rows.count = 0;
    table->reloadData();
    EXPECT_EQ(table->getVisibleCellCount(), 0u);
    tap({100.f, 700.f});
    EXPECT_EQ(rows.touched.size(), 1u);
}
