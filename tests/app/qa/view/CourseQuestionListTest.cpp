// The course question list as a learner uses it on the discussion screen: stored rows and the
// refresh policy, loading, empty and failure states, paging by 20, the rows' texts and heights,
// the notifications, the detail built from a row, and the screen's title and ask button.
#include <gtest/gtest.h>

#include "app/qa/util/QAMeasure.h"
#include "app/qa/view/question/DiscussViewController.h"
#include "platform/foundation/DateFormat.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QuestionScreensSupport.h"
#include "tests/support/Shots.h"

using namespace qa_test;

namespace {

// The clock stands at this moment in every test here, so texts such as "10分钟前" come out the same
// on each run.
constexpr const char* kNow = "2026-12-17 09:00:00";

// Questions numbered from `from` upwards, so questions(41, 5) gives 41 to 45. The number is also
// in the text, which lets a test tell which question a row shows; the reply counts run through 0,
// 1 and 2.
pf::ValueList questions(std::int64_t from, std::int64_t count) {
    pf::ValueList out;
    for (std::int64_t i = from; i < from + count; ++i)
        out.push_back(question(i, kOther, "问题" + std::to_string(i), "2026-12-17 08:30:00", i % 3));
    return out;
}

// The tests set the stub's rules, open the discussion screen and then read its list through the
// helpers. openScreen() replaces the screen, so anything taken from list() or rows() before
// belongs to the old one.
class CourseQuestionListTest : public QuestionScreensFixture {
protected:
    void SetUp() override {
        QuestionScreensFixture::SetUp();
        pf::WallClock::set(pf::parseDate(kNow, "yyyy-MM-dd HH:mm:ss")->seconds);
    }
    // The title is set before the screen is shown. Without an argument the host gives none.
    std::shared_ptr<DiscussViewController> openScreen(const std::optional<std::string>& title = std::nullopt) {
        screen = pf::fw::makeBoard<DiscussViewController>();
        screen->setMyTitle(title);
        showInStack(screen);
        return screen;
    }
    CourseQuestionView& list() { return *screen->questionView; }
    // Counts the list requests since the record was last cleared, which is why many tests clear it
    // right after opening.
    std::size_t lists() const { return stub->requestsTo(path("quiz/list")).size(); }
    std::vector<CourseQuestionTableViewCell*> rows() {
        return rowsOf<CourseQuestionTableViewCell>(*list().tableView, "CourseQuestionTableViewCell");
    }
    std::shared_ptr<DiscussViewController> screen;
};

TEST_F(CourseQuestionListTest, TheFirstPageIsAskedOverTheLoadingViewForEveryCourseOfType3) {
    // The delay keeps the first page away long enough to see the loading view.
    stub->on("POST", path("quiz/list"), page(2, questions(1, 2)).after(1.0));
    openScreen();
    EXPECT_FALSE(list().loadingView->hidden());
    settle(0.6);
    EXPECT_EQ(fields(path("quiz/list")),
              (std::vector<std::string>{"accessToken=tok", "courseId=0", "quizType=3", "pageIndex=0", "pageSize=20"}));
    EXPECT_TRUE(list().loadingView->hidden());
    // The list's own ask button stays hidden here; asking goes through the right button of the
    // navigation bar, as a later test shows.
    EXPECT_TRUE(list().askButton->hidden());
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0]->contentWebview->plainText(), "问题1");
    tc::test::shot(*window, "qa_discuss_list");
}

TEST_F(CourseQuestionListTest, StoredRowsShowWithoutARequestWithinTheRefreshTimeAndAPullAsksAgain) {
    stub->on("POST", path("quiz/list"), page(1, questions(1, 1)));
    openScreen();
    stub->clearRecord();
    // The screen is closed and opened anew, so the row seen next can only come from what the first
    // visit stored.
    window->setRootViewController(nullptr);
    openScreen();
    EXPECT_EQ(lists(), 0u);
    EXPECT_EQ(rows().size(), 1u);
    // Even with the full refresh time gone by, stored rows are enough and no request goes out.
    // Only the pull below asks.
    pf::WallClock::shift(RefreshConfig::kRefreshSeconds);
    window->setRootViewController(nullptr);
    openScreen();
    EXPECT_EQ(lists(), 0u) << "stored rows are shown and not asked again";
    list().QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(lists(), 1u);
}

