// The learner's question list inside a host screen and the detail it builds: month sections and
// their order, equal ids once, separators, the own badge, the content line's colours, the offline
// rule, paging, the notifications; the detail's author header, its menus on the manual clock, the
// answer button, the deletions and the answer pages.
#include <gtest/gtest.h>

#include "app/qa/util/QAMeasure.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/DateFormat.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QuestionScreensSupport.h"
#include "tests/support/Shots.h"

using namespace qa_test;

namespace {

// The helpers drive real taps and simulated time: openList() shows the host with the list inside,
// and openDetail() goes on from there by tapping the first row. Answers must be registered on the
// stub before the screen opens, because the list sends its request as soon as it is shown. host
// and detail are kept as members so that a test can look at a screen after it was opened, and also
// let go of it on purpose.
class LearnerQuestionsTest : public QuestionScreensFixture {
protected:
    void SetUp() override {
        QuestionScreensFixture::SetUp();
        // The base set-up runs first, then the clock is fixed here, so the relative times in the
        // tests can be counted by hand: a question of 08:30:00 is 30 minutes old and one of
        // 08:59:40 is 20 seconds old.
        pf::WallClock::set(pf::parseDate("2026-12-17 09:00:00", "yyyy-MM-dd HH:mm:ss")->seconds);
    }
    std::shared_ptr<MyQAHost> openList(int type = 1) {
        host = pf::fw::makeBoard<MyQAHost>(type);
        showInStack(host);
        return host;
    }
    MyQAQuestionView& list() { return *host->list; }
    std::vector<MyQATableViewCell*> rows() {
        // The table is made 3000 points high so that the rows of a whole test fit without
        // scrolling, since only laid-out cells can be collected. The table keeps this frame
        // afterwards, so checks on its own size cannot follow this call.
        list().tableView->setFrame({0, 0, 320, 3000});
        list().tableView->layoutIfNeeded();
        return rowsOf<MyQATableViewCell>(*list().tableView, "MyQATableViewCell");
    }
    // Registers a list with the single question 5 and one page of answers, then gets to the detail
    // by tapping row 0. replies is the total the server claims and may exceed the rows given: 12
    // with ten rows leaves a second page to ask for. The cast yields null when the tap pushed
    // nothing or another screen, which is why callers wrap this in ASSERT_TRUE.
    std::shared_ptr<MyQADetailView> openDetail(std::int64_t asker, std::int64_t replies, pf::ValueList answerRows) {
        stub->on("POST", path("quiz/list"), page(1, {question(5, asker, "怎么灭火？", "2026-12-17 08:00:00", replies)}));
        stub->on("POST", path("quiz/replylist"), page(replies, answerRows));
        openList();
        pf::ui::tap(*rows()[0]);
        settle(0.6);
        detail = std::dynamic_pointer_cast<MyQADetailView>(nav->topViewController());
        return detail;
    }
    // The pointers are borrowed from the table, so collect them again after anything that may
    // reload it.
    std::vector<MyQADetailTableCell*> answerRows() {
        detail->tableview->layoutIfNeeded();
        return rowsOf<MyQADetailTableCell>(*detail->tableview, "MyQADetailTableCell");
    }
    std::shared_ptr<MyQAHost> host;
    std::shared_ptr<MyQADetailView> detail;
};

TEST_F(LearnerQuestionsTest, RowsGroupByMonthNewestFirstWithEqualIdsOnce) {
    // The rows arrive with March before April and the early April question before the late one, so
    // neither order can come from simply keeping the server's. Id 3 is sent twice, and the total
    // of 5 counts both copies.
    stub->on("POST", path("quiz/list"),
             page(5, {question(1, kMe, "三月的", "2015-03-02 10:00:00"), question(2, kMe, "四月早", "2015-04-01 10:00:00"),
                      question(3, kMe, "四月晚", "2015-04-20 10:00:00"), question(3, kMe, "四月晚", "2015-04-20 10:00:00"),
                      question(4, kMe, "去年底", "2014-12-31 23:00:00")}));
    openList();
    // Month keys have no leading zero. As plain text "2015-10" would sort below "2015-4", so the
    // order of sections must not rest on comparing these strings.
    EXPECT_EQ(list().arryOfMonths, (std::vector<std::string>{"2015-4", "2015-3", "2014-12"}));
    ASSERT_EQ(list().dicNote["2015-4"].size(), 2u);
    EXPECT_EQ(list().dicNote["2015-4"][0]->Id, 3);
    EXPECT_TRUE(shows("2015-4月"));
    EXPECT_TRUE(shows("2014-12月"));
    const auto shown = rows();
    // Five rows came in and four remain: id 3 and id 2 for April, id 1 for March, id 4 for
    // December 2014. The indexes below follow that order.
    ASSERT_EQ(shown.size(), 4u);
    // Rows 1 and 2 each close a month that has another one after it, so their line is hidden. Row
    // 0 has a neighbour in its own month, and row 3 keeps its line although it also closes a
    // month.
    EXPECT_TRUE(shown[1]->separatorView->hidden()) << "last of an earlier month";
    EXPECT_TRUE(shown[2]->separatorView->hidden());
    EXPECT_FALSE(shown[0]->separatorView->hidden());
    EXPECT_FALSE(shown[3]->separatorView->hidden()) << "last of the last month";
    tc::test::shot(*window, "qa_my_list_months");
}

TEST_F(LearnerQuestionsTest, TheOwnBadgeAndLabelWidthShowOnlyInListType1) {
    const std::string title = "一个非常非常非常非常非常非常长的课程名字";
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        // The rules of the first pass are dropped so that the second list is answered by its own
        // registration alone.
        stub->clearRules();
        stub->on("POST", path("quiz/list"),
                 page(2, {question(1, kMe, "我的", "2026-12-17 08:00:00", 0, title),
                          question(2, kOther, "别人的", "2026-12-17 07:00:00", 0, title)}));
        openList(type);
        const auto shown = rows();
        ASSERT_EQ(shown.size(), 2u);
        // Comparing with type == 1 checks both directions in one line: the badge must show in the
        // first pass and must be absent in the second. The colour check below works the same way,
        // while the width of 230 is expected in both passes.
        EXPECT_EQ(!shown[0]->wenImageView->hidden(), type == 1);
        EXPECT_DOUBLE_EQ(shown[0]->CourseLabel->frame().size.width, 230);
        EXPECT_EQ(shown[0]->CourseLabel->textColor == ColorScheme::sharedInstance().QAMyCourseColor, type == 1);
        // Another learner's question stays without the badge and in black, whichever list type is
        // open.
        EXPECT_TRUE(shown[1]->wenImageView->hidden());
        EXPECT_EQ(shown[1]->CourseLabel->textColor, pf::ui::Color::black());
        // The screen of this pass is taken down before the next one opens, so two lists are not
        // alive side by side.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(LearnerQuestionsTest, TheContentLineColoursTheMinutesFormAndHeightFollowsItsPieces) {
    stub->on("POST", path("quiz/list"),
             page(2, {question(1, kOther, "近的", "2026-12-17 08:30:00"), question(2, kOther, "刚刚的", "2026-12-17 08:59:40")}));
    openList(2);
    // The newest question comes first, so row 0 is the one of 08:59:40 although it was sent
    // second, and row 1 is the one of 08:30:00.
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0]->contentWebview->loadedHTML().find("#b2b2b2"), std::string::npos) << "刚刚";
    // Only the minutes form takes the scheme's time colour; at 20 seconds the text is still 刚刚 and
    // stays grey.
    EXPECT_NE(shown[1]->contentWebview->loadedHTML().find(ColorScheme::sharedInstance().QATimeColor), std::string::npos);
    // The row is 45 higher than its content, and the content is 8 higher than what piecesHeight()
    // measures, so the row stands 53 above the measured text. Time and section go into the
    // measurement as one string joined by a space; a change to either must reach both the drawing
    // and the height.
    EXPECT_DOUBLE_EQ(shown[1]->rowHeight, MyQATableViewCell::contentHeight(std::string("近的"), "30分钟前", "[第一节]") + 45);
    EXPECT_DOUBLE_EQ(MyQATableViewCell::contentHeight(std::string("近的"), "30分钟前", "[第一节]"),
                     qa::piecesHeight("近的", "<br/>", 290, 0, "30分钟前 [第一节]") + 8);
}

