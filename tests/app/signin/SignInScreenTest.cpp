// The sign-in screen as a learner uses it: the panel's height and the lines' place by the month,
// an offline opening showing what is stored (this month's dates and points, never last month's),
// an answer updating calendar and lines with the coin only for a new sign-in, both failure tips,
// the section head, the history pages pulled down and scrolled to their end, a failed page asked
// again, a history picture tapped, and the close button's reveal back to the opener.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/signin/view/SignInViewController.h"
#include "app/signin/view/history/HistoryTodayCell.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/signin/SignInTestSupport.h"

using namespace signin_test;

namespace {

class SignInScreen : public SignInFixture {
protected:
    // The history answers with an empty page unless a test sets its own. Tests that care about the
    // history first call clearRules() to take this one away.
    void SetUp() override {
        SignInFixture::SetUp();
        stub->on("POST", kHistory, page(0, {}));
    }
    // The flag has to be set before the push, because the screen starts its requests when it
    // opens. With true, the answer must not play the coin.
    std::shared_ptr<SignInViewController> open(bool already = false) {
        auto screen = pf::fw::makeBoard<SignInViewController>();
        screen->setIsAlreadySignIn(already);
        return push(screen);
    }
    // Returns cell positions, not days. The rows start on Sunday and May 2026 starts on a Friday,
    // position 5, so day d sits at d + 4: the 3rd at 7, the 20th at 24.
    static std::vector<std::size_t> ticked(const SignInViewController& screen) {
        std::vector<std::size_t> out;
        const auto& cells = screen.signView->calendar->btns;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->currentBackgroundImage()) out.push_back(i);
        return out;
    }
    // Gives the titles of the visible cells from top to bottom. They are sorted by their place on
    // screen, as the order in which the views are found need not be the order of the rows. The
    // cast relies on the search by class name.
    static std::vector<std::string> rows(SignInViewController& screen) {
        std::vector<HistoryTodayCell*> cells;
        for (auto* view : pf::ui::findViewsByClass(*screen.mTableView, "HistoryTodayCell", pf::ui::Visibility::VisibleOnly))
            cells.push_back(static_cast<HistoryTodayCell*>(view));
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->frame().origin.y < b->frame().origin.y; });
        std::vector<std::string> out;
        for (auto* cell : cells) out.push_back(cell->Title.value_or(""));
        return out;
    }
    // The layout comes first so that contentSize counts newly added rows. Content height less
    // frame height is the furthest offset, and 10 more drags just past the end; a negative
    // distance moves the content up.
    static void scrollToEnd(SignInViewController& screen) {
        auto& table = *screen.mTableView;
        table.layoutIfNeeded();
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(screen.mTableView), 0,
                     -(table.contentSize().height - table.frame().size.height + 10));
        settle(1);
    }
    // The first drag goes back by the current offset to reach the top, the second pulls 90 beyond
    // it to ask for a refresh. Without the first, a scrolled table would use up the pull on its
    // way back.
    static void pullDown(SignInViewController& screen) {
        auto table = std::static_pointer_cast<pf::ui::ScrollView>(screen.mTableView);
        pf::ui::drag(table, 0, table->contentOffset().y);
        settle(1);
        pf::ui::drag(table, 0, 90);
        settle(1);
    }
    bool shows(const std::string& text) const { return pf::ui::findView(*window, text) != nullptr; }
    // The coin's turn is a ViewTransition, while the screen's own pop is recorded with a layer, so
    // the kind tells them apart. The turn starts 3.2 s into a run, so a test must let that time
    // pass before it asks.
    static bool coinPlayed() {
        for (const auto& record : pf::ui::AnimationRecorder::shared().records())
            if (record->kind == pf::ui::AnimationRecord::Kind::ViewTransition) return true;
        return false;
    }
};

// May 2026 needs 5 empty cells and 31 days, 36 in all, which is one more than five rows hold. June
// starts on a Monday and needs 1 + 30 = 31, so five rows do. The sixth row adds 30 to the panel,
// and the lines start 20 below it: 240 + 20 = 260, 210 + 20 = 230.
TEST_F(SignInScreen, ASixRowMonthMakesThePanelTallerAndMovesTheLinesDown) {
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({1})));
    auto may = open();
    EXPECT_TRUE(may->signView->isExtension());
    EXPECT_DOUBLE_EQ(may->signView->frame().size.height, 240);
    EXPECT_DOUBLE_EQ(may->signInText->frame().origin.y, 260);
    EXPECT_DOUBLE_EQ(may->tableHeaderView->frame().size.height, 260 + 38 + 44);
    EXPECT_EQ(may->line->frame(), pf::ui::Rect(15, 260 + 38 + 15, 305, 0.5));
    // The month is read when a screen opens, so the first screen is popped and the date moved
    // before the next one is made.
    stack().popToRootViewControllerAnimated(false);
    setNow(local(2026, 6, 10));
    auto june = open();
    EXPECT_FALSE(june->signView->isExtension());
    EXPECT_DOUBLE_EQ(june->signView->frame().size.height, 210);
    EXPECT_DOUBLE_EQ(june->signInText->frame().origin.y, 230);
    EXPECT_EQ(june->mTableView->frame(), pf::ui::Rect(0, 64, 320, 568 - 64));
}

