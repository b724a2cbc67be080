// The course question detail as the asker and as another learner use it: the header's buttons
// and heights, the answer count, paging by 10, the show-all rule, own answers, answering, the
// editors of each action, both deletions and the screen following the editor's notifications.
#include <gtest/gtest.h>

#include "app/qa/util/QAMeasure.h"
#include "app/qa/view/question/CourseQuestionDetailViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QuestionScreensSupport.h"
#include "tests/support/Shots.h"

using namespace qa_test;

namespace {

// A plain screen under the detail, as the discussion screen lies under it.
class Beneath : public BaseViewController {
public:
    std::string className() const override { return "Beneath"; }
};

// Each test sets the stub's rules first and then calls open(), because loadData() runs inside it
// and asks for the answers at once. The detail sits second in the stack, over a plain screen, so a
// test can tell a pop from a screen that stayed.
class CourseQuestionDetailTest : public QuestionScreensFixture {
protected:
    // The fields are filled by hand, the way a tapped row of the question list hands them over,
    // and they must be in place before loadData() reads them. Only then is the detail pushed. It
    // stays in the member too, so a test that wants the screen gone has to reset that.
    std::shared_ptr<CourseQuestionDetailViewController> open(std::int64_t asker, std::int64_t replies,
                                                              const std::string& text = "怎么灭火？") {
        showInStack(pf::fw::makeBoard<Beneath>());
        detail = CourseQuestionDetailViewController::create();
        detail->myId = 5;
        detail->myUserId = asker;
        detail->contentText = text;
        detail->myLabelNameText = "问的人";
        detail->courseLabelText = "安全课";
        detail->myTimeLabelText = "5分钟前";
        detail->answersLabelNumText = std::to_string(replies);
        detail->loadData();
        push(detail);
        return detail;
    }
    // The layout pass comes first so that the rows exist after a reload. The pointers belong to
    // the table: call this again after anything that reloads it instead of keeping an old result.
    std::vector<CourseQADetailTableCell*> rows() {
        detail->tableview->layoutIfNeeded();
        return rowsOf<CourseQADetailTableCell>(*detail->tableview, "CourseQADetailTableCell");
    }
    // The row of an answer, scrolled into sight.
    CourseQADetailTableCell* rowAt(int index) {
        // A row out of sight may have no cell, hence the scroll and the layout before the lookup.
        // The scroll can also recycle rows fetched earlier.
        detail->tableview->scrollToRowAtIndexPath({0, index}, pf::ui::TableViewScrollPosition::Top, false);
        detail->tableview->layoutIfNeeded();
        return static_cast<CourseQADetailTableCell*>(detail->tableview->cellForRowAtIndexPath({0, index}).get());
    }
    std::string title(int index) { return rowAt(index)->btnShowAll->titleForState(pf::ui::ControlStateNormal).value_or(""); }
    // The expected text height of an answer: 15 point system font wrapped at a width of 248. The
    // row heights below are built on it, so a change of font or width in the row has to be made
    // here as well.
    static double measured(const std::string& text) {
        return pf::ui::TextMetrics::sizeOf(text, pf::ui::Font::systemFont(15), {248, 2000}, pf::ui::LineBreakMode::WordWrap)
            .height;
    }
    // A text of Latin words whose measured height is at least `least`.
    static std::string textOfHeight(double least) {
        // Words are added one at a time, so the result is the first text to reach the height and
        // can overshoot it by part of a line. Keep `least` under the 2000 limit given to
        // measured(), or a height capped there would never end the loop.
        std::string text = "word";
        while (measured(text) < least) text += " word";
        return text;
    }
    std::shared_ptr<CourseQuestionDetailViewController> detail;
};

TEST_F(CourseQuestionDetailTest, TheHeaderButtonsFollowOwnershipAndAnswers) {
    struct Case {
        std::int64_t asker;
        std::int64_t answers;
        bool edit, del;
    };
    // Someone else's question offers neither button, an own one without answers offers both, and
    // an own one with two answers can still be edited but no longer deleted.
    for (const auto& c : {Case{kOther, 0, false, false}, Case{kMe, 0, true, true}, Case{kMe, 2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.asker) + "/" + std::to_string(c.answers));
        // Without this the answer page of the previous pass would still be among the rules.
        stub->clearRules();
        stub->on("POST", path("quiz/replylist"), page(c.answers, answers(1, c.answers)));
        open(c.asker, c.answers);
        EXPECT_EQ(!detail->editButton->hidden(), c.edit);
        EXPECT_EQ(!detail->delButton->hidden(), c.del);
        if (c.answers > 0) {
            // With the delete button hidden, the edit button moves into its place, so both frames
            // start at the same x.
            EXPECT_DOUBLE_EQ(detail->editButton->frame().origin.x, detail->delButton->frame().origin.x);
        } else if (c.edit) {
            // With both shown they touch: the right edge of edit is the left edge of delete.
            EXPECT_DOUBLE_EQ(detail->editButton->frame().maxX(), detail->delButton->frame().origin.x);
        }
        // The stack of this pass is taken down before the next open() builds its own.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(CourseQuestionDetailTest, TheHeaderIsTallerByTheEditButtonAndTheCountCountsAfterThePage) {
    // The page is held back for a second so that the count can be read before it arrives.
    stub->on("POST", path("quiz/replylist"), page(3, answers(1, 3)).after(1.0));
    open(kOther, 3, "一行<br/>两行");
    // The text is cut at its break tag, the pieces are measured at a width of 290, and 8 is added
    // for the web view. The asker's header further down has the same text, so this value serves
    // both.
    const double web = qa::piecesHeight("一行<br/>两行", "<br/>", 290) + 8;
    EXPECT_DOUBLE_EQ(detail->contentWebview->frame().size.height, web);
    EXPECT_DOUBLE_EQ(detail->headerView->frame().size.height, web + 105);
    // The label starts from 0 although the detail was handed a count of 3; it follows the loaded
    // page and not the field.
    EXPECT_EQ(detail->replyCountLabel->text(), "0条回答");
    settle(0.6);
    EXPECT_EQ(detail->replyCountLabel->text(), "3条回答");
    EXPECT_EQ(detail->answersLabelNumText, "3");
    window->setRootViewController(nullptr);
    settle();
    open(kMe, 0, "一行<br/>两行");
    // The asker's header is 125 above the web height instead of 105, which leaves 20 for the row
    // with the edit button.
    EXPECT_DOUBLE_EQ(detail->headerView->frame().size.height, web + 125);
    EXPECT_DOUBLE_EQ(detail->tableview->frame().origin.y, detail->headerView->frame().maxY());
}

TEST_F(CourseQuestionDetailTest, TwelveAnswersComeInTwoPagesAndNoThirdIsAsked) {
    // The total says 12 but only ten answers come, which is what leaves a second page to ask for.
    stub->on("POST", path("quiz/replylist"), page(12, answers(1, 10)));
    open(kOther, 12);
    EXPECT_EQ(detail->model1->contentAnswer.size(), 10u);
    stub->clearRules();
    // The rule is swapped so that the next request brings answers 11 and 12, as the second page
    // would.
    stub->on("POST", path("quiz/replylist"), page(12, answers(11, 2)));
    stub->clearRecord();
    detail->QLTableViewDelegate_beginLoadData_Footer();
    settle();
    // Pages count from 0, so index 1 is the second page.
    EXPECT_EQ(stub->last().formValue("pageIndex"), "1");
    EXPECT_EQ(stub->last().formValue("pageSize"), "10");
    EXPECT_EQ(detail->model1->contentAnswer.size(), 12u);
    stub->clearRecord();
    // Twelve held against a total of 12: the footer call must end without a request.
    detail->QLTableViewDelegate_beginLoadData_Footer();
    settle();
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(CourseQuestionDetailTest, LongAnswersFoldAt114AndOneFlagServesAllRows) {
    // The fold starts at a height of 114, the limit included. The three texts lie below it, at or
    // just past it, and clearly above it.
    const std::string shortText = textOfHeight(100), longA = textOfHeight(114), longB = textOfHeight(130);
    // textOfHeight() may overshoot its 100; if it reached 114 the short text would fold too and
    // the checks on row 0 would mean nothing.
    ASSERT_LT(measured(shortText), 114);
    stub->on("POST", path("quiz/replylist"),
             page(3, {answer(1, kOther, shortText), answer(2, kOther, longA), answer(3, kOther, longB)}));
    open(kOther, 3);
    EXPECT_TRUE(rowAt(0)->btnShowAll->hidden());
    // A row without buttons is its text plus 54.
    EXPECT_DOUBLE_EQ(rowAt(0)->rowHeight, measured(shortText) + 54);
    EXPECT_FALSE(rowAt(1)->btnShowAll->hidden());
    EXPECT_EQ(title(1), "显示全文");
    // A folded row shows 110 of its text, and its button adds 20 to the usual 54, so it is 184
    // high however long the answer is.
    EXPECT_DOUBLE_EQ(rowAt(1)->rowHeight, 110 + 74);

    // One flag is shared by all rows. This tap turns it on for row 1, the tap on row 2 turns it
    // off and folds everything, and only the next tap on row 2 turns it on again, now for that
    // row. Rows are looked up anew after each tap, because rowAt() scrolls.
    pf::ui::tap(*rowAt(1)->btnShowAll);
    EXPECT_EQ(title(1), "收起全文");
    EXPECT_DOUBLE_EQ(rowAt(1)->QAContent->frame().size.height, measured(longA));
    pf::ui::tap(*rowAt(2)->btnShowAll);
    EXPECT_EQ(title(1), "显示全文");
    EXPECT_EQ(title(2), "显示全文") << "the first tap only flips the flag back";
    pf::ui::tap(*rowAt(2)->btnShowAll);
    EXPECT_EQ(title(2), "收起全文");
}

TEST_F(CourseQuestionDetailTest, OwnAnswersShowMeTheirButtonsAndAShiftedTime) {
    // The question belongs to someone else and only the first answer is mine, so the buttons must
    // follow the author of the answer and not the asker.
    stub->on("POST", path("quiz/replylist"), page(2, {answer(1, kMe, "我的回答"), answer(2, kOther, "别人的")}));
    open(kOther, 2);
    auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0]->discLabel->hidden());
    EXPECT_FALSE(shown[0]->btnEdit->hidden());
    EXPECT_FALSE(shown[0]->logoBtn->enabled());
    // On an own row the time starts at 144 instead of 155, 11 further left than on the other row.
    EXPECT_DOUBLE_EQ(shown[0]->timeLable->frame().origin.x, 320 - 176);
    // The buttons make an own row 20 higher than a foreign one: 74 over the text against 54.
    EXPECT_DOUBLE_EQ(shown[0]->rowHeight, measured("我的回答") + 74);
    EXPECT_TRUE(shown[1]->discLabel->hidden());
    EXPECT_TRUE(shown[1]->btnDelete->hidden());
    EXPECT_DOUBLE_EQ(shown[1]->timeLable->frame().origin.x, 320 - 165);
    EXPECT_DOUBLE_EQ(shown[1]->rowHeight, measured("别人的") + 54);
    tc::test::shot(*window, "qa_course_detail_other");
}

TEST_F(CourseQuestionDetailTest, AnsweringOpensTheAnswerEditorOnlineAndTheAlertOffline) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    open(kOther, 0);
    // Status 0 stands for no connection. The status is shared by the whole process, so it is
    // handed back with nullopt before the online half.
    pf::net::Reachability::shared().setStatusForTests(0);
    // The tap returns the view it hit; checking it proves that nothing lies over the button.
    auto* hit = pf::ui::tap(*detail->replyButton);
    ASSERT_TRUE(hit) ;
    EXPECT_EQ(hit->className(), "Button");
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "网络异常");
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertMessage(), "网络异常，请检查网络设置，待网络正常后再来回答");
    pf::ui::AlertCenter::shared().pressButton("确定");
    EXPECT_FALSE(presented());
    pf::net::Reachability::shared().setStatusForTests(std::nullopt);
    pf::ui::tap(*detail->replyButton);
    settle(0.5);
    auto editor = std::dynamic_pointer_cast<MyQACreateCtrl>(presented());
    ASSERT_TRUE(editor);
    // The editor's type tells the actions apart: 1 asks a new question, as the list test shows, 2
    // answers one, 3 edits the question and 4 edits an own answer.
    EXPECT_EQ(editor->type, 2);
    EXPECT_EQ(editor->myQuizId, 5);
    EXPECT_EQ(editor->contentText, "");
    // The field is unset for a new answer and holds the text "true" only when an own answer is
    // edited.
    EXPECT_FALSE(editor->isReply);
}