TEST_F(LearnerQuestionsTest, OfflineTheCacheIsNotShownAndTheTipTellsWhy) {
    // The first opening is online and succeeds, so the list has had its rows once before the
    // connection goes.
    stub->on("POST", path("quiz/list"), page(1, {question(1, kMe, "我的", "2026-12-17 08:00:00")}));
    openList();
    window->setRootViewController(nullptr);
    settle(3);
    // Clearing the record here makes the last check speak of the offline opening alone. The rule
    // for the list stays registered, so a request would have been answered: the empty screen comes
    // from not asking.
    stub->clearRecord();
    pf::net::Reachability::shared().setStatusForTests(0);
    openList();
    EXPECT_TRUE(list().tableView->hidden());
    EXPECT_FALSE(list().emptyView->hidden());
    EXPECT_TRUE(shows("讨论需在联网情况下查看"));
    EXPECT_TRUE(shows("暂无讨论内容"));
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(LearnerQuestionsTest, LoadMoreAsksThePageAfterTheRowsHeldWithoutChecks) {
    pf::ValueList items;
    // Each row needs its own id, because equal ids are merged and the number of rows held would
    // shrink.
    for (int i = 1; i <= 25; ++i) items.push_back(question(i, kMe, "问" + std::to_string(i), "2026-12-01 08:00:00"));
    stub->on("POST", path("quiz/list"), page(25, items));
    openList();
    // The first request carries no pageIndex at all.
    EXPECT_EQ(fields(path("quiz/list")),
              (std::vector<std::string>{"accessToken=tok", "quizType=1", "pageSize=10"}));
    stub->clearRecord();
    // The footer's callback is called directly, which spares the test from scrolling to the end.
    // With 25 rows held and a page size of 10, the index asked for is 25 / 10 rounded down, which
    // is 2.
    list().QLTableViewDelegate_beginLoadData_Footer();
    settle();
    EXPECT_EQ(stub->last().formValue("pageIndex"), "2");
}

TEST_F(LearnerQuestionsTest, AListThatBuiltNoDetailIgnoresTheChangedListNotification) {
    stub->on("POST", path("quiz/list"), page(1, {question(1, kMe, "我的", "2026-12-17 08:00:00")}));
    openList();
    stub->clearRecord();
    // This notice concerns a list that has built a detail. No row was tapped here, so it must
    // cause no request; the same notice after a tap does reload, as the next test shows.
    pf::NotificationCenter::defaultCenter().post(MyQACreateCtrl::kMyQAListNeedToUpdate);
    settle();
    EXPECT_TRUE(stub->requestsTo(path("quiz/list")).empty());
    pf::NotificationCenter::defaultCenter().post(MyQACreateCtrl::kQAListNeedToUpdate);
    settle();
    // The record is not cleared between the two posts, so the counts add up: one request after the
    // first notice, two after the second.
    EXPECT_EQ(stub->requestsTo(path("quiz/list")).size(), 1u);
    pf::NotificationCenter::defaultCenter().post(MyQAQuestionView::kTargetChanged);
    settle();
    EXPECT_EQ(stub->requestsTo(path("quiz/list")).size(), 2u);
}

TEST_F(LearnerQuestionsTest, ARowTapPushesTheDetailAndAChangedListReloads) {
    ASSERT_TRUE(openDetail(kOther, 1, {answer(1, kOther, "回答")}));
    EXPECT_EQ(detail->myId, 5);
    EXPECT_EQ(detail->cataLabelText, "[第一节]");
    // The question is an hour old by the fixed clock and shows its time of day, where one of 30
    // minutes shows the minutes form.
    EXPECT_EQ(detail->myTimeLabelText, "08:00");
    EXPECT_EQ(detail->navigationView()->m_titleLabel()->text(), "讨论详情");
    stub->clearRecord();
    // The tap in openDetail() has built a detail, so the notice that was ignored before now brings
    // exactly one reload.
    pf::NotificationCenter::defaultCenter().post(MyQACreateCtrl::kMyQAListNeedToUpdate);
    settle();
    EXPECT_EQ(stub->requestsTo(path("quiz/list")).size(), 1u);
}

TEST_F(LearnerQuestionsTest, AnotherLearnersHeaderIsGreyAndTakesNoTaps) {
    ASSERT_TRUE(openDetail(kOther, 1, {answer(1, kOther, "回答")}));
    EXPECT_EQ(detail->topBgView->backgroundColor(), pf::ui::Color::hex(0xF5F5F5));
    EXPECT_FALSE(detail->topBgView->userInteractionEnabled);
    EXPECT_TRUE(detail->discLabel->hidden());
    EXPECT_TRUE(detail->imageDirect->hidden());
    // The menu is not even created for another learner's question, so code that reaches for
    // shadeLayer has to allow for null.
    EXPECT_FALSE(detail->shadeLayer);
    tc::test::shot(*window, "qa_my_detail_other");
}

// The waits add up like this: the second tap falls 2.6 seconds after the first, and the next look
// comes 2.6 seconds after the second, 5.2 after the first. Without a restart the menu would be
// long gone by then. Another 1.5 seconds makes 4.1 since the second tap, past the three seconds
// and the slide.
TEST_F(LearnerQuestionsTest, TheAuthorsMenuSlidesInHidesAfterThreeSecondsAndRestartsOnASecondTap) {
    ASSERT_TRUE(openDetail(kMe, 0, {}));
    EXPECT_EQ(detail->topBgView->backgroundColor(), ColorScheme::sharedInstance().MyQADetailColor);
    auto& menu = *detail->shadeLayer;
    EXPECT_FALSE(menu.isShowing());
    EXPECT_FALSE(menu.deleteButton->hidden()) << "no answers: delete and edit";
    pf::ui::tap(*detail->myLabelName);
    settle(0.6);
    EXPECT_TRUE(menu.isShowing());
    tc::test::shot(*window, "qa_my_detail_author_menu");
    settle(2.0);
    pf::ui::tap(*detail->myLabelName);
    settle(0.6);
    settle(2.0);
    EXPECT_TRUE(menu.isShowing()) << "the second tap restarted the three seconds";
    settle(1.5);
    EXPECT_FALSE(menu.isShowing());
    pf::ui::tap(*detail->myLabelName);
    settle(0.6);
    // Only 0.6 seconds have passed since the menu was called, and 1.2 have passed at the check, so
    // the timer cannot be what hides it.
    pf::ui::tap(*detail->kongBaiBgView);
    settle(0.6);
    EXPECT_FALSE(menu.isShowing()) << "a tap elsewhere hides it";
}

TEST_F(LearnerQuestionsTest, AMenuTimerOfAScreenThatHasGoneDoesNothing) {
    ASSERT_TRUE(openDetail(kMe, 1, {answer(2, kMe, "我答的")}));
    // An answer's menu and the header's menu are both started, so two timers are pending when the
    // screens go. Despite its name, moveOutFromRight() brings the menu into view.
    answerRows()[0]->moveOutFromRight();
    detail->shadeLayer->moveOutFromRight();
    settle(0.6);
    // Only a weak pointer is kept, so that the test itself does not hold the menu alive. Every
    // owner is then released in turn: the stack's entry, detail, the window's root, host and nav.
    std::weak_ptr<QASlideMenu> menu = detail->shadeLayer;
    nav->popViewControllerAnimated(false);
    detail.reset();
    window->setRootViewController(nullptr);
    host.reset();
    nav.reset();
    // Four more seconds carry the clock past the moment the timers would fire. They must neither
    // touch the released screen nor keep the menu alive.
    settle(4.0);
    EXPECT_TRUE(menu.expired());
}

TEST_F(LearnerQuestionsTest, AQuestionWithAnswersOffersOnlyEditAndAnOwnAnswerHidesTheAnswerButton) {
    ASSERT_TRUE(openDetail(kMe, 2, {answer(1, kOther, "回答"), answer(2, kMe, "我答的")}));
    EXPECT_TRUE(detail->shadeLayer->deleteButton->hidden());
    // With the delete button hidden, the edit button is centred at 320 * 7 / 8 = 280.
    EXPECT_DOUBLE_EQ(detail->shadeLayer->editButton->center().x, 320.0 * 7 / 8);
    // One own answer among the rows is enough to hide the button, and the table then takes its
    // space down to the bottom edge. While the button shows, the table ends 44 points higher.
    EXPECT_TRUE(detail->buttonAnswer->hidden());
    EXPECT_DOUBLE_EQ(detail->tableview->frame().maxY(), detail->bgView->frame().size.height);
    EXPECT_EQ(detail->replyCountLabel->text(), "2");
}

TEST_F(LearnerQuestionsTest, TheAnswerButtonShowsUntilTheEditorTellsOfAnAnswer) {
    ASSERT_TRUE(openDetail(kOther, 1, {answer(1, kOther, "回答")}));
    EXPECT_FALSE(detail->buttonAnswer->hidden());
    EXPECT_DOUBLE_EQ(detail->tableview->frame().maxY(), detail->bgView->frame().size.height - 44);
    pf::ui::tap(*detail->buttonAnswer);
    settle(0.5);
    auto editor = std::dynamic_pointer_cast<MyQACreateCtrl>(presented());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->type, 2);
    // For a new answer the editor gets the id of the question, 5 from openDetail().
    EXPECT_EQ(editor->myQuizId, 5);
    // The editor is dismissed without submitting, so the notice posted by hand on the next line is
    // the only cause for the button to go. It is checked without waiting, as observers are called
    // during post().
    presented()->presentingViewController()->dismissViewControllerAnimated(false);
    pf::NotificationCenter::defaultCenter().post(MyQACreateCtrl::kLetMeReplyButtonNeedToHide);
    EXPECT_TRUE(detail->buttonAnswer->hidden());
}

