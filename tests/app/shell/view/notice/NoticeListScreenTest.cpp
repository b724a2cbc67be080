// The notices screen as a learner uses it: the single list from the main screen and the two lists
// from the settings, switched by the segments and by swiping; paging to the end with the footer's
// texts; unread marks hidden after reading and back after a pull-down; a system message opening
// its screen only once its read mark succeeded; relative times on a fixed clock; events 1000/1001.
#include <gtest/gtest.h>

#include "app/plan/view/MyStudyViewController.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/MessageNocticeViewController.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/shell/view/notice/NoticeFixture.h"
#include "tests/support/Shots.h"

using pf::net::StubAnswer;

namespace {

constexpr const char* kNotices = "/v1/37/notice/noticelist";
constexpr const char* kMessages = "/v1/37/message/list";
constexpr const char* kSetRead = "/v1/37/message/setread";

class NoticeListScreen : public notice_test::NoticeFixture {
protected:
    // Over a plain screen, or over the main screen, as push routing's way back needs.
    std::shared_ptr<MessageNocticeViewController> open(bool fromSetting, bool overMain = false) {
        // The root gets a second to settle before the notices screen goes on top. setFromSetting
        // comes before the push, so the choice between one list and two is in place when the
        // screen appears.
        std::shared_ptr<pf::ui::ViewController> root;
        if (overMain) root = pf::fw::makeBoard<MainViewController>();
        else root = pf::fw::makeBoard<MyStudyViewController>();
        nav = appNavigation(root);
        pass(1.0);
        screen = pf::fw::makeBoard<MessageNocticeViewController>();
        screen->setFromSetting(fromSetting);
        nav->pushViewController(screen, false);
        pass();
        return screen;
    }
    // Gives null when the table has no cell at that index or the cell is of another class, so a
    // direct use such as row(table, 0)->labTime relies on the row being there.
    std::shared_ptr<NoticeListRemindCell> row(QLTableView& table, int index) {
        return std::dynamic_pointer_cast<NoticeListRemindCell>(table.cellForRowAtIndexPath({0, index}));
    }
    // A missing cell also counts as not shown. A true result therefore proves that the row exists,
    // while a false one proves a hidden mark only when the row is known to be there.
    bool unreadShown(QLTableView& table, int index) {
        auto cell = row(table, index);
        return cell && !cell->tishiImage->hidden();
    }
    // Drags the list up until its bottom shows, as a finger would.
    void scrollToBottom(QLTableView& table) {
        // What is left to scroll plus 40 to pull past the end. With content 1000, frame 600 and
        // offset 0 the drag is 440. With content 300 the sum is -260, so the minimum of 40 still
        // gives a real drag upwards.
        const double distance = table.contentSize().height - table.frame().size.height - table.contentOffset().y + 40;
        pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(table.shared()), 0, -std::max(distance, 40.0));
        pass();
    }
    std::string top() const { return nav->topViewController()->className(); }
    std::vector<std::string> events() const { return pf::outside::AnalyticsClient::shared().eventIds(); }

    std::shared_ptr<pf::ui::NavigationController> nav;
    std::shared_ptr<MessageNocticeViewController> screen;
};