TEST_F(CourseQuestionDetailTest, TheEditorsOfTheQuestionAndOfAnOwnAnswerCarryTheirFields) {
    stub->on("POST", path("quiz/replylist"), page(1, {answer(8, kMe, "我的回答")}));
    open(kMe, 1);
    pf::ui::tap(*detail->editButton);
    settle(0.5);
    auto question = std::dynamic_pointer_cast<MyQACreateCtrl>(presented());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type, 3);
    EXPECT_EQ(question->contentText, "怎么灭火？");
    EXPECT_EQ(question->myQuizId, 5);
    // The first editor has to be gone before the row beneath can be tapped and a second one
    // presented.
    presented()->presentingViewController()->dismissViewControllerAnimated(false);
    settle(0.5);
    pf::ui::tap(*rows()[0]->btnEdit);
    settle(0.5);
    auto reply = std::dynamic_pointer_cast<MyQACreateCtrl>(presented());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->type, 4);
    EXPECT_EQ(reply->isReply, "true");
    EXPECT_EQ(reply->contentText, "我的回答");
    // For an answer the editor gets the answer's own id, 8, and not the question's 5.
    EXPECT_EQ(reply->myQuizId, 8);
}

TEST_F(CourseQuestionDetailTest, DeletingTheQuestionWaitsHalfASecondTellsTheListsAndPops) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    stub->on("POST", path("quiz/delete"), written());
    open(kMe, 0);
    pf::ui::tap(*detail->delButton);
    auto sheet = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->alertTitle(), "确定删除该讨论吗？");
    pf::ui::AlertCenter::shared().pressButton("删除");
    // The request waits half a second after the confirmation: nothing is out at 0.3 s, and it has
    // gone by 0.6 s.
    settle(0.3);
    EXPECT_TRUE(stub->requestsTo(path("quiz/delete")).empty());
    settle(0.3);
    EXPECT_EQ(fields(path("quiz/delete")), (std::vector<std::string>{"accessToken=tok", "quizId=5", "isReply=false"}));
    EXPECT_TRUE(shows("删除成功"));
    EXPECT_EQ(posted({MyQACreateCtrl::kMyQAListNeedToUpdate}).size(), 1u);
    // The pop has a delay of its own. The tip and the notification are there at 0.6 s with the
    // detail still on top, and a second later it has left.
    EXPECT_EQ(nav->topViewController(), detail);
    settle(1.0);
    EXPECT_NE(nav->topViewController(), detail);
}