TEST_F(LearnerQuestionsTest, AnOwnAnswerRowSlidesItsMenuInAndAHeaderTapHidesIt) {
    // Both the question and the answer belong to the learner, because the header has a menu only
    // for its author and this test needs both menus.
    ASSERT_TRUE(openDetail(kMe, 1, {answer(2, kMe, "我答的")}));
    auto shown = answerRows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->backgroundColor(), pf::ui::Color::hex(0xE3F4FF));
    pf::ui::tap(*shown[0]->QAContent);
    settle(0.6);
    EXPECT_TRUE(shown[0]->shadeLayer->isShowing());
    // One tap on the header does two things: it closes the menu open in the row and slides in its
    // own, so two menus are not open together.
    pf::ui::tap(*detail->myLabelName);
    settle(0.6);
    EXPECT_FALSE(shown[0]->shadeLayer->isShowing());
    EXPECT_TRUE(detail->shadeLayer->isShowing());
}

TEST_F(LearnerQuestionsTest, EditingAnOwnAnswerFromItsMenuOpensTheAnswerEditor) {
    ASSERT_TRUE(openDetail(kMe, 1, {answer(2, kMe, "我答的")}));
    auto row = answerRows()[0];
    row->moveOutFromRight();
    settle(0.6);
    pf::ui::tap(*row->shadeLayer->editButton);
    settle(0.5);
    auto editor = std::dynamic_pointer_cast<MyQACreateCtrl>(presented());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->type, 4);
    // isReply is text, not a bool. For an edited answer myQuizId holds the id of the answer, 2,
    // and not that of question 5.
    EXPECT_EQ(editor->isReply, "true");
    EXPECT_EQ(editor->myQuizId, 2);
    EXPECT_EQ(editor->contentText, "我答的");
}

