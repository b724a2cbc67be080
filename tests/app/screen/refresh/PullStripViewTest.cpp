/*
 * Drags a table as a finger would and checks the strips that refresh it from the top and load more
 * at the bottom. A strip goes from normal to pulling once the drag passes 54 points; letting go
 * starts the refresh, calls the controller's hook and widens the table's inset so that the strip
 * stays in view. Ending the refresh takes the inset back. The fixtures switch on one strip each,
 * and settle() has to follow a release before results are read.
 */
#include <gtest/gtest.h>

#include "app/screen/widget/CMActivityIndicatorView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/screen/ListTestSupport.h"

namespace {

using pf::ui::ScrollDrag;

class PullStripHeaderTest : public list_test::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        table->setAutoRefreshHeader_footer(true, false);
        load(20);
        header = table->header();
    }
    double offsetY() const { return table->contentOffset().y; }
    std::shared_ptr<PullStripHeaderView> header;
};

TEST_F(PullStripHeaderTest, StartsNormalAboveTheContent) {
    // The strip is placed at minus its own height, so it touches the first row from above and is
    // out of sight at rest.
    EXPECT_EQ(header->frame(), pf::ui::Rect(0, -54, 320, 54));
    EXPECT_EQ(header->state(), PullStripStateNormal);
    EXPECT_EQ(header->statusLabel->text(), "下拉可以刷新");
    EXPECT_TRUE(header->activityView->hidden());
}

TEST_F(PullStripHeaderTest, PullingPast54PointsAndLettingGoRefreshes) {
    {
        // The drag lasts as long as this block; leaving it lets go of the table. That is why the
        // hook count is still 0 inside and the refresh is checked after it.
        ScrollDrag finger(table);
        finger.move(0, 54);
        EXPECT_EQ(header->state(), PullStripStateNormal);
        EXPECT_FALSE(header->statusLabel->hidden());
        // Moves add up: 54, 55, 54 and finally 75 points. Exactly 54 is still normal, so the strip
        // needs more than its own height, and going back below the limit undoes the pulling state
        // before release.
        finger.move(0, 1);
        EXPECT_EQ(header->state(), PullStripStatePulling);
        EXPECT_EQ(header->statusLabel->text(), "释放即可刷新...");
        finger.move(0, -1);
        EXPECT_EQ(header->state(), PullStripStateNormal);
        EXPECT_EQ(header->statusLabel->text(), "下拉可以刷新");
        finger.move(0, 21);
        EXPECT_EQ(header->state(), PullStripStatePulling);
        EXPECT_EQ(source->headerCalls, 0);
    }
    settle();
    EXPECT_EQ(header->state(), PullStripStateRefreshing);
    EXPECT_EQ(header->statusLabel->text(), "加载中...");
    EXPECT_TRUE(header->activityView->isAnimating());
    EXPECT_TRUE(header->closedIndicator->hidden());
    EXPECT_EQ(source->headerCalls, 1);
    // The inset grows by the strip's height and the offset moves to match, so the strip rests
    // visibly at the upper edge while loading.
    EXPECT_EQ(table->contentInset().top, 54);
    EXPECT_EQ(offsetY(), -54);
    EXPECT_EQ(table->curheadRefreshView(), header);
}

TEST_F(PullStripHeaderTest, APullWithin54PointsSpringsBackWithoutRefreshing) {
    pf::ui::drag(table, 0, 54);
    settle();
    EXPECT_EQ(header->state(), PullStripStateNormal);
    EXPECT_EQ(source->headerCalls, 0);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(offsetY(), 0);
}

// Progress is the pulled distance over the strip's height: 27 / 54 = 0.5, then 54 / 54 = 1.
// Holding the old ring keeps it alive, so the new one can't share its address and the check for a
// missing superview has an object to ask.
TEST_F(PullStripHeaderTest, TheRingFillsWithThePullAndIsMadeAnewEachTime) {
    ScrollDrag finger(table);
    finger.move(0, 27);
    auto ring = header->closedIndicator;
    EXPECT_DOUBLE_EQ(ring->progress(), 0.5);
    EXPECT_DOUBLE_EQ(header->dropDownHeight, 54);
    finger.move(0, 27);
    EXPECT_NE(header->closedIndicator, ring);
    EXPECT_DOUBLE_EQ(header->closedIndicator->progress(), 1);
    EXPECT_EQ(ring->superview(), nullptr);
}

TEST_F(PullStripHeaderTest, WhileRefreshingFurtherDragsChangeNothing) {
    pf::ui::drag(table, 0, 80);
    settle();
    ASSERT_EQ(header->state(), PullStripStateRefreshing);
    // A second pull during the refresh must neither call the hook again nor add another 54 points
    // to the inset.
    pf::ui::drag(table, 0, 120);
    settle();
    EXPECT_EQ(header->state(), PullStripStateRefreshing);
    EXPECT_EQ(source->headerCalls, 1);
    EXPECT_EQ(table->contentInset().top, 54);
}