TEST_F(CourseQuestionDetailTest, ARefusedOrOfflineQuestionDeleteKeepsTheScreen) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    struct Case {
        StubAnswer answer;
        bool online;
        const char* tip;
    };
    // The refused case carries the server's own message, yet the tip stays the general one. The
    // offline case has a different tip.
    for (const auto& c : {Case{written(3, "不能删除别人的问题"), true, "删除失败"}, Case{StubAnswer::failure(), false, "网络错误"}}) {
        SCOPED_TRACE(c.tip);
        stub->on("POST", path("quiz/delete"), c.answer);
        open(kMe, 0);
        // The connection is cut only after open(), so the screen has loaded normally and just the
        // deletion fails.
        pf::net::Reachability::shared().setStatusForTests(c.online ? std::nullopt : std::optional<int>(0));
        pf::ui::tap(*detail->delButton);
        pf::ui::AlertCenter::shared().pressButton("删除");
        // Long enough to cover both the half second before the request and the delayed pop of a
        // successful deletion, so a detail still on top was really kept.
        settle(2.0);
        EXPECT_TRUE(shows(c.tip));
        EXPECT_EQ(nav->topViewController(), detail);
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        window->setRootViewController(nullptr);
        settle(3.0);
    }
}

TEST_F(CourseQuestionDetailTest, LeavingWithinTheHalfSecondLosesNoScreenBeneath) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    stub->on("POST", path("quiz/delete"), written());
    open(kMe, 0);
    pf::ui::tap(*detail->delButton);
    pf::ui::AlertCenter::shared().pressButton("删除");
    // At 0.6 s the deletion has gone out and the delayed pop is still pending, which is the moment
    // this test and the next one need.
    settle(0.6);
    nav->popViewControllerAnimated(false);
    // The test's own reference goes too, so the pending pop may meet a detail that no longer
    // exists.
    detail.reset();
    settle(1.0);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController()->className(), "Beneath");
}