TEST_F(CourseQuestionListTest, AnEmptyListShowsItsEmptyViewWhoseTapAsksAgain) {
    stub->on("POST", path("quiz/list"), page(0, {}));
    openScreen();
    EXPECT_FALSE(list().emptyView->hidden());
    EXPECT_TRUE(shows("暂无讨论交流"));
    stub->clearRecord();
    // The empty view doubles as a retry button: one tap, one request.
    pf::ui::tap(*list().emptyView);
    settle();
    EXPECT_EQ(lists(), 1u);
}

TEST_F(CourseQuestionListTest, AFailureTellsItAndKeepsTheRowsShown) {
    stub->on("POST", path("quiz/list"), page(1, questions(1, 1)));
    openScreen();
    stub->clearRules();
    // The first load succeeded, so there is a row to keep when the pull fails.
    stub->on("POST", path("quiz/list"), StubAnswer::failure());
    list().QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_TRUE(shows("获取讨论列表失败"));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CourseQuestionListTest, ScrollingPagesByTwentyUntilTheTotalIsHeld) {
    stub->on("POST", path("quiz/list"), page(45, questions(1, 20)));
    openScreen();
    // Each pair holds the first question of a page and the index expected for it. With 45 in total
    // the pages bring 20, 20 and 5 rows.
    for (const auto& [from, expected] : {std::pair<int, const char*>{21, "1"}, {41, "2"}}) {
        stub->clearRules();
        stub->on("POST", path("quiz/list"), page(45, questions(from, from == 41 ? 5 : 20)));
        scrollToEnd(*list().tableView);
        settle();
        EXPECT_EQ(stub->last().formValue("pageIndex"), expected);
    }
    EXPECT_EQ(list().model1->contentArray.size(), 45u);
    EXPECT_TRUE(list().isLoadingFinish());
    stub->clearRecord();
    scrollToEnd(*list().tableView);
    settle();
    // All 45 are held, so reaching the end again asks for nothing and the footer says there is no
    // more.
    EXPECT_EQ(lists(), 0u);
    EXPECT_EQ(list().tableFootView->text(), "没有更多了");
}

// A question posted meanwhile shifts the server's pages by one: the repeated row still counts,
// so the next scroll asks for the page after.
TEST_F(CourseQuestionListTest, AShiftedSecondPageDoesNotHoldPagingBack) {
    stub->on("POST", path("quiz/list"), page(45, questions(1, 20)));
    openScreen();
    stub->clearRules();
    // This page brings 20 to 39, so question 20 comes twice. Counted with the repeat, 40 rows are
    // held and 40 / 20 gives index 2; without it 39 / 20 would give 1, and the same page would be
    // asked for over and over.
    stub->on("POST", path("quiz/list"), page(45, questions(20, 20)));
    scrollToEnd(*list().tableView);
    settle();
    stub->clearRecord();
    scrollToEnd(*list().tableView);
    settle();
    EXPECT_EQ(stub->last().formValue("pageIndex"), "2");
}

TEST_F(CourseQuestionListTest, RowsKeepTheirQuestionsAfterScrollingAndAPull) {
    // The total equals the rows sent, so scrolling to the end asks for no further page and only
    // the reuse of rows is tested.
    stub->on("POST", path("quiz/list"), page(20, questions(1, 20)));
    openScreen();
    auto& table = *list().tableView;
    // Going down and up twice makes the table reuse its cells; a cell that kept an earlier text
    // would show up in the check below.
    for (int pass = 0; pass < 2; ++pass) {
        scrollToEnd(table);
        table.setContentOffset({0, 0});
        table.layoutIfNeeded();
    }
    list().QLTableViewDelegate_beginLoadData_Header();
    settle();
    table.layoutIfNeeded();
    // `path` is an index path here and hides the helper of the same name used for the request
    // paths. Rows count from 0 and questions from 1, hence the + 1.
    for (const auto& path : table.indexPathsForVisibleRows()) {
        auto* row = static_cast<CourseQuestionTableViewCell*>(table.cellForRowAtIndexPath(path).get());
        EXPECT_EQ(row->contentWebview->plainText(), "问题" + std::to_string(path.row + 1)) << "row " << path.row;
    }
}

TEST_F(CourseQuestionListTest, AFailedNextPageIsAskedAgainByTheNextScrollToTheEnd) {
    stub->on("POST", path("quiz/list"), page(45, questions(1, 20)));
    openScreen();
    stub->clearRules();
    stub->on("POST", path("quiz/list"), StubAnswer::failure());
    scrollToEnd(*list().tableView);
    settle();
    EXPECT_TRUE(shows("获取讨论列表失败"));
    EXPECT_FALSE(shows("正在加载")) << "nothing is loading after the failure";
    stub->clearRules();
    stub->clearRecord();
    stub->on("POST", path("quiz/list"), page(45, questions(21, 20)));
    scrollToEnd(*list().tableView);
    settle();
    ASSERT_EQ(lists(), 1u);
    // The failed page must not count as loaded: index 1 is asked for again, and the table then
    // holds 20 + 20 rows.
    EXPECT_EQ(stub->last().formValue("pageIndex"), "1");
    EXPECT_EQ(list().tableView->numberOfRowsInSection(0), 40);
}