TEST_F(NoticeListScreen, FromTheMainScreenOnlyTheNoticesWithRelativeTimesAndUnreadMarks) {
    pf::ValueList rows{notice(1, "三十秒前", 30), notice(2, "五分半钟前", 330, true), notice(3, "三小时前", 3 * 3600),
                       notice(4, "昨天", 9 * 3600), notice(5, "三天前", 3 * 86400)};
    // This CreateTime is no date in the expected format. The row still has to appear, with an
    // empty time label instead of a made-up time.
    rows.push_back(pf::Value::object({{"Id", 6}, {"Title", "时间不明"}, {"CreateTime", "昨天晚上"}, {"IsRead", 0}}));
    http->on("POST", kNotices, StubAnswer::envelope(page(6, rows)));
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})));
    open(false);
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "通知公告").empty());
    // Opened this way the screen builds neither the segments nor the message table, so code shared
    // by both modes has to expect null in these two fields.
    EXPECT_EQ(screen->segmentView, nullptr);
    EXPECT_EQ(screen->messageTableView, nullptr);
    EXPECT_EQ(http->count(kMessages), 1u) << "both lists are asked for";
    auto& table = *screen->noticeTableView;
    ASSERT_EQ(table.numberOfRowsInSection(0), 6);
    // The clock stands at 08:00. 330 seconds are cut down to 5 minutes, and three hours back is
    // 05:00 of the same day. Nine hours back is 23:00 of the day before, so it reads as yesterday
    // although less than 24 hours have passed. Three days back leaves just the date.
    const std::vector<std::string> times{"刚刚", "5分钟前", "05:00", "昨天 23:00", "2026-12-14", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(row(table, i)->labTime->text(), times[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(unreadShown(table, 0));
    EXPECT_FALSE(unreadShown(table, 1)) << "read on the server";
    auto first = row(table, 0);
    EXPECT_DOUBLE_EQ(first->labTime->frame().origin.y, first->labContent->frame().size.height + 27);
    // The row height comes from the same layout as the cell: the time label sits 27 below the
    // height of the text, and the row ends 10 below the label. Changing one of these without the
    // other would cut rows off or leave gaps.
    EXPECT_DOUBLE_EQ(*screen->tableView_heightForRowAtIndexPath(&table, {0, 0}), first->labTime->frame().maxY() + 10);
    EXPECT_TRUE(screen->emptyNoticeView->hidden());
    tc::test::shot(*window, "notices-single");
}

TEST_F(NoticeListScreen, AnEmptyListShowsItsEmptyViewAndATapAsksAgain) {
    http->on("POST", kNotices, StubAnswer::envelope(page(0, {})));
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})));
    open(false);
    EXPECT_FALSE(screen->emptyNoticeView->hidden());
    EXPECT_EQ(screen->emptyNoticeView->textLab()->text(), "暂无公告");
    tc::test::shot(*window, "notices-empty");
    // One tap on the notices' empty view renews both lists, so each count goes from 1 to 2.
    pf::ui::tap(*screen->emptyNoticeView);
    pass();
    EXPECT_EQ(http->count(kNotices), 2u);
    EXPECT_EQ(http->count(kMessages), 2u);
}

TEST_F(NoticeListScreen, APullDownWhileTheFirstPagesLoadShowsNoFailure) {
    // The three-second delay keeps both first requests open while the header's load is started
    // below. The later pass(4) is long enough for the answers to arrive.
    http->on("POST", kNotices, StubAnswer::envelope(page(2, notices(1, 2))).after(3.0));
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})).after(3.0));
    open(false);
    screen->QLTableViewDelegate_beginLoadData_Header();
    pass(0.1);
    EXPECT_TRUE(pf::ui::findViewsByText(*window, MessageNocticeViewController::kFailureToast).empty());
    pass(4);
    EXPECT_EQ(screen->noticeTableView->numberOfRowsInSection(0), 2);
}

TEST_F(NoticeListScreen, ScrollingToTheBottomPagesToTheEnd) {
    // 25 rows come in pages of 10, 10 and 5. The page index counts from 0, which is why the second
    // page is asked for with "1".
    http->onSequence("POST", kNotices,
                     {StubAnswer::envelope(page(25, notices(1, 10))), StubAnswer::envelope(page(25, notices(11, 20))),
                      StubAnswer::envelope(page(25, notices(21, 25)))});
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})));
    open(false);
    auto& table = *screen->noticeTableView;
    scrollToBottom(table);
    EXPECT_EQ(table.numberOfRowsInSection(0), 20);
    EXPECT_EQ(http->last(kNotices).formValue("pageIndex"), "1");
    scrollToBottom(table);
    EXPECT_EQ(table.numberOfRowsInSection(0), 25);
    scrollToBottom(table);
    // After the third page the 25 loaded rows equal TotalCount, so another arrival at the bottom
    // sends nothing and the footer shows its closing text.
    EXPECT_EQ(http->count(kNotices), 3u) << "every row loaded: no further page";
    auto footer = std::dynamic_pointer_cast<pf::ui::Label>(table.tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_FALSE(footer->hidden());
    EXPECT_EQ(footer->text(), "没有更多了");
    EXPECT_EQ(events().back(), "1000");
}

TEST_F(NoticeListScreen, AFailedNextPageIsAskedForAgainByTheNextScrollToTheBottom) {
    // The failure must leave the page index where it was. If it moved on, the retry would ask for
    // index 2 and rows 11 to 20 would be missing from the list.
    http->onSequence("POST", kNotices,
                     {StubAnswer::envelope(page(25, notices(1, 10))), StubAnswer::failure(),
                      StubAnswer::envelope(page(25, notices(11, 20)))});
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})));
    open(false);
    auto& table = *screen->noticeTableView;
    scrollToBottom(table);
    ASSERT_EQ(http->count(kNotices), 2u);
    EXPECT_EQ(table.numberOfRowsInSection(0), 10);
    // The list is first pulled away from its end, so that the following scroll arrives at the
    // bottom anew and can trigger the load again.
    pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(table.shared()), 0, 100);
    pass();
    scrollToBottom(table);
    EXPECT_EQ(http->count(kNotices), 3u);
    EXPECT_EQ(http->last(kNotices).formValue("pageIndex"), "1");
    EXPECT_EQ(table.numberOfRowsInSection(0), 20);
}