TEST_F(CourseQuestionDetailTest, TheDelayedPopLeavesAScreenPushedOverTheDetailInPlace) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    stub->on("POST", path("quiz/delete"), written());
    open(kMe, 0);
    pf::ui::tap(*detail->delButton);
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle(0.6);
    auto over = pf::fw::makeBoard<Beneath>();
    nav->pushViewController(over, false);
    settle(1.0);
    EXPECT_EQ(nav->topViewController(), over);
    // Three screens are the plain one, the detail and the one pushed over it. The delayed pop may
    // act only while the detail is on top, so it removes neither.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(CourseQuestionDetailTest, DeletingAnOwnAnswerThroughItsSheetReloadsTheAnswers) {
    stub->on("POST", path("quiz/replylist"), page(2, {answer(8, kMe, "我的回答"), answer(9, kOther, "别人的")}));
    stub->on("POST", path("quiz/deletereply"), written());
    open(kOther, 2);
    pf::ui::tap(*rows()[0]->btnDelete);
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "确定删除该回答吗？");
    // The rules change between opening the sheet and confirming, so the reload after the deletion
    // gets a page without answer 8.
    stub->clearRules();
    stub->on("POST", path("quiz/deletereply"), written());
    stub->on("POST", path("quiz/replylist"), page(1, {answer(9, kOther, "别人的")}));
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle(0.6);
    // An answer is deleted through its own path with replyId, while a question goes with quizId.
    EXPECT_EQ(fields(path("quiz/deletereply")), (std::vector<std::string>{"accessToken=tok", "replyId=8"}));
    EXPECT_TRUE(shows("删除成功"));
    EXPECT_EQ(posted({MyQACreateCtrl::kReplyListNeedToUpdate, MyQACreateCtrl::kMyQAListNeedToUpdate}),
              (std::vector<std::string>{MyQACreateCtrl::kReplyListNeedToUpdate, MyQACreateCtrl::kMyQAListNeedToUpdate}));
    EXPECT_EQ(detail->model1->contentAnswer.size(), 1u);
}

