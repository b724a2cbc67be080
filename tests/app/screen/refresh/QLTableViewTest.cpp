/*
 * Checks a table with an overlay for empty lists, refresh strips at both ends, an alternative foot
 * that loads on reaching the end, and ready-made static cells. A drag moves a strip, the strip
 * starts a load, and the table passes it on to the controller's hook; finishReloadingData closes
 * the load and makes way for the next. The kind of foot has to be chosen before the footer is
 * switched on. The last test covers the turning indicator by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen/refresh/NoMoreFooterView.h"
#include "app/screen/refresh/QLTableViewActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/screen/ListTestSupport.h"

namespace {

using list_test::ListFixture;

// Counts the direct subviews whose real class is T or derived from it; deeper levels aren't
// searched. It shows that switching a strip on twice adds no second one.
template <class T>
long countOf(const pf::ui::View& view) {
    return std::count_if(view.subviews().begin(), view.subviews().end(),
                         [](const auto& v) { return dynamic_cast<T*>(v.get()) != nullptr; });
}

class QLTableViewTest : public ListFixture {};

TEST_F(QLTableViewTest, ShowingTheOverlayOfANewTableBuildsTheDefaultOne) {
    // No overlay has been set up, so showing it has to build one with the default text and
    // colours.
    table->emptyViewShow(true);
    auto overlay = table->emptyView();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->hidden());
    EXPECT_EQ(overlay->superview(), table.get());
    EXPECT_EQ(overlay->frame(), pf::ui::Rect(0, 0, 320, 480));
    EXPECT_EQ(overlay->backgroundColor().rgbHex(), 0xFFFFFFu);
    EXPECT_EQ(table->emptyTitleLabel->text(), "暂无消息");
    EXPECT_EQ(table->emptyTitleLabel->textColor.rgbHex(), 0x777777u);
    EXPECT_EQ(table->emptySubTitleLabel->text(), "");
    table->emptyViewShow(false);
    EXPECT_TRUE(overlay->hidden());
    // Hiding keeps the same overlay on hand, so showing it again needs no new one.
    EXPECT_EQ(table->emptyView(), overlay);
}

TEST_F(QLTableViewTest, AnOwnOverlayStartsHiddenAndASecondOneReplacesIt) {
    table->emptyViewInit_text_subText_backColor("missing_image", "暂无课程", "稍后再来", pf::ui::Color::hex(0xEEEEEE));
    auto first = table->emptyView();
    EXPECT_TRUE(first->hidden());
    EXPECT_EQ(first->backgroundColor().rgbHex(), 0xEEEEEEu);
    EXPECT_EQ(table->emptyTitleLabel->text(), "暂无课程");
    EXPECT_EQ(table->emptySubTitleLabel->text(), "稍后再来");
    // Without an image the panel is 49 points high, centred; the texts follow the image's bottom.
    EXPECT_EQ(table->emptyContentView->frame(), pf::ui::Rect(0, 240, 320, 49));
    EXPECT_EQ(table->emptyTitleLabel->frame(), pf::ui::Rect(0, 15, 320, 15));
    // The title's frame is 15 points high, and a larger font would be cut off.
    EXPECT_LE(table->emptyTitleLabel->font().pointSize(), 15) << "the title's letters fit its frame";
    EXPECT_EQ(table->emptySubTitleLabel->frame(), pf::ui::Rect(0, 40, 320, 14));

    // Image and colour may be left out. The new overlay also replaces the label members, so
    // emptyTitleLabel has to be read again afterwards; the first overlay is still held here, which
    // makes the comparison of the two pointers meaningful.
    table->emptyViewInit_text_backColor(std::nullopt, "第二个", std::nullopt);
    EXPECT_NE(table->emptyView(), first);
    table->emptyViewShow(true);
    EXPECT_FALSE(table->emptyView()->hidden());
    EXPECT_EQ(table->emptyTitleLabel->text(), "第二个");
}

TEST_F(QLTableViewTest, RefreshViewsAreCreatedOnceOnFirstDemand) {
    // Switching off something that was never on must not create it.
    table->setAutoRefreshHeader_footer(false, false);
    EXPECT_FALSE(table->header());
    EXPECT_FALSE(table->footer());
    table->setAutoRefreshHeader_footer(true, true);
    table->setAutoRefreshHeader_footer(true, true);
    EXPECT_EQ(countOf<PullStripHeaderView>(*table), 1);
    EXPECT_EQ(countOf<PullStripFooterView>(*table), 1);
    // Turning the footer off hides it instead of removing it, so the table keeps returning the
    // same object.
    table->setAutoRefreshHeader_footer(true, false);
    EXPECT_FALSE(table->header()->hidden());
    EXPECT_TRUE(table->footer()->hidden());
}

// One kind of controller: the hooks it implements, and how many calls each hook should have
// received after one pull at the top and one at the bottom.
struct HookCase {
    const char* name;
    bool implementsHeader, implementsFooter;
    int headerCalls, footerCalls;
};

class QLTableViewHookTest : public ListFixture, public ::testing::WithParamInterface<HookCase> {};

TEST_P(QLTableViewHookTest, HooksGoOnlyToAControllerThatImplementsThem) {
    const auto& c = GetParam();
    // Set before the strips are switched on, so that the table meets the controller in its final
    // form.
    source->implementsHeader = c.implementsHeader;
    source->implementsFooter = c.implementsFooter;
    table->setAutoRefreshHeader_footer(true, true);
    load(20);
    pf::ui::drag(table, 0, 80);
    settle();
    // Ends the header's refresh and takes back its inset, so the pull at the bottom starts from an
    // ordinary table. Offset 400 is the end of the list: 880 - 480.
    table->finishReloadingData();
    table->setContentOffset({0, 400});
    pf::ui::drag(table, 0, -80);
    settle();
    // The views refresh either way; only the hooks depend on the controller.
    EXPECT_EQ(table->footer()->state(), PullStripStateRefreshing);
    EXPECT_EQ(source->headerCalls, c.headerCalls);
    EXPECT_EQ(source->footerCalls, c.footerCalls);
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores, and they must differ from one another.
INSTANTIATE_TEST_SUITE_P(Controllers, QLTableViewHookTest,
                         ::testing::Values(HookCase{"Both", true, true, 1, 1}, HookCase{"HeaderOnly", true, false, 1, 0},
                                           HookCase{"Neither", false, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QLTableViewTest, WithoutAControllerNoHookIsSent) {
    // An empty reference takes the controller away. The strip still refreshes by itself, and the
    // former controller must hear nothing of it.
    table->setDelegate_RefreshCtrl({});
    table->setAutoRefreshHeader_footer(true, false);
    load(20);
    pf::ui::drag(table, 0, 80);
    settle();
    EXPECT_EQ(table->header()->state(), PullStripStateRefreshing);
    EXPECT_EQ(source->headerCalls, 0);
}

TEST_F(QLTableViewTest, FinishingEndsTheFooterAndTheHeaderThatLastRefreshed) {
    table->setAutoRefreshHeader_footer(true, true);
    load(20);
    // Finishing without a running load has to be harmless: no header has refreshed yet, so there
    // is none to end.
    table->finishReloadingData();
    EXPECT_FALSE(table->curheadRefreshView());
    EXPECT_EQ(table->footer()->state(), PullStripStateNormal);

    pf::ui::drag(table, 0, 80);
    settle();
    table->finishReloadingData();
    EXPECT_EQ(table->header()->state(), PullStripStateNormal);
    EXPECT_EQ(table->contentOffset().y, 0);
    // A later load started by the header from code is ended by the same call.
    table->header()->beginRefreshing();
    // Compared with normal only, because a refresh started from code may first wait for the next
    // layout.
    EXPECT_NE(table->header()->state(), PullStripStateNormal);
    table->finishReloadingData();
    EXPECT_EQ(table->header()->state(), PullStripStateNormal);
}

class QLTableViewNoMoreTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        // Has to come before the footer is switched on. The table then makes its text foot in
        // place of the pull strip, and footer() stays empty.
        table->setIsNoMore(true);
        table->setAutoRefreshHeader_footer(false, true);
    }
    void scrollToEnd() {
        // The table is 480 points high, so this offset brings the end of the content to its lower
        // edge.
        table->setContentOffset({0, table->contentSize().height - 480});
    }
};

// Three rows take 132 of the 480 points. Scrolling such a list must not count as reaching its end,
// and the foot, though already made, isn't installed in the table.
TEST_F(QLTableViewNoMoreTest, AShortListNeverAsksForMore) {
    load(3);
    ASSERT_TRUE(table->noMoreFooter());
    EXPECT_FALSE(table->footer());
    table->setContentOffset({0, 20});
    EXPECT_EQ(source->footerCalls, 0);
    EXPECT_NE(table->tableFooterView(), table->noMoreFooter());
}

TEST_F(QLTableViewNoMoreTest, TheBottomOfATallListAsksOnceUntilFinishedAndStopsWhenComplete) {
    load(20);
    scrollToEnd();
    auto footer = table->noMoreFooter();
    EXPECT_EQ(table->tableFooterView(), footer);
    EXPECT_EQ(footer->text(), "正在加载");
    EXPECT_EQ(source->footerCalls, 1);
    // Going away from the end and back must not ask again while the first load is still open.
    table->setContentOffset({0, 300});
    scrollToEnd();
    EXPECT_EQ(source->footerCalls, 1);

    // Closing the load is what allows the next request; without it the count would stay at 1.
    table->finishReloadingData();
    load(30);
    // The controller reports the list as complete before the table reaches the end. The count
    // still rises to 2 and the foot changes its text; after this load is closed, a further arrival
    // at the end asks for nothing.
    source->finished = true;
    scrollToEnd();
    EXPECT_EQ(source->footerCalls, 2);
    EXPECT_EQ(footer->text(), "没有更多了");
    table->finishReloadingData();
    table->setContentOffset({0, 300});
    scrollToEnd();
    EXPECT_EQ(source->footerCalls, 2);
}

// Without a position the cells share the identifier "Cell". With one, its two numbers go in front,
// so 2 and 7 give "27Cell" and the cell is kept apart from the shared one. A null background
// leaves the selected background unset.
TEST(QLTableViewStaticCellTest, StaticCellsAreSharedOrKeptPerPosition) {
    auto table = pf::ui::make<QLTableView>(pf::ui::Rect(0, 0, 320, 480));
    auto back = pf::ui::make<pf::ui::View>();
    auto cell = QLTableView::GetStaticCell_ParentTableView(table.get(), back);
    EXPECT_EQ(cell->reuseIdentifier(), "Cell");
    EXPECT_EQ(cell->selectionStyle, pf::ui::TableViewCellSelectionStyle::Gray);
    EXPECT_EQ(cell->backgroundColor().rgbHex(), 0xE1E1E1u);
    EXPECT_EQ(cell->selectedBackgroundView(), back);
    auto placed = QLTableView::GetStaticCell_ParentTableView(table.get(), nullptr, pf::ui::IndexPath{2, 7});
    EXPECT_EQ(placed->reuseIdentifier(), "27Cell");
    EXPECT_FALSE(placed->selectedBackgroundView());
}

}  // namespace

namespace {

TEST(QLTableViewActivityIndicatorTest, TurnsForeverWhileAnimatingAndHidesWhenStopped) {
    // The image sets the size: at 12 by 18 points, both the indicator and the view that turns
    // inside it take these measures.
    auto indicator = QLTableViewActivityIndicatorView::initWithActivityIndicatorStyle(
        pf::ui::Image::solid(pf::ui::Color::black(), {12, 18}));
    EXPECT_EQ(indicator->frame().size, (pf::ui::Size{12, 18}));
    ASSERT_TRUE(indicator->activityView());
    EXPECT_EQ(indicator->activityView()->frame(), pf::ui::Rect(0, 0, 12, 18));
    EXPECT_FALSE(indicator->isAnimating());

    indicator->startAnimating();
    const auto* turn = pf::ui::animationForKey(*indicator->activityView(), "rotation");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->keyPath, "transform");
    EXPECT_EQ(turn->repeatCount, pf::ui::LayerAnimation::forever);
    EXPECT_DOUBLE_EQ(turn->duration, 1);
    // After a full turn the transform equals the one it began with, so a key halfway is needed for
    // there to be any movement between the two.
    EXPECT_EQ(turn->keyTimes, (std::vector<double>{0, 0.5, 1}));

    indicator->stopAnimating();
    EXPECT_TRUE(indicator->hidden());
    // Stopping has to take the endless animation off the inner view as well; hiding the indicator
    // alone would leave it running.
    EXPECT_FALSE(pf::ui::animationForKey(*indicator->activityView(), "rotation"));

    // The angles are given in degrees and the time in milliseconds: 500 becomes 0.5 seconds, and
    // 90 degrees become half of pi, about 1.5708, as the last value. It uses the same key, so it
    // takes the place of the endless turn.
    indicator->animating_angleStart(0, 90, 500);
    const auto* quarter = pf::ui::animationForKey(*indicator->activityView(), "rotation");
    ASSERT_TRUE(quarter);
    EXPECT_DOUBLE_EQ(quarter->duration, 0.5);
    EXPECT_NEAR(quarter->values.back().toDouble(), 3.14159265 / 2, 1e-6);
}

}  // namespace