TEST_F(CourseQuestionListTest, RowsShowTheirCountsTimesAndHeights) {
    struct Case {
        std::int64_t replies;
        const char* created;
        const char* count;
        const char* time;
    };
    // Seen from 09:00, 30 seconds is "just now", 59 minutes 59 seconds is cut to 59 minutes, 90
    // minutes shows the time of day, the day before gets "昨天" and older dates show the day alone.
    // Counts stay plain up to 999 and are then cut to whole thousands, so 1999 reads 1K.
    const Case cases[] = {{0, "2026-12-17 08:59:30", "0", "刚刚"},
                          {999, "2026-12-17 08:00:01", "999", "59分钟前"},
                          {1000, "2026-12-17 07:30:00", "1K", "07:30"},
                          {1999, "2026-12-16 21:10:00", "1K", "昨天 21:10"},
                          {5, "2026-11-30 23:00:00", "5", "2026-11-30"}};
    pf::ValueList items;
    std::int64_t id = 1;
    for (const auto& c : cases) items.push_back(question(id++, kOther, "one<br>two<br>three<br>four", c.created, c.replies));
    stub->on("POST", path("quiz/list"), page(5, items));
    openScreen();
    // The table is made 2000 high so that all five rows are laid out at once.
    list().tableView->setFrame({0, 0, 320, 2000});
    list().tableView->layoutIfNeeded();
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 5u);
    const double height = qa::piecesHeight("one<br>two<br>three<br>four", "<br>", 320, 600) + 8;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(cases[i].count);
        EXPECT_EQ(shown[i]->replyCountLabel->text(), cases[i].count);
        EXPECT_EQ(shown[i]->TimeLabel->text(), cases[i].time);
        // A row is its content height plus 65, and the course label starts exactly where the
        // content ends.
        EXPECT_DOUBLE_EQ(shown[i]->rowHeight, height + 65);
        EXPECT_DOUBLE_EQ(shown[i]->CourseLabel->frame().origin.y, shown[i]->contentWebview->frame().maxY());
        EXPECT_TRUE(shown[i]->recommandImage->hidden());
    }
    // A question without replies has a picture of its own; one reply or more gets the other.
    EXPECT_EQ(shown[0]->replyCountImage->image(), pf::ui::Image::named("course_question_count_zero"));
    EXPECT_EQ(shown[1]->replyCountImage->image(), pf::ui::Image::named("course_question_count"));
    // Guards the expected height itself: if the text were measured as one piece, both sides above
    // could agree on a wrong value. The 1 allows for rounding.
    EXPECT_GT(height, 4 * qa::piecesHeight("one", "<br>", 320, 600) - 1) << "four pieces measured";
}

TEST_F(CourseQuestionListTest, ContentHeightGetsFifteenBelowSevenForChineseElseEight) {
    const std::string chinese = "灭火器怎么用？";
    const double measured = qa::piecesHeight(chinese, "<br>", 320, 600);
    // The extra space depends on both version and text: Chinese gets 15 on 6.1, while Latin text
    // there and Chinese on 7.0 get 8.
    setSystemVersion("6.1");
    EXPECT_DOUBLE_EQ(CourseQuestionTableViewCell::contentHeight(chinese), measured + 15);
    EXPECT_DOUBLE_EQ(CourseQuestionTableViewCell::contentHeight(std::string("latin")),
                     qa::piecesHeight("latin", "<br>", 320, 600) + 8);
    setSystemVersion("7.0");
    EXPECT_DOUBLE_EQ(CourseQuestionTableViewCell::contentHeight(chinese), measured + 8);
}

TEST_F(CourseQuestionListTest, TheListDoesNotScrollWhileItsFirstPageIsAsked) {
    stub->on("POST", path("quiz/list"), page(1, questions(1, 1)));
    openScreen();
    stub->clearRules();
    // The first load is over; only this second one is slow, so 0.1 s falls inside the request and
    // 0.7 s after it.
    stub->on("POST", path("quiz/list"), page(1, questions(1, 1)).after(0.5));
    list().QLTableViewDelegate_beginLoadData_Header();
    settle(0.1);
    EXPECT_FALSE(list().tableView->scrollEnabled);
    settle(0.6);
    EXPECT_TRUE(list().tableView->scrollEnabled);
}

