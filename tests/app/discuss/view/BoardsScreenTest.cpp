// The discussion boards as a learner and a visitor see them: the count texts, the stored boards
// before the server's, paging up to the server's total, a failure that keeps the rows, the
// title, the visitor's prompt on "我的讨论" and no row left selected after coming back.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/discuss/view/DiscussListViewController.h"
#include "app/discuss/view/DiscussMainTableViewCell.h"
#include "app/discuss/view/DiscussMainViewController.h"
#include "platform/ui/AlertCenter.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Shots.h"

using namespace discuss_test;

namespace {

// The id is passed as the board's total too, so a row's count text tells which board it shows:
// board 101 reads "总数101". Today's count is 0, which leaves that part of the text out.
pf::ValueList boards(std::int64_t from, std::int64_t count) {
    pf::ValueList rows;
    for (std::int64_t id = from; id < from + count; ++id) rows.push_back(boardJson(id, "版块" + std::to_string(id), id, 0));
    return rows;
}

struct Counts {
    std::int32_t total, today;
    const char* text;
};

class BoardCounts : public ::testing::TestWithParam<Counts> {};

TEST_P(BoardCounts, ReadAsTheBoardsScreenWritesThem) {
    EXPECT_EQ(DiscussMainTableViewCell::countText(GetParam().total, GetParam().today), GetParam().text);
}

// The edges are what count here. A total of 0 gives no text even with 5 today; 10000 is still
// written in digits while 10001 turns into "1万"; 12000 also gives "1万", so the remainder is
// dropped.
INSTANTIATE_TEST_SUITE_P(, BoardCounts,
                         ::testing::Values(Counts{0, 5, ""}, Counts{7, 0, "总数7"}, Counts{5, 2, "总数5  今日2"},
                                           Counts{10000, 0, "总数10000"}, Counts{10000, 4, "总数10000  今日4"},
                                           Counts{10001, 0, "总数1万"}, Counts{12000, 3, "总数1万  今日3"}));

class BoardsScreen : public DiscussScreens {
protected:
    std::shared_ptr<DiscussMainViewController> open(const char* title = "讨论区") {
        auto screen = pf::fw::makeBoard<DiscussMainViewController>();
        screen->setMyTitle(std::string(title));
        return push(screen);
    }
    // Returns an empty string when the row has no cell or one of another type, so the calling
    // expectation fails with a readable difference and no null pointer is followed.
    std::string detailOfRow(DiscussMainViewController& screen, int row) {
        auto cell = std::dynamic_pointer_cast<DiscussMainTableViewCell>(screen.mTableView->cellForRowAtIndexPath({0, row}));
        return cell ? cell->mDetailLabel->text() : "";
    }
};

TEST_F(BoardsScreen, StoredBoardsShowFirstThenTheServersPagesUpToItsTotal) {
    // The second answer is held back for a second. That leaves a gap after reopening in which the
    // rows can only be those stored from the first answer.
    stub->onSequence("POST", path("quiz/boardlist"),
                     {page(12, boards(1, 10)), page(12, boards(101, 10)).after(1), page(12, boards(111, 2))});
    auto first = open();
    ASSERT_EQ(first->mArray.size(), 10u);
    tc::test::shot(*window, "discuss_boards");
    // Leaving and opening a new controller makes the rows come from the store and not from the
    // first screen's memory.
    nav->popViewControllerAnimated(false);
    settle();

    auto screen = open("安全讨论");
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "安全讨论");
    ASSERT_EQ(screen->mArray.size(), 10u);
    EXPECT_EQ(screen->mArray.front()->Title, std::optional<std::string>("版块1"));  // the stored answer
    settle(1);
    // The server's first page replaces the stored rows and is not appended to them: board 101 now
    // stands where board 1 was.
    EXPECT_EQ(screen->mArray.front()->Title, std::optional<std::string>("版块101"));
    EXPECT_EQ(detailOfRow(*screen, 0), "总数101");

    dragToEnd(*screen->mTableView);
    EXPECT_EQ(stub->last().formValue("pageIndex"), "1");
    // The 10 rows of the first page and the 2 of the second make up the reported total of 12.
    EXPECT_EQ(screen->mArray.size(), 12u);
    // Counted before the second drag, so that the check below shows that reaching the end with all
    // rows loaded sends no request.
    const std::size_t asked = sentTo(path("quiz/boardlist"));
    dragToEnd(*screen->mTableView);
    EXPECT_EQ(sentTo(path("quiz/boardlist")), asked);  // all 12 are there
}

TEST_F(BoardsScreen, AFailedPullDownKeepsTheRows) {
    stub->onSequence("POST", path("quiz/boardlist"), {page(3, boards(1, 3)), StubAnswer::failure()});
    auto screen = open();
    ASSERT_EQ(screen->mArray.size(), 3u);
    pullDown(screen->mTableView);
    // Shows that the pull really asked the server; without this, rows left over from a pull that
    // did nothing would pass as well.
    EXPECT_EQ(sentTo(path("quiz/boardlist")), 2u);
    EXPECT_EQ(screen->mArray.size(), 3u);
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 3);
}

// A pulled list that comes back shorter closes its header over the rows it has now, not the ones
// it dropped.
TEST_F(BoardsScreen, APullDownThatComesBackShorterShowsOnlyTheNewRows) {
    stub->onSequence("POST", path("quiz/boardlist"), {page(10, boards(1, 10)), page(2, boards(201, 2))});
    auto screen = open();
    ASSERT_EQ(screen->mArray.size(), 10u);
    pullDown(screen->mTableView);
    ASSERT_EQ(screen->mArray.size(), 2u);
    // The array and the table are checked separately, because a table still counting the 10 old
    // rows would ask for entries the array of 2 no longer has.
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(detailOfRow(*screen, 0), "总数201");
}

TEST_F(BoardsScreen, AVisitorSeesTheBoardsOwnTitleAndIsAskedToSignInForTheirDiscussions) {
    // Set before the screen is opened, so that it is built for a visitor.
    VisitConfig::sharedInstance().setIsVisit(true);
    stub->setFallback(page(0, {}));
    auto screen = open("模块标题");
    // A visitor gets the fixed title and not the "模块标题" handed to open(); the signed-in test above
    // sees the title it passed.
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "讨论交流");
    EXPECT_EQ(screen->navigationView()->m_rightBtn()->frame().size.width, 100);
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    auto alert = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), std::optional<std::string>("登录提示"));
}

TEST_F(BoardsScreen, ABoardOpensItsTopicsAndNoRowStaysSelectedAfterComingBack) {
    // The two boards have different ids, so the boardId of 3 checked below proves that the tapped
    // row chose the board.
    stub->on("POST", path("quiz/boardlist"), page(2, {boardJson(3, "安全生产", 25, 3), boardJson(4, "空版块", 0, 0)}));
    stub->on("POST", path("quiz/list"), page(0, {}));
    auto screen = open();
    screen->mTableView->tapRow({0, 0});
    // Time for the push to finish and the topic list to send its first request, which the check on
    // the last request relies on.
    settle(0.6);
    auto list = std::dynamic_pointer_cast<DiscussListViewController>(nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationView()->m_titleLabel()->text(), "安全生产");
    EXPECT_EQ(stub->last().formValue("boardId"), "3");
    nav->popViewControllerAnimated(false);
    settle(0.6);
    EXPECT_FALSE(screen->mTableView->indexPathForSelectedRow());
}

}  // namespace