TEST_F(PullStripHeaderTest, EndingTheRefreshRestoresTheInsetItHadBefore) {
    // The header is replaced so that the new one meets the table with its inset of 10 already set.
    // Offset -10 is the rest position that belongs to this inset.
    header->removeFromSuperview();
    table->setContentInset({10, 0, 0, 0});
    table->setContentOffset({0, -10});
    header = PullStripHeaderView::header();
    header->setScrollView(table);
    table->layoutIfNeeded();

    pf::ui::drag(table, 0, 54);  // pulled to exactly the start (10) plus 54: not yet pulling
    settle();
    EXPECT_EQ(header->state(), PullStripStateNormal);
    pf::ui::drag(table, 0, 70);
    settle();
    ASSERT_EQ(header->state(), PullStripStateRefreshing);
    // The strip's 54 points are added to the existing 10, which gives 64. Ending the refresh has
    // to return to 10 and not to 0, or the content would slide under whatever the inset keeps
    // free.
    EXPECT_EQ(table->contentInset().top, 64);
    EXPECT_EQ(offsetY(), -64);

    header->endRefreshing();
    EXPECT_EQ(header->state(), PullStripStateNormal);
    EXPECT_EQ(table->contentInset().top, 10);
    EXPECT_EQ(offsetY(), -10);
    EXPECT_TRUE(header->statusLabel->hidden());
    ASSERT_TRUE(header->lastUpdateTime);
    // The time is also stored under the header's key in the user defaults, so it has to equal the
    // one held in memory.
    EXPECT_EQ(pf::UserDefaults::standard().date(PullStripHeaderView::kLastUpdateKey), header->lastUpdateTime);
}

// Switching the header off hides it but leaves it on the table, so it has to ignore the scrolling
// by itself.
TEST_F(PullStripHeaderTest, AHiddenHeaderIgnoresTheScrollView) {
    table->setAutoRefreshHeader_footer(false, false);
    pf::ui::drag(table, 0, 80);
    settle();
    EXPECT_EQ(header->state(), PullStripStateNormal);
    EXPECT_EQ(source->headerCalls, 0);
}

// A refresh asked for before the strip has been laid out is held in a waiting state, and the first
// layout turns it into a real one.
TEST_F(PullStripHeaderTest, RefreshAskedOffScreenStartsAtTheFirstLayout) {
    auto fresh = PullStripHeaderView::header();
    fresh->setScrollView(table);
    fresh->beginRefreshing();
    EXPECT_EQ(fresh->state(), PullStripStateWillRefreshing);
    fresh->layoutIfNeeded();
    EXPECT_EQ(fresh->state(), PullStripStateRefreshing);
}

class PullStripFooterTest : public list_test::ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        // The footer is made while the list is still empty, so the tests also show that it moves
        // when rows arrive.
        table->setAutoRefreshHeader_footer(false, true);
        footer = table->footer();
    }
    double offsetY() const { return table->contentOffset().y; }
    std::shared_ptr<PullStripFooterView> footer;
};

TEST_F(PullStripFooterTest, OnATallListItSitsUnderTheRowsAndRefreshesPast54Points) {
    load(20);  // 880 points of rows
    EXPECT_EQ(footer->frame().y(), 880);
    // 880 points of rows minus the table's 480 give 400, the end of the list. The pull is measured
    // from there, and again 54 points aren't enough while 55 are.
    table->setContentOffset({0, 400});
    {
        ScrollDrag finger(table);
        finger.move(0, -54);
        EXPECT_EQ(footer->state(), PullStripStateNormal);
        finger.move(0, -1);
        EXPECT_EQ(footer->state(), PullStripStatePulling);
        // Unlike the header, the footer keeps its text and indicator hidden while being pulled and
        // shows them once it refreshes.
        EXPECT_TRUE(footer->statusLabel->hidden());
        EXPECT_TRUE(footer->activityView->hidden());
    }
    settle();
    EXPECT_EQ(footer->state(), PullStripStateRefreshing);
    EXPECT_FALSE(footer->statusLabel->hidden());
    EXPECT_EQ(footer->statusLabel->text(), "加载中...");
    EXPECT_TRUE(footer->activityView->isAnimating());
    EXPECT_EQ(table->contentInset().bottom, 54);
    EXPECT_EQ(source->footerCalls, 1);

    // The next page arrives: the footer moves under the new rows and the content comes back.
    load(30);
    EXPECT_EQ(footer->frame().y(), 1320);
    // Read after the new rows are in, so that the difference below measures just the shift made by
    // finishing, 62 points.
    double before = offsetY();
    table->finishReloadingData();
    EXPECT_EQ(footer->state(), PullStripStateNormal);
    EXPECT_EQ(table->contentInset().bottom, 0);
    EXPECT_EQ(offsetY(), before - 62);
}

// When the rows don't fill the table, the strip sits at the table's lower edge. The inset then has
// to bridge the empty space as well: 480 - 132 = 348, plus the strip's 54, makes 402. With 54
// alone the strip would stay out of sight.
TEST_F(PullStripFooterTest, OnAShortListItSitsAtTheBottomAndTheInsetShowsIt) {
    load(3);  // 132 points of rows in a 480-point table
    EXPECT_EQ(footer->frame().y(), 480);
    pf::ui::drag(table, 0, -60);
    settle();
    ASSERT_EQ(footer->state(), PullStripStateRefreshing);
    EXPECT_EQ(table->contentInset().bottom, 54 + (480 - 132));
    table->finishReloadingData();
    EXPECT_EQ(table->contentInset().bottom, 0);
}

TEST_F(PullStripFooterTest, APullWithin54PointsDoesNotLoad) {
    load(20);
    table->setContentOffset({0, 400});
    // The drag starts at the end of the list, so its 50 points count in full and still fall short
    // of the limit.
    pf::ui::drag(table, 0, -50);
    settle();
    EXPECT_EQ(footer->state(), PullStripStateNormal);
    EXPECT_EQ(source->footerCalls, 0);
}

}  // namespace