TEST_F(SignInScreen, OfflineItShowsTheStoredMonthAndPointsAndSendsNothing) {
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({Value(3), Value("4")}, 2, 10, 777, 1, 9)));
    // This opening is online and fills the store. The stub's record and the animations are then
    // cleared, so the checks below see the offline opening alone.
    open(true);
    stack().popToRootViewControllerAnimated(false);
    stub->clearRecord();
    pf::ui::AnimationRecorder::shared().clear();
    setOnline(false);
    auto screen = open();
    EXPECT_EQ(stub->requests().size(), 0u) << "no request offline";
    // The 20th is not among the stored days, yet today's cell has its image as well: 20 + 4 = 24.
    EXPECT_EQ(ticked(*screen), (std::vector<std::size_t>{7, 8, 24})) << "the stored 3rd and 4th, and today";
    EXPECT_EQ(screen->signInText->topLabel->text(), "今日签到获得 10 积分, 您总共拥有 777 积分") << "the stored points, not zeros";
    EXPECT_EQ(screen->signInText->bottomLabel->text(), "本月漏签 1 天, 再签到 9 天, 额外奖励 200 积分");
    EXPECT_FALSE(coinPlayed());
    stack().popToRootViewControllerAnimated(false);
    setNow(local(2026, 6, 2));
    auto nextMonth = open();
    EXPECT_EQ(ticked(*nextMonth), std::vector<std::size_t>{}) << "last month's dates are dropped: numbers only";
    EXPECT_EQ(nextMonth->signInText->topLabel->text(), SignInText::kTopPlaceholder);
}

TEST_F(SignInScreen, AnAnswerFillsCalendarAndLinesAndANewSignInPlaysTheCoin) {
    // The delay of half a second leaves time to see the placeholder before the answer arrives.
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({Value(1), Value("2"), Value(20)}, 6, 10, 140)).after(0.5));
    auto screen = open();
    EXPECT_EQ(screen->signInText->topLabel->text(), SignInText::kTopPlaceholder);
    settle(1);
    EXPECT_EQ(ticked(*screen), (std::vector<std::size_t>{5, 6, 24}));
    EXPECT_EQ(screen->signInText->topLabel->text(), "今日签到获得 10 积分, 您总共拥有 140 积分");
    EXPECT_EQ(screen->signInText->bottomLabel->text(), "本月漏签 1 天, 额外奖励 200 积分");
    // The extra points reach the animation as 500, but its label further down reads +200, as
    // status 6 decides the bonus.
    EXPECT_EQ(screen->signInAnim->ExtraPoint, "500");
    // A bonus run takes 8.3 s, so nine seconds see it through to its end.
    settle(9);
    EXPECT_TRUE(coinPlayed());
    EXPECT_EQ(screen->signInAnim->monthLabel->text(), "+200");
    stack().popToRootViewControllerAnimated(false);
    pf::ui::AnimationRecorder::shared().clear();
    open(true);
    settle(9);
    EXPECT_FALSE(coinPlayed()) << "signed in before the screen opened";
}

// The refresh is called directly while the first page, due after two seconds, is still under way.
// Whatever becomes of that first request, it must not be reported as a failure, and three items
// instead of six show that the page was not added twice.
TEST_F(SignInScreen, APullDownWhileTheFirstPageLoadsShowsNoFailure) {
    stub->clearRules();
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({})));
    stub->on("POST", kHistory, page(3, entries(1, 3)).after(2));
    auto screen = open(true);
    settle(0.5);
    screen->QLTableViewDelegate_beginLoadData_Header();
    settle(0.1);
    EXPECT_FALSE(shows(SignInViewController::kHistoryFailed));
    settle(3);
    EXPECT_EQ(screen->historyTodayListInfo->Items->size(), 3u);
}

TEST_F(SignInScreen, FailuresTellTheLearnerAndKeepWhatIsShown) {
    stub->on("POST", kDates, StubAnswer::failure());
    stub->on("POST", kHistory, StubAnswer::failure());
    auto screen = open();
    settle(0.5);
    // Both requests fail at about the same time, so the test accepts whichever tip is on screen.
    EXPECT_TRUE(shows(SignInViewController::kDatesFailed) || shows(SignInViewController::kHistoryFailed));
    EXPECT_EQ(screen->signInText->topLabel->text(), SignInText::kTopPlaceholder);
    EXPECT_FALSE(coinPlayed());
    EXPECT_TRUE(screen->sectionHeadView->hidden());
    // Five seconds give the first tips time to go, so the tip found after the pull belongs to the
    // new request.
    settle(5);
    stub->clearRules();
    stub->on("POST", kHistory, StubAnswer::failure());
    pullDown(*screen);
    EXPECT_TRUE(shows(SignInViewController::kHistoryFailed));
}