TEST_F(NoticeListScreen, ANoticeReadWhileTheListRefreshesHidesTheMarkOfThatNotice) {
    const auto a = notice(11, "甲"), b = notice(12, "乙"), c = notice(13, "丙");
    // The refreshed answer puts a new notice in front, which moves the notice about to be read
    // from row 0 to row 1. Read state remembered by row number would then hide the mark of the
    // wrong notice.
    http->onSequence("POST", kNotices,
                     {StubAnswer::envelope(page(2, {a, b})), StubAnswer::envelope(page(3, {c, a, b})).after(1.0)});
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})));
    http->on("POST", "/v1/37/notice/getdetail", StubAnswer::envelope(pf::Value::object({{"Id", 11}, {"Title", "甲"}})));
    open(false);
    // The first visit leaves its rows stored. The second one builds a new screen that shows those
    // rows at once, while its own request stays open for another second.
    open(false);
    auto& table = *screen->noticeTableView;
    ASSERT_EQ(row(table, 0)->labContent->text(), "甲") << "the stored rows, before the answer";
    pf::ui::tap(*row(table, 0));
    // Long enough for the delayed answer to arrive while the detail covers the list, so the rows
    // change between the tap and the return.
    pass(1.2);
    ASSERT_EQ(top(), "NoticeDetailViewController");
    nav->popViewControllerAnimated(false);
    pass();
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    EXPECT_EQ(row(table, 0)->labContent->text(), "丙");
    EXPECT_TRUE(unreadShown(table, 0)) << "the new notice was not read";
    EXPECT_FALSE(unreadShown(table, 1)) << "the notice that was read";
}

TEST_F(NoticeListScreen, ARowReadDuringTheVisitHidesItsMarkUntilAPullDown) {
    http->on("POST", kNotices, StubAnswer::envelope(page(2, notices(1, 2))));
    http->on("POST", kMessages, StubAnswer::envelope(page(0, {})));
    http->on("POST", "/v1/37/notice/getdetail", StubAnswer::envelope(pf::Value::object({{"Id", 3001}, {"Title", "公告1"}})));
    open(false);
    auto& table = *screen->noticeTableView;
    ASSERT_TRUE(unreadShown(table, 0));
    pf::ui::tap(*row(table, 0));
    pass();
    ASSERT_EQ(top(), "NoticeDetailViewController");
    EXPECT_EQ(std::dynamic_pointer_cast<NoticeDetailViewController>(nav->topViewController())->noticeId, 3001);
    // Taken after the detail has opened. An equal count after the pop shows that the mark went
    // away through local state and not through a fresh answer.
    const auto asked = http->count(kNotices);
    nav->popViewControllerAnimated(false);
    pass();
    EXPECT_FALSE(unreadShown(table, 0));
    EXPECT_EQ(http->count(kNotices), asked) << "no new request";
    // Reloading fills the cells again from the screen's data. The mark staying hidden shows that
    // the read state is held outside the cell.
    table.reloadData();
    EXPECT_FALSE(unreadShown(table, 0)) << "kept for the visit";
    // The stub still reports the notice with IsRead 0. The pull-down drops what was remembered
    // locally, so the mark returns with the server's answer.
    table.beginReloadingDataHeader();
    pass();
    EXPECT_TRUE(unreadShown(table, 0)) << "the server's state again";
}

TEST_F(NoticeListScreen, FromTheSettingsTwoListsSwitchedBySegmentAndBySwiping) {
    http->on("POST", kNotices, StubAnswer::envelope(page(3, notices(1, 3))));
    // The first message is unread and the second read. The check on row 1 further down uses the
    // second.
    http->on("POST", kMessages, StubAnswer::envelope(page(2, {message(1, 0, 3001), message(2, 1, 9001, pf::Value::object({}), true)})));
    open(true);
    for (const char* text : {"消息公告", "公告通知", "系统消息"}) EXPECT_FALSE(pf::ui::findViewsByText(*window, text).empty()) << text;
    EXPECT_EQ(screen->segmentView->selectedSegmentIndex(), 0);
    tc::test::shot(*window, "notices-two-lists");
    const auto rects = screen->segmentView->segmentRects();
    // The segment's rectangle is in the control's own coordinates, while tapAt works on the
    // window, so the point is converted first.
    const auto at = screen->segmentView->convertPointTo({rects[1].midX(), rects[1].midY()}, window.get());
    pf::ui::tapAt(*window, at);
    pass();
    EXPECT_EQ(screen->curListTag, 1u);
    EXPECT_DOUBLE_EQ(screen->scrollView->contentOffset().x, screen->scrollView->frame().size.width);
    EXPECT_EQ(events().front(), "1001");
    EXPECT_FALSE(unreadShown(*screen->messageTableView, 1));
    tc::test::shot(*window, "notices-system-messages");

    const double width = screen->scrollView->frame().size.width;
    // The finger moves right by more than half the width, 225 on a view 375 wide, which brings the
    // left list back. The selected segment and curListTag have to follow the swipe just as they
    // follow a tap.
    pf::ui::drag(screen->scrollView, width * 0.6, 0, {-600, 0});
    pass(1.0);
    EXPECT_EQ(screen->curListTag, 0u);
    EXPECT_EQ(screen->segmentView->selectedSegmentIndex(), 0);
    EXPECT_DOUBLE_EQ(screen->scrollView->contentOffset().x, 0);
}