// A reload within the half second takes the row off the table: the deletion still goes out,
// for the answer confirmed, and its tip still shows.
TEST_F(CourseQuestionDetailTest, AnAnswerDeletionSurvivesAReloadWithinTheHalfSecond) {
    // The second answer is made at least 120 high so that it passes the fold limit of 114 and has
    // a show-all button to tap.
    stub->on("POST", path("quiz/replylist"), page(2, {answer(8, kMe, "我的回答"), answer(9, kOther, textOfHeight(120))}));
    stub->on("POST", path("quiz/deletereply"), written());
    open(kOther, 2);
    pf::ui::tap(*rows()[0]->btnDelete);
    pf::ui::AlertCenter::shared().pressButton("删除");
    // No time passes between the confirmation and this tap, so the table reloads while the
    // deletion is still waiting.
    pf::ui::tap(*rowAt(1)->btnShowAll);
    settle(0.6);
    EXPECT_EQ(fields(path("quiz/deletereply")), (std::vector<std::string>{"accessToken=tok", "replyId=8"}));
    EXPECT_TRUE(shows("删除成功"));
}

TEST_F(CourseQuestionDetailTest, ARefusedOrOfflineAnswerDeleteKeepsTheAnswer) {
    stub->on("POST", path("quiz/replylist"), page(1, {answer(8, kMe, "我的回答")}));
    struct Case {
        StubAnswer answer;
        bool online;
        const char* tip;
    };
    for (const auto& c : {Case{written(3, "不能删除别人的回答"), true, "删除失败"}, Case{StubAnswer::failure(), false, "网络错误"}}) {
        SCOPED_TRACE(c.tip);
        stub->on("POST", path("quiz/deletereply"), c.answer);
        open(kOther, 1);
        pf::net::Reachability::shared().setStatusForTests(c.online ? std::nullopt : std::optional<int>(0));
        pf::ui::tap(*rows()[0]->btnDelete);
        pf::ui::AlertCenter::shared().pressButton("删除");
        settle(0.7);
        EXPECT_TRUE(shows(c.tip));
        // A failed deletion must not post the notification, since the screens listening to it
        // would reload for nothing.
        EXPECT_TRUE(posted({MyQACreateCtrl::kReplyListNeedToUpdate}).empty());
        EXPECT_EQ(rows().size(), 1u);
        // The shared status is restored within the loop, or the next open() would start offline.
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        window->setRootViewController(nullptr);
        settle(5.0);
    }
}