TEST_F(CourseQuestionListTest, PullingTheListDownAsksTheFirstPageAgain) {
    stub->on("POST", path("quiz/list"), page(3, questions(1, 3)));
    openScreen();
    const auto before = lists();
    // A real drag of 120 downwards, where other tests call the header method directly; this one
    // proves that the gesture leads to the same request.
    pf::ui::drag(list().tableView, 0, 120);
    settle(0.5);
    EXPECT_EQ(lists(), before + 1);
    EXPECT_EQ(stub->last(path("quiz/list")).formValue("pageIndex"), "0");
}

TEST_F(CourseQuestionListTest, BothNotificationsAskTheFirstPageTheSecondOnlyOnline) {
    stub->on("POST", path("quiz/list"), page(1, questions(1, 1)));
    openScreen();
    auto& centre = pf::NotificationCenter::defaultCenter();
    stub->clearRecord();
    centre.post(MyQACreateCtrl::kQAListNeedToUpdate);
    settle();
    EXPECT_EQ(lists(), 1u);
    centre.post(MyQACreateCtrl::kMyQAListNeedToUpdate);
    settle();
    EXPECT_EQ(lists(), 2u);
    // With the connection cut, the second notification must leave the count at 2.
    pf::net::Reachability::shared().setStatusForTests(0);
    centre.post(MyQACreateCtrl::kMyQAListNeedToUpdate);
    settle();
    EXPECT_EQ(lists(), 2u);
}

TEST_F(CourseQuestionListTest, ARowTapPushesItsDetailWithTheRowsFields) {
    // Created at 08:50, ten minutes before the fixed clock. The detail receives that time as
    // finished text, along with the row's other fields.
    stub->on("POST", path("quiz/list"), page(1, {question(7, kOther, "为什么？", "2026-12-17 08:50:00", 3)}));
    stub->on("POST", path("quiz/replylist"), page(3, answers(1, 3)));
    openScreen();
    pf::ui::tap(*rows()[0]);
    settle(0.6);
    auto detail = std::dynamic_pointer_cast<CourseQuestionDetailViewController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->myId, 7);
    EXPECT_EQ(detail->m_QAtype, 3);
    EXPECT_EQ(detail->contentText, "为什么？");
    EXPECT_EQ(detail->courseLabelText, "安全课");
    EXPECT_EQ(detail->myTimeLabelText, "10分钟前");
    EXPECT_EQ(detail->myLabelNameText, "张三");
    EXPECT_EQ(detail->myUserId, kOther);
    EXPECT_FALSE(detail->isRecommend);
    // The last request is the detail's own for its answers, so it must carry the id of the tapped
    // question.
    EXPECT_EQ(stub->last().formValue("quizId"), "7");
}

TEST_F(CourseQuestionListTest, TheTitleIsTheHostsForAMemberAndTheAskButtonOpensTheEditor) {
    stub->on("POST", path("quiz/list"), page(0, {}));
    // A visitor sees the built-in title even though the host passed one; a member sees the host's.
    // The flag lives in a shared object, so it is set explicitly for both halves.
    VisitConfig::sharedInstance().setIsVisit(true);
    openScreen(std::string("同事讨论"));
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "讨论交流");
    VisitConfig::sharedInstance().setIsVisit(false);
    window->setRootViewController(nullptr);
    openScreen(std::string("同事讨论"));
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "同事讨论");
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    settle(0.5);
    auto editor = std::dynamic_pointer_cast<MyQACreateCtrl>(nav->presentedViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->type, 1);
    // The course id is the text "0", the same value the list sends as courseId.
    EXPECT_EQ(editor->courseId, "0");
    EXPECT_EQ(editor->catalogId, 0);
    // The text field has the focus at once, so the learner can type without tapping it.
    EXPECT_TRUE(editor->textViewComment->isFirstResponder());
}

TEST_F(CourseQuestionListTest, ANewQuestionScrollsTheScreenToTheTop) {
    stub->on("POST", path("quiz/list"), page(20, questions(1, 20)));
    openScreen();
    // Starts away from the top; the reload after the notification has to bring the list back to 0,
    // where the new question stands.
    list().tableView->setContentOffset({0, 300});
    pf::NotificationCenter::defaultCenter().post(MyQACreateCtrl::kQAListNeedToUpdate);
    settle();
    EXPECT_DOUBLE_EQ(list().tableView->contentOffset().y, 0);
}

}  // namespace