// The first page has three entries, the refresh none. An empty first page must also clear the old
// rows, not just hide the head above them.
TEST_F(SignInScreen, TheSectionHeadShowsWithEntriesAndHidesForNone) {
    stub->clearRules();
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({})));
    stub->onSequence("POST", kHistory, {page(3, entries(1, 3)), page(0, {})});
    auto screen = open(true);
    EXPECT_FALSE(screen->sectionHeadView->hidden());
    EXPECT_TRUE(pf::ui::findView(*screen->sectionHeadView, SignInViewController::kSectionTitle));
    EXPECT_EQ(screen->sectionHeadView->frame().origin.y, screen->line->frame().maxY());
    pullDown(*screen);
    EXPECT_TRUE(screen->sectionHeadView->hidden());
    EXPECT_TRUE(rows(*screen).empty());
}

// Twelve entries come as 5 + 5 + 2 with pageIndex counted from 0. The fourth answer is meant for
// the pull down: a needless request after the total is reached would use it up and change the
// count.
TEST_F(SignInScreen, HistoryPagesByFiveToTheirEndAndAPullDownReplacesThem) {
    stub->clearRules();
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({})));
    stub->onSequence("POST", kHistory, {page(12, entries(1, 5)), page(12, entries(6, 5)), page(12, entries(11, 2)),
                                        page(12, entries(21, 5))});
    auto screen = open(true);
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 5);
    scrollToEnd(*screen);
    EXPECT_EQ(stub->last(kHistory).formValue("pageIndex"), "1");
    scrollToEnd(*screen);
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 12);
    EXPECT_TRUE(screen->isLoadingFinish());
    const auto asked = stub->count(kHistory);
    scrollToEnd(*screen);
    EXPECT_EQ(stub->count(kHistory), asked) << "paging stops at the total";
    EXPECT_EQ(rows(*screen).back(), "标题12");
    pullDown(*screen);
    EXPECT_EQ(stub->last(kHistory).formValue("pageIndex"), "0");
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 5) << "the first page replaced every earlier one";
    // After the refresh the table goes back to the top, since rows() sees visible cells alone and
    // the first of them must be the new page's first.
    screen->mTableView->setContentOffset({0, 0}, false);
    settle();
    EXPECT_EQ(rows(*screen).front(), "标题21");
}

// The page index may move on only after a page has arrived. The failed request for page 1 leaves
// five rows, and the next scroll asks for 1 again, which brings them to ten.
TEST_F(SignInScreen, AFailedPageIsAskedForAgainByTheNextScroll) {
    stub->clearRules();
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({})));
    stub->onSequence("POST", kHistory, {page(12, entries(1, 5)), StubAnswer::failure(), page(12, entries(6, 5))});
    auto screen = open(true);
    scrollToEnd(*screen);
    EXPECT_EQ(stub->last(kHistory).formValue("pageIndex"), "1");
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 5);
    settle(5);
    scrollToEnd(*screen);
    EXPECT_EQ(stub->last(kHistory).formValue("pageIndex"), "1") << "the same page again";
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 10);
}

TEST_F(SignInScreen, ATappedHistoryPictureOpensTheReader) {
    stub->clearRules();
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({})));
    stub->on("POST", kHistory, page(1, entries(1, 1, 2)));
    auto screen = open(true);
    // The header fills the top of the table, so the list is moved up by its height to bring the
    // cell into view before the search for visible cells and the tap.
    screen->mTableView->setContentOffset({0, screen->tableHeaderView->frame().size.height}, false);
    settle();
    auto cells = pf::ui::findViewsByClass(*screen->mTableView, "HistoryTodayCell", pf::ui::Visibility::VisibleOnly);
    ASSERT_EQ(cells.size(), 1u);
    // Tag 1 is the second picture, as the reader opens at index 1 and counts from 0.
    pf::ui::tap(*cells[0]->viewWithTag(1));
    settle(1);
    auto reader = std::dynamic_pointer_cast<ImageGroupReader>(stack().topViewController());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->currentIndex(), 1u);
}

// One controller left on the stack means the opener is back. The move itself is looked up under
// the key "pop" and must exist before its type is read.
TEST_F(SignInScreen, TheCloseButtonRevealsTheOpenerFromTheBottom) {
    stub->on("POST", kDates, StubAnswer::envelope(checkDates({})));
    auto screen = open(true);
    EXPECT_EQ(screen->navigationView()->m_rightBtn()->tag, 2);
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    settle(1);
    EXPECT_EQ(stack().viewControllers().size(), 1u);
    auto pop = pf::ui::AnimationRecorder::shared().lastWithKey("pop");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->layer.type, "reveal");
    EXPECT_EQ(pop->layer.subtype, "fromBottom");
}

}  // namespace