TEST_F(LearnerQuestionsTest, DeletingTheQuestionPopsAtOnceAndARefusalKeepsIt) {
    ASSERT_TRUE(openDetail(kMe, 0, {}));
    // A code other than the accepted one counts as a refusal. The tip shows the screen's own 删除失败
    // rather than the server's text, and the detail stays on top.
    stub->on("POST", path("quiz/delete"), written(3, "不能删除"));
    detail->shadeLayer->moveOutFromRight();
    settle(0.6);
    pf::ui::tap(*detail->shadeLayer->deleteButton);
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "确定删除该讨论吗？");
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle(0.7);
    EXPECT_TRUE(shows("删除失败"));
    EXPECT_EQ(nav->topViewController(), detail);
    settle(5);
    stub->clearRules();
    stub->on("POST", path("quiz/delete"), written());
    // The list under the detail may ask again after the deletion, so it is given an empty page.
    stub->on("POST", path("quiz/list"), page(0, {}));
    // deleteAction() is the step behind the confirmation, so no alert has to be answered here. The
    // pop is expected within 0.1 seconds, without the delay the note page has.
    detail->deleteAction();
    settle(0.1);
    EXPECT_NE(nav->topViewController(), detail);
    EXPECT_TRUE(shows("删除成功"));
}

TEST_F(LearnerQuestionsTest, DeletingAnAnswerTellsItsTipsOnlineAndOffline) {
    ASSERT_TRUE(openDetail(kMe, 1, {answer(2, kMe, "我答的")}));
    stub->on("POST", path("quiz/deletereply"), StubAnswer::failure());
    // The connection is cut only once the detail is open: an offline list shows no rows, so there
    // would be nothing to tap.
    pf::net::Reachability::shared().setStatusForTests(0);
    ASSERT_EQ(answerRows().size(), 1u);
    auto row = answerRows()[0];
    pf::ui::tap(*row->QAContent);
    settle(0.6);
    pf::ui::tap(*row->shadeLayer->deleteButton);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "确定删除该回答吗？");
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle(0.7);
    EXPECT_TRUE(shows("网络不给力，请稍后重试"));
    // The answer leaves the model only when the server has accepted the deletion, so a failed one
    // must still hold its single row.
    EXPECT_EQ(detail->model1->contentAnswer.size(), 1u);
}

TEST_F(LearnerQuestionsTest, AnswersPageByTenOnTheFooter) {
    ASSERT_TRUE(openDetail(kOther, 12, answers(1, 10)));
    // Pages count from zero and the first request leaves the index out. Ten rows held then lead to
    // pageIndex 1, and the two rows of that page are appended, 10 + 2 = 12, rather than replacing
    // the first ten.
    EXPECT_FALSE(stub->last(path("quiz/replylist")).formValue("pageIndex"));
    stub->clearRules();
    stub->on("POST", path("quiz/replylist"), page(12, answers(11, 2)));
    detail->QLTableViewDelegate_beginLoadData_Footer();
    settle();
    EXPECT_EQ(stub->last(path("quiz/replylist")).formValue("pageIndex"), "1");
    EXPECT_EQ(detail->model1->contentAnswer.size(), 12u);
}

}  // namespace
