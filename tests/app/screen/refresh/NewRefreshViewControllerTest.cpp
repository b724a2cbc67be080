/*
 * Scrolls a paged list screen and checks when it asks for the next page and what its foot label
 * says. The table reports back to the screen, which serves as its delegate, data source and
 * refresh controller; reaching the end arrives as a counted request, and answer() then plays the
 * reply. The page limits are plain counters, so a test sets them before it scrolls.
 */
#include <gtest/gtest.h>

#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "tests/support/world/TestWorld.h"

namespace {

// A paged list screen over a row counter: each next-page request is answered by the test.
class PagedScreen : public NewRefreshViewController {
public:
    int total = 30;
    int loaded = 20;
    int nextRequests = 0;
    std::shared_ptr<QLTableView> table;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        // The default handling has to run for each signal, including the ones this screen has no
        // interest in, so it comes before the early return.
        defaultHandleScreenSignal(signal);
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        table = pf::ui::make<QLTableView>(pf::ui::Rect(0, 0, 320, 480));
        table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(refreshCtrlRef(), refreshCtrlRef(),
                                                                    refreshCtrlRef());
        view()->addSubview(table);
        // Gives the inherited member the same table. The delegates are already in place at this
        // point, so the reload can ask this screen for its row count.
        refreshTableView = table;
        table->reloadData();
    }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return loaded; }
    void newRefreshRequestNext() override { ++nextRequests; }
    bool isLoadingFinish() override { return loaded >= total; }

    // The rows are added before success is reported, because isLoadingFinish compares the
    // counters: 20 + 10 = 30 reaches the total of 30. Reported earlier, the last page would still
    // look unfinished.
    void answer(int rows) {
        loaded += rows;
        table->reloadData();
        newRefreshRequestSuc();
        table->finishReloadingData();
    }
    // 480 is the table's height, so this is the furthest offset at which the last row rests on the
    // lower edge. It suits only lists taller than the table.
    void scrollToEnd() { table->setContentOffset({0, table->contentSize().height - 480}); }
    void scrollToTop() { table->setContentOffset({0, 0}); }
};

class NewRefreshViewControllerTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        screen = pf::fw::makeBoard<PagedScreen>();
        // Asking for the view brings the CreateViews signal, without which the table would still
        // be null.
        screen->view();
    }
    void TearDown() override {
        screen.reset();
        TestWorld::TearDown();
    }
    // The cast gives null both for no footer and for a footer that isn't a label, so one helper
    // serves the tests that expect none.
    std::shared_ptr<pf::ui::Label> footLabel() const {
        return std::dynamic_pointer_cast<pf::ui::Label>(screen->table->tableFooterView());
    }

    std::shared_ptr<PagedScreen> screen;
};

TEST_F(NewRefreshViewControllerTest, ReachingTheBottomAgainBeforeTheAnswerAsksForOnePage) {
    screen->scrollToEnd();
    EXPECT_EQ(screen->nextRequests, 1);
    ASSERT_TRUE(screen->tableFootView);
    EXPECT_EQ(footLabel(), screen->tableFootView);
    EXPECT_EQ(screen->tableFootView->text(), "正在加载");
    EXPECT_FALSE(screen->tableFootView->hidden());
    // Leaving the end and coming back is a fresh arrival, but the first request is still
    // unanswered, so the count stays at 1.
    screen->scrollToTop();
    screen->scrollToEnd();
    EXPECT_EQ(screen->nextRequests, 1);
}

TEST_F(NewRefreshViewControllerTest, AfterTheLastPageTheLabelSaysSoAndNothingMoreIsAsked) {
    // Two pages are missing, from 20 over 30 to 40 rows, so the second answer is the one that
    // completes the list.
    screen->total = 40;
    screen->scrollToEnd();
    screen->answer(10);
    screen->scrollToEnd();
    EXPECT_EQ(screen->nextRequests, 2);
    screen->answer(10);
    // The flag stays set after the last answer, and the scroll that follows asks for nothing more.
    EXPECT_TRUE(screen->isLoadingNextPage);
    screen->scrollToTop();
    screen->scrollToEnd();
    EXPECT_EQ(screen->nextRequests, 2);
    EXPECT_EQ(screen->tableFootView->text(), "没有更多了");
}

// Three rows don't fill the table, so a small offset of 10 already counts as the end. The request
// goes out, but no label is made.
TEST_F(NewRefreshViewControllerTest, AListShorterThanTheViewAsksButShowsNoLabel) {
    screen->loaded = 3;
    screen->table->reloadData();
    screen->table->setContentOffset({0, 10});
    EXPECT_EQ(screen->nextRequests, 1);
    EXPECT_FALSE(screen->tableFootView);
    EXPECT_FALSE(footLabel());
}

TEST_F(NewRefreshViewControllerTest, AHiddenFootStaysHiddenWhateverTheState) {
    // Hiding is asked for before the label exists, so the wish has to be remembered and applied
    // when the label is made.
    screen->setHiddenFoot(true);
    screen->scrollToEnd();
    ASSERT_TRUE(screen->tableFootView);
    EXPECT_TRUE(screen->tableFootView->hidden());
    screen->answer(10);
    // Refreshing the label again may change its text but must not bring it back into view.
    screen->settingRefreshTableView();
    EXPECT_EQ(screen->tableFootView->text(), "没有更多了");
    EXPECT_TRUE(screen->tableFootView->hidden());
}

// A delegate that defines none of the hooks.
class PlainRows : public QLTableView_Delegate {
public:
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return 20; }
};

// This delegate leaves the optional hooks at their defaults, so reaching the end must neither fail
// nor exchange the footer that was there before.
TEST_F(NewRefreshViewControllerTest, ADelegateWithoutHooksIsUnaffectedByTheBottom) {
    auto rows = std::make_shared<PlainRows>();
    auto table = pf::ui::make<QLTableView>(pf::ui::Rect(0, 0, 320, 480));
    table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(rows, rows, rows);
    table->reloadData();
    auto footer = table->tableFooterView();
    table->setContentOffset({0, table->contentSize().height - 480});
    EXPECT_EQ(table->tableFooterView(), footer);
}

}  // namespace