// The message list is opened from the settings, as the single-list form has no message table to
// tap in.
class SystemMessage : public NoticeListScreen {
protected:
    void openWith(pf::Value row, StubAnswer mark, bool overMain = false) {
        http->on("POST", kNotices, StubAnswer::envelope(page(0, {})));
        http->on("POST", kMessages, StubAnswer::envelope(page(1, {row})));
        // The mark's answer takes 0.3 seconds and the method returns 0.1 after the tap, so a test
        // can look at the screen while the mark is still unanswered.
        http->on("POST", kSetRead, mark.after(0.3));
        open(true, overMain);
        // The index is set in code and the action is then called by hand, which together stand for
        // a tap on the second segment.
        screen->segmentView->setSelectedSegmentIndex(1);
        screen->segmentAction();
        pass();
        // The parameter named row hides the method of the same name, hence this->.
        pf::ui::tap(*this->row(*screen->messageTableView, 0));
        pass(0.1);
    }
    const StubAnswer marked = StubAnswer::envelope(pf::Value::object({{"Result", 1}}));
};

TEST_F(SystemMessage, OpensItsScreenOnlyAfterTheReadMark) {
    openWith(message(41, 1, 9001), marked);
    EXPECT_EQ(top(), "MessageNocticeViewController") << "nothing before the mark's answer";
    EXPECT_EQ(http->last(kSetRead).formValue("id"), "41");
    pass();
    ASSERT_EQ(top(), "MyStudyViewController");
    // The plan id is the message's ObjectId. Message type 1 leads to the screen that a push
    // payload reaches with noticeTypeId 2, so the two numberings must not be mixed.
    EXPECT_EQ(std::dynamic_pointer_cast<MyStudyViewController>(nav->topViewController())->planId, 9001);
    nav->popViewControllerAnimated(false);
    pass();
    EXPECT_FALSE(unreadShown(*screen->messageTableView, 0));
}

TEST_F(SystemMessage, NamingNoScreenItReturnsToTheMainScreen) {
    pf::UserDefaults::standard().set("userProtocolReaded", pf::Value(true));
    answerLearner("learner");
    // Message type 2 is a task, and its TaskType 4 leads to no screen. The read mark succeeds all
    // the same, and the way back then needs a main screen in the stack, which the last argument
    // provides.
    openWith(message(42, 2, 7004, pf::Value::object({{"TaskType", 4}})), marked, true);
    pass(1.0);
    EXPECT_EQ(top(), "MainViewController");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(SystemMessage, AFailedMarkOpensNothing) {
    // The request itself is answered, but with code 2 and a message instead of a result. That has
    // to count as a failed mark: the list stays on top and the row keeps its unread mark.
    openWith(message(43, 0, 3001), StubAnswer::envelope(pf::Value(), 2, "消息不存在"));
    pass(1.0);
    EXPECT_EQ(top(), "MessageNocticeViewController");
    EXPECT_TRUE(unreadShown(*screen->messageTableView, 0));
}

TEST_F(SystemMessage, TypesAboveThreeAreQuestionsAndArticles) {
    // Data names an article and no question, so ArticleId decides and the object id 5 is not taken
    // for a question.
    openWith(message(44, 7, 5, pf::Value::object({{"ArticleId", 101}})), marked);
    pass();
    EXPECT_EQ(top(), "ArticleDetailViewController");
}

// Zero is a real message type here, not a missing one, and its ObjectId is used directly as the
// notice id.
TEST_F(SystemMessage, TypeZeroIsTheNoticeOfTheObject) {
    http->on("POST", "/v1/37/notice/getdetail", StubAnswer::envelope(pf::Value::object({{"Id", 3001}, {"Title", "公告1"}})));
    openWith(message(45, 0, 3001), marked);
    pass();
    ASSERT_EQ(top(), "NoticeDetailViewController");
    EXPECT_EQ(std::dynamic_pointer_cast<NoticeDetailViewController>(nav->topViewController())->noticeId, 3001);
}

}  // namespace
