/*
 * Checks a collection view with a flow layout: where items land, which cells exist, and which
 * touches select. One object serves as data source and delegate, supplying counts, sizes and cells
 * and noting the selected rows. Layout changes are followed by reloadData before frames or cells
 * are read. The touch tests put the view in a window, scroll it a little and send simulated
 * fingers through the window, so hit testing and coordinate conversion take part too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

namespace {

// The number made is raised by the factory registered in the fixture, not here, so it counts cells
// created and leaves out cells reused.
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int count = 100;
    int made = 0;
    std::optional<Size> wide;  // the size of item 0, when set
    std::vector<int> selected;

    int collectionView_numberOfItemsInSection(CollectionView*, int) override { return count; }
    std::shared_ptr<CollectionViewCell> collectionView_cellForItemAtIndexPath(CollectionView* v,
                                                                              const IndexPath& p) override {
        return v->dequeueReusableCellWithReuseIdentifier_forIndexPath("item", p);
    }
    std::optional<Size> collectionView_layout_sizeForItemAtIndexPath(CollectionView*, CollectionViewFlowLayout*,
                                                                     const IndexPath& p) override {
        // An empty size makes the layout use its own itemSize. That covers item 0 as well until a
        // test sets wide.
        return p.row == 0 ? wide : std::nullopt;
    }
    void collectionView_didSelectItemAtIndexPath(CollectionView*, const IndexPath& p) override {
        selected.push_back(p.row);
    }
};

class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        layout->itemSize = {70, 70};
        layout->sectionInset = {10, 5, 10, 5};
        view->registerClass([this] { ++items->made; return make<CollectionViewCell>(); }, "item");
        view->setDataSource(items);
        view->setDelegate(items);
    }
    // Must stay above the view: members are initialised in declaration order, and the view is
    // built from this layout.
    std::shared_ptr<CollectionViewFlowLayout> layout = std::make_shared<CollectionViewFlowLayout>();
    std::shared_ptr<CollectionView> view = make<CollectionView>(Rect(0, 0, 320, 400), layout);
    std::shared_ptr<Items> items = std::make_shared<Items>();
};

TEST_F(CollectionViewTest, FlowLayoutWrapsLinesInsideTheInsets) {
    view->reloadData();
    // 310 points inside the insets hold four 70-point items with 10-point gaps.
    EXPECT_EQ(layout->frameForItem({0, 3}), Rect(245, 10, 70, 70));
    // The fifth item opens the second line, at 10 + 70 + 10 = 90.
    EXPECT_EQ(layout->frameForItem({0, 4}), Rect(5, 90, 70, 70));
    // A hundred items, four to a line, make 25 lines with 24 gaps between them: 10 + 1750 + 240 +
    // 10 = 2010.
    EXPECT_DOUBLE_EQ(view->contentSize().height, 10 + 25 * 70 + 24 * 10 + 10);
    // Lines start at 10, 90, 170, 250 and 330. The sixth would start at 410, below the 400-point
    // view, so it gets no cells.
    EXPECT_EQ(items->made, 20) << "five visible lines of four";
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 4})->frame(), Rect(5, 90, 70, 70));
    // Four items now need 4 * 71 + 3 * 10 = 314 points and only 310 are free. With three to a
    // line, item 20 falls in the seventh line at 490 and has no cell.
    layout->itemSize = {71, 70};
    view->reloadData();
    EXPECT_EQ(layout->frameForItem({0, 3}), Rect(5, 90, 71, 70)) << "a point too wide: three a line";
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 20}), nullptr);
}

TEST_F(CollectionViewTest, PerItemSizesAndHorizontalFlow) {
    items->wide = Size{300, 40};
    // Lines now run downwards, filling the 380 points between the top and bottom insets before
    // moving right.
    layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
    view->reloadData();
    EXPECT_EQ(layout->frameForItem({0, 0}), Rect(5, 10, 300, 40));
    EXPECT_EQ(layout->frameForItem({0, 1}), Rect(5, 60, 70, 70));
    // Item 4 ends at 370. Another item would end at 450, past the limit of 390, so item 5 opens a
    // new line at 5 + 300 + 10 = 315.
    EXPECT_EQ(layout->frameForItem({0, 4}), Rect(5, 300, 70, 70));
    EXPECT_EQ(layout->frameForItem({0, 5}), Rect(315, 10, 70, 70)) << "the next line starts after the widest item";
    EXPECT_GT(view->contentSize().width, 320);
}

TEST_F(CollectionViewTest, ScrollingReusesAndTapsSelect) {
    view->reloadData();
    view->setContentOffset({0, 800});
    // Twenty cells were made for the first screen. The bound of 24 leaves room for one extra line
    // while scrolling, but not for a fresh set of cells.
    EXPECT_LE(items->made, 24);
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 0}), nullptr);
    view->scrollToItemAtIndexPath({0, 99}, CollectionViewScrollPosition::Bottom, false);
    // Bottom lines up the item's lower edge with the view's: item 99 ends at 2000, so the offset
    // is 1600. The bottom inset stays out of sight.
    EXPECT_DOUBLE_EQ(view->contentOffset().y, layout->frameForItem({0, 99}).maxY() - 400);
    EXPECT_TRUE(view->tapItem({0, 99}));
    EXPECT_FALSE(view->tapItem({0, 0})) << "not visible";
    EXPECT_EQ(items->selected, (std::vector<int>{99}));
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 99})->isSelected());
}

// A finger on an item: taps select it, drags do not.
class CollectionViewTouchTest : public CollectionViewTest {
protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        window->addSubview(view);
        view->reloadData();
        // The offset makes content and window coordinates differ by 40, so a tap that ignored
        // scrolling would land in the wrong place.
        view->setContentOffset({0, 40});
    }
    // The centre of an item, in the window.
    Point centreOf(int item) const {
        // The layout answers in content coordinates. Converting to nullptr gives window
        // coordinates with the scroll offset taken off: item 6 is centred at (200, 125), which
        // becomes (200, 85).
        Rect r = layout->frameForItem({0, item});
        return view->convertPointTo({r.midX(), r.midY()}, nullptr);
    }
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 320, 480));
};

TEST_F(CollectionViewTouchTest, ATapOnAnItemSelectsItAndATapBetweenItemsSelectsNone) {
    auto cell = view->cellForItemAtIndexPath({0, 6});
    ASSERT_NE(cell, nullptr);
    // The finger lands on the content view inside the cell, and the touch must still count as a
    // tap on the item.
    EXPECT_EQ(tap(*cell), cell->contentView().get());
    EXPECT_EQ(items->selected, (std::vector<int>{6}));
    EXPECT_TRUE(cell->isSelected());
    Rect fifth = layout->frameForItem({0, 5});
    // Item 5 ends at 155 and item 6 starts at 165, so this point at 160 is in the middle of the
    // gap.
    tapAt(*window, view->convertPointTo({fifth.maxX() + 5, fifth.midY()}, nullptr));
    EXPECT_EQ(items->selected, (std::vector<int>{6})) << "the gap before item 6";
    tapAt(*window, centreOf(9));
    EXPECT_EQ(items->selected, (std::vector<int>{6, 9}));
    // The delegate's list keeps growing, but the view holds a single selection: choosing 9
    // deselects 6.
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 9}}));
    EXPECT_FALSE(cell->isSelected());
}

TEST_F(CollectionViewTouchTest, ADidSelectThatReloadsTheViewSurvivesTheNextTap) {
    // As the segment bars do: reload inside did-select, then read the index path again.
    class Reloading : public Items {
    public:
        void collectionView_didSelectItemAtIndexPath(CollectionView* v, const IndexPath& p) override {
            // The index path arrives by reference and is read after the reload, so the view must
            // keep it valid while it rebuilds its cells.
            v->reloadData();
            selected.push_back(p.row);
        }
    };
    auto reloading = std::make_shared<Reloading>();
    view->setDataSource(reloading);
    view->setDelegate(reloading);
    view->reloadData();
    tapAt(*window, centreOf(5));
    tapAt(*window, centreOf(10));
    EXPECT_EQ(reloading->selected, (std::vector<int>{5, 10}));
}

TEST_F(CollectionViewTouchTest, ADragThatStartsOnAnItemSelectsNothing) {
    struct Case {
        const char* name;
        std::function<void(TouchSimulator&, Point start)> drag;
    };
    const Case cases[] = {
        {"off the item",
         [](TouchSimulator& finger, Point start) {
             // Ten steps of 10 points take the finger 100 points down, well past the item's edge
             // 35 points from its centre.
             for (int step = 1; step <= 10; ++step) finger.move({start.x, start.y + 10 * step});
         }},
        {"off the item and back",
         [](TouchSimulator& finger, Point start) {
             // Fifty points is also beyond that edge. Coming back before the finger lifts must not
             // bring the tap back.
             finger.move({start.x + 50, start.y});
             finger.move(start);
         }},
        {"the content under a still finger",
         [this](TouchSimulator&, Point) {
             // The finger itself does not move here. The content slides 80 points beneath it, one
             // whole line, and that alone must cancel the tap.
             ScrollDrag content(view);
             content.move(0, -80);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items->selected.clear();
        view->reloadData();
        // Restores the offset the last case may have moved. This has to come before centreOf,
        // which depends on it.
        view->setContentOffset({0, 40});
        TouchSimulator finger(*window);
        Point start = centreOf(6);
        finger.down(start);
        c.drag(finger, start);
        finger.up();
        EXPECT_TRUE(items->selected.empty());
        EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    }
}

}  // namespace