TEST_F(CourseQuestionDetailTest, TheScreenFollowsTheEditorsNotifications) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    open(kMe, 0);
    auto& centre = pf::NotificationCenter::defaultCenter();
    // The request made by opening the screen is dropped from the record, so the one counted below
    // comes from the notification.
    stub->clearRecord();
    centre.post(MyQACreateCtrl::kReplyListNeedToUpdate);
    settle();
    EXPECT_EQ(stub->requestsTo(path("quiz/replylist")).size(), 1u);
    const std::string longer = "改过的问题<br/>第二行<br/>第三行";
    // The new text travels in the notification itself. The checks follow without settle(), so the
    // screen has to update before post() returns.
    centre.post(MyQACreateCtrl::kQADetailNeedToUpdate, nullptr, Value::object({{"QAContent", longer}}));
    // The time is not worked out from a date: an edited question simply reads one minute ago,
    // where open() had set five.
    EXPECT_EQ(detail->timeLabel->text(), "1分钟前");
    EXPECT_EQ(detail->contentText, longer);
    // Three pieces now instead of one, so the header has to be measured again, with the 125 of the
    // asker.
    EXPECT_DOUBLE_EQ(detail->headerView->frame().size.height, qa::piecesHeight(longer, "<br/>", 290) + 8 + 125);
}

TEST_F(CourseQuestionDetailTest, TheQuestionPageHoldsNoScriptAndFollowsNoLink) {
    stub->on("POST", path("quiz/replylist"), page(0, {}));
    // The question text is shown in a web view, so tags typed into it could otherwise run or lead
    // away from the page.
    open(kOther, 0, "看<script>alert(1)</script><a href=\"http://x\">链接</a>");
    const std::string html = detail->contentWebview->loadedHTML();
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<a href"), std::string::npos);
    // Even a navigation that does not come from the text is turned down, and no address is left as
    // requested.
    detail->contentWebview->simulateNavigation("http://x");
    EXPECT_TRUE(detail->contentWebview->requestedURL().empty());
}

}  // namespace
