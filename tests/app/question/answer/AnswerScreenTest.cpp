// The answering screen as a learner uses it: opened at the question they left, options tapped,
// the pages dragged, the card and the drawer, leaving, submitting online and offline, the result
// screen and the wrong-question pass, everything on the manual clock over the stub server.
#include <gtest/gtest.h>

#include "app/question/answer/card/QuestionCardGrid.h"
#include "app/question/answer/card/QuestionCardViewController.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/service/offline/OfflineDataManage.h"
#include "tests/app/question/answer/AnswerScreenFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Toast.h"
#include "tests/support/Shots.h"

using namespace answer_test;

namespace {

// The tests run an attempt on the three sample questions from opening to result, with the save and
// the finish answered by the stub. Helpers build on one another: openSample() opens the paper,
// answerAll() taps through it, submitTheSample() adds the submission and leaves the result screen
// up. What the screen has stored is read back through kept(), which uses the unit and serial that
// info() hands over. The counts in the stubbed finish, 2 right of 3, fit what answerAll() taps, so
// changing one means changing the other.
class AnswerScreen : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveSample(StubAnswer::envelope(Value::list({})));
    }
    // The answer to the save is a parameter so that a test can delay it while the questions and
    // the finish stay as they are.
    void serveSample(const StubAnswer& save) {
        serveQuestions({9001, 9006, 9002});
        stub->on("POST", path("savebatch"), save);
        stub->on("POST", path("finish"), StubAnswer::envelope(Value::object({{"TotalCount", 3}, {"DoneCount", 3}, {"CorrectCount", 2}})));
    }
    // A new store on every call, under the screen's own unit and serial. It therefore reads what
    // was really stored and not a copy held by the test.
    AnswerStateStore kept() const { return AnswerStateStore(5101, std::string("S1")); }
    // The save answers three seconds after it is sent.
    void holdSaveBack() {
        // The rules from SetUp are dropped first so that the delayed save takes the place of the
        // immediate one.
        stub->clearRules();
        serveSample(StubAnswer::envelope(Value::list({})).after(3));
    }
    // 9001 and 9006 in the first part, 9002 in the second.
    std::shared_ptr<AnswerViewController> openSample(const std::string& summary = "") {
        return open(info({{9001, 9006}, {9002}}, 4, summary));
    }
    // Looks through all parts of the stored card for the id. The result is -1 when there is no
    // card or no such question, and 0 for an entry without a status; the tests expect 3 for a
    // right answer and 2 for a wrong one.
    std::int64_t cardStatus(const char* id) const {
        auto card = kept().getLastQuestionCardData();
        if (!card) return -1;
        for (const auto& part : *card)
            for (const auto& element : *part->QuestionIds)
                if (auto entry = element.as<CQuestionCard>(); entry->sub_id == id) return entry->status.value_or(0);
        return -1;
    }
    // Right on 9001, wrong on 9006, right on 9002.
    void answerAll() {
        // Needs the screen at its first question. The taps on 9001 and 9006 each move on to the
        // next page, so the same call lands on another question every time. The last one is a
        // multiple choice that stays, and its three taps together make the answer "ABD".
        tapOption(2);
        tapOption(1);
        for (int k : {1, 2, 4}) tapOption(k);
    }
    // Each start of a pass answers the serial "S2" over the sample paper.
    void serveStarts() {
        // The start names all three questions, even when the pass is to cover the wrong ones
        // alone; narrowing the paper down is left to the screen. The new serial tells the requests
        // of the pass from those of the first attempt, which carry "S1".
        stub->on("POST", path("start"), StubAnswer::envelope(Value::object(
            {{"SerialId", "S2"}, {"PaperPart", Value::list({Value::object({{"Title", "<b>第1部分</b>"}, {"QuestionIds", Value::list({9001, 9006})}}),
                                                            Value::object({{"Title", "<b>第2部分</b>"}, {"QuestionIds", Value::list({9002})}})})}})));
    }
    // The sample opened, all three answered and submitted, the result shown.
    void submitTheSample() {
        openSample();
        answerAll();
        screen->questionCardCommitAnswer();
        press("确 定");
    }
    // Null when nothing is presented or when something else is, such as the card, so it serves for
    // checking that no result came up as well.
    std::shared_ptr<ScoreStatisticsViewController> result() const {
        return std::dynamic_pointer_cast<ScoreStatisticsViewController>(navigation->presentedViewController());
    }
};

// The stored index counts from 0 and the label from 1, so index 1 reads "2". One stored answer is
// enough to enable the submission as soon as the screen opens.
TEST_F(AnswerScreen, OpensAtTheStoredQuestionWithTheStoredAnswers) {
    kept().saveLastQuestionIndex(1);
    kept().saveUserAnswerDic(pf::ValueObject{{"9001", Value::list({"B", 1})}});
    openSample();
    EXPECT_EQ(screen->showQuestionIndex, 1);
    EXPECT_EQ(screen->currentQuizIndexLabel->text(), "2");
    EXPECT_EQ(screen->totalQuziCountLabel->text(), "/ 3");
    EXPECT_EQ(screen->answerCount, 1);
    EXPECT_TRUE(screen->commitButton->enabled());
    EXPECT_TRUE(screen->infoButton->hidden()) << "no instructions: one full-width card button";
    EXPECT_EQ(screen->tikaButton->frame().size.width, screen->btnView->frame().size.width);
    EXPECT_FALSE(pf::ui::Application::shared().keyWindow()->rootViewController()->view()->hidden());
}

// Two ways to lose the stored place: index 5 does not exist in a paper of three questions, and
// index 1 does but belongs to an exercise whose status is 0. The first opening also carries a
// summary, which brings up the instructions button that stays hidden without one.
TEST_F(AnswerScreen, AStoredIndexOutOfRangeOrANotStartedExerciseOpensAtTheFirstQuestion) {
    kept().saveLastQuestionIndex(5);
    openSample("<p>说明</p>");
    EXPECT_EQ(screen->showQuestionIndex, 0);
    EXPECT_FALSE(screen->infoButton->hidden());
    EXPECT_EQ(screen->infoButton->titleForState(pf::ui::ControlStateNormal), "说明");
    navigation->popViewControllerAnimated(false);

    kept().saveLastQuestionIndex(1);
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = 5101;
    status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
    status->exerciseStatusData->Status = 0;
    // The status is handed to the data center directly, not through the cache; the fixture's
    // TearDown resets the data center, so it does not reach the next test.
    QuestionDataCenterManager::sharedInstance()->getStatusModel = status;
    openSample();
    EXPECT_EQ(screen->showQuestionIndex, 0);
}

// Follows one attempt through the store, the card and the counters. Result 1 in the stored answer
// goes with status 3 on the card for a right answer, and a wrong one has status 2.
TEST_F(AnswerScreen, EachAnswerIsKeptAndASingleChoiceMovesOn) {
    openSample();
    tapOption(2);
    EXPECT_EQ(screen->showQuestionIndex, 1) << "a single choice moves to the next question";
    EXPECT_EQ(Value(kept().getUserAnswerDic()), Value::object({{"9001", Value::list({"B", 1})}}));
    EXPECT_EQ(cardStatus("9001"), 3);
    tapOption(1);  // 正确, but the answer is 错
    EXPECT_EQ(screen->showQuestionIndex, 2);
    EXPECT_EQ(cardStatus("9006"), 2);
    EXPECT_EQ(screen->commitView->frame().origin.x, 0) << "the drawer opens on the last question";
    for (int k : {1, 2, 4}) tapOption(k);
    EXPECT_EQ(screen->showQuestionIndex, 2) << "a multiple choice stays";
    EXPECT_EQ(cardStatus("9002"), 3);
    // The counts follow the final answers. On its way to "ABD" question 9002 passes through "AB",
    // which is not right, yet one wrong question is counted and 9006 alone is in the list.
    EXPECT_EQ(screen->rightCount, 2);
    EXPECT_EQ(screen->wrongCount, 1);
    EXPECT_EQ(screen->wrongQuestionIdArr, (std::vector<std::string>{"9006"}));
    tc::test::shot(*window, "exercise_answering");
}

// The tap adds D to the stored "AB" instead of starting a new answer, and the result is worked out
// again, from 2 to 1. Without the stored letters the tap would leave just "D".
TEST_F(AnswerScreen, AStoredChoiceIsKeptWhenTheLearnerAddsToIt) {
    kept().saveLastQuestionIndex(2);
    kept().saveUserAnswerDic(pf::ValueObject{{"9002", Value::list({"AB", 2})}});
    openSample();
    tapOption(4);
    EXPECT_EQ(*kept().getUserAnswerDic().find("9002"), Value::list({"ABD", 1}));
}

// The count stands at 3 after 3.5 s, as opening already took half a second. It stays there for the
// 5 s of the pause, then goes to 4 on resuming and to 6 after two more seconds. The last wait is
// 2.2 s, so that the final tick does not fall on the edge.
TEST_F(AnswerScreen, TheTimeCountPausesAfterAnAnswerAndResumesWhenThePageHasLaidOut) {
    openSample();
    settle(3);
    EXPECT_EQ(screen->secSum, 3);
    screen->setTimerRun(false);
    settle(5);
    EXPECT_EQ(screen->secSum, 3);
    screen->allCellViewsDidFinishLoad();
    settle(2.2);
    EXPECT_EQ(screen->secSum, 6) << "it fires at once on resuming, then every second";
}

// Asking to leave pauses the count and stores the place and the seconds before the learner has
// answered the question, so they are kept whichever button is pressed. Cancel closes the alert but
// does not start the count again; that is left to the next page that has laid out.
TEST_F(AnswerScreen, LeavingWithDoneQuestionsAsksAndCancelKeepsTheCountPaused) {
    openSample();
    tapOption(2);
    settle(4);
    screen->defaultMsgCenter(1);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertTitle(), "离开");
    EXPECT_EQ(alert()->alertMessage(), "已完成1题，还有2题未做\n离开后下次可继续作答");
    EXPECT_EQ(kept().getLastQuestionIndex(), 1);
    EXPECT_GT(kept().getAnswerHadCostSecond(), 0);
    // Questions not yet answered are stored along with the wrong ones: 9001 is right and missing
    // here, while 9006 and 9002 have not been touched.
    EXPECT_EQ(kept().getLastWrongQuestionArrayData(), (std::vector<std::string>{"9006", "9002"}));
    press("取 消");
    const auto paused = screen->secSum;
    settle(3);
    EXPECT_EQ(screen->secSum, paused);
    EXPECT_EQ(navigation->topViewController(), screen);
    screen->defaultMsgCenter(1);
    press("确 定");
    EXPECT_EQ(navigation->topViewController(), host);
    EXPECT_FALSE(screen->idleTimer) << "the timer stops when the screen leaves";
}

// No answer means nothing to lose, so no alert comes up and the pop happens within the call,
// without waiting for the clock.
TEST_F(AnswerScreen, LeavingWithNothingDoneLeavesAtOnce) {
    openSample();
    screen->defaultMsgCenter(1);
    EXPECT_FALSE(alert());
    EXPECT_EQ(navigation->topViewController(), host);
}

TEST_F(AnswerScreen, ASubmissionSavesFinishesAndShowsTheResult) {
    // An earlier sitting of 75 s is stored before opening. The count has to start from there, so
    // the save's costSecond is at least 75, plus what this sitting adds.
    AnswerStateStore(5101, std::string("S1")).saveAnswerHadCostSecond(75);
    openSample();
    answerAll();
    screen->commitButtonPress();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertMessage(), "您已完成全部题目，确定提交答案吗？");
    press("确 定");
    ASSERT_EQ(stub->count(path("savebatch")), 1u);
    auto body = pf::parseJson(stub->last(path("savebatch")).body);
    ASSERT_TRUE(body && body->listValue());
    EXPECT_EQ(body->listValue()->size(), 3u);
    EXPECT_GE(body->listValue()->front().get("costSecond")->toInt(), 75) << "the restored seconds go with the save";
    EXPECT_EQ(stub->count(path("finish")), 1u);
    // After the finish the place and the seconds go back to 0 so that the next attempt starts
    // anew. The answers and the card of the finished attempt are held separately as the total
    // ones, which the last checks read.
    EXPECT_EQ(kept().getLastQuestionIndex(), 0);
    EXPECT_EQ(kept().getAnswerHadCostSecond(), 0);
    auto shown = result();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->correctCount, 2);
    EXPECT_EQ(shown->totalCount, 3);
    // 2 of 3 is 66.67 percent and shows as "66": the number is cut, not rounded.
    EXPECT_EQ(shown->progressValueLabel->text(), "66");
    EXPECT_EQ(kept().getUserTotalAnswerDic().size(), 3u);
    EXPECT_TRUE(kept().getLastQuestionTotalCardData());
    tc::test::shot(*window, "exercise_result");
}

// The button is disabled, but the handlers are called directly here, as the card reaches the
// submission without that button. The refusal must therefore sit in the handlers themselves, for
// both ways in.
TEST_F(AnswerScreen, ASecondSubmissionWhileTheSaveIsOnItsWayIsRefused) {
    holdSaveBack();
    openSample();
    answerAll();
    screen->commitButtonPress();
    press("确 定");
    EXPECT_FALSE(screen->commitButton->enabled());
    screen->commitButtonPress();
    EXPECT_FALSE(alert()) << "no second confirmation";
    screen->questionCardCommitAnswer();
    EXPECT_FALSE(alert());
    // With the half second from press() this makes 3.5 s since the confirmation, enough for the
    // held save to answer and the finish to follow.
    settle(3);
    EXPECT_EQ(stub->count(path("savebatch")), 1u);
    EXPECT_EQ(stub->count(path("finish")), 1u);
    ASSERT_TRUE(result());
    // A second result would be presented on top of the first, so the first having nothing above it
    // shows there is one.
    EXPECT_FALSE(result()->presentedViewController()) << "one result screen";
}

// Leaving now would take away the screen that still has to send the finish. It stays without
// asking, shows a waiting text, and takes that text away once the result is there.
TEST_F(AnswerScreen, LeavingWhileTheSaveIsOnItsWayWaitsForTheFinish) {
    holdSaveBack();
    openSample();
    tapOption(2);
    screen->questionCardCommitAnswer();
    press("确 定");
    screen->defaultMsgCenter(1);
    EXPECT_FALSE(alert());
    EXPECT_EQ(navigation->topViewController(), screen) << "the screen stays while the save is on its way";
    EXPECT_TRUE(shows("正在提交答案..."));
    settle(3);
    EXPECT_EQ(stub->count(path("finish")), 1u);
    EXPECT_TRUE(result());
    EXPECT_FALSE(shows("正在提交答案..."));
}

// With nothing answered the alert merely informs, and its confirm button sends nothing. With one
// of three answered it asks and names both counts; cancel then sends nothing either.
TEST_F(AnswerScreen, ThePartialAndTheEmptySubmissionsAsk) {
    openSample();
    screen->commitButtonPress();
    EXPECT_EQ(alert()->alertMessage(), "您还没有作答，不能提交答案！");
    press("确 定");
    EXPECT_EQ(stub->count(path("savebatch")), 0u);
    tapOption(2);
    screen->questionCardCommitAnswer();
    EXPECT_EQ(alert()->alertMessage(), "已完成1题，还有2题未做\n确定提交答案吗？");
    press("取 消");
    EXPECT_EQ(stub->count(path("savebatch")), 0u);
}

TEST_F(AnswerScreen, AFailedSaveTellsAndSendsNoFinish) {
    stub->clearRules();
    serveQuestions({9001, 9006, 9002});
    // The server is reached but answers with code 3, which has to count as a failure just like a
    // lost connection. The finish depends on the save, so it must not be sent after it.
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value(), 3, "答题记录不存在"));
    openSample();
    tapOption(2);
    screen->questionCardCommitAnswer();
    press("确 定");
    EXPECT_EQ(stub->count(path("finish")), 0u);
    EXPECT_TRUE(shows("提交答案失败，请检测网络设置"));
    EXPECT_FALSE(result());
}

TEST_F(AnswerScreen, OfflineTheAttemptFinishesOnTheDeviceAndWaitsInTheQueue) {
    openSample();
    answerAll();
    // The network goes away after the questions have been fetched and answered, so the submission
    // is the part that runs offline.
    pf::net::Reachability::shared().setStatusForTests(0);
    stub->clearRules();
    stub->on("POST", path("savebatch"), StubAnswer::failure());
    stub->on("POST", path("finish"), StubAnswer::failure());
    screen->questionCardCommitAnswer();
    press("确 定");
    auto queue = OfflineDataManage::sharedInstance();
    ASSERT_TRUE(queue->offlineDataArray);
    EXPECT_EQ(queue->offlineDataArray->size(), 2u) << "the save and the finish wait";
    auto shown = result();
    // The finish request is set to fail, so the 2 right answers shown here are counted on the
    // device.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->correctCount, 2);
    // A fresh model loads the status from the cache, which shows that the finished state was
    // written there and not just held by the running screen.
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = 5101;
    status->loadCache();
    ASSERT_TRUE(status->exerciseStatusData);
    EXPECT_EQ(status->exerciseStatusData->Status, 2);
    EXPECT_EQ(status->exerciseStatusData->CorrectCount, 2);
}

// The redo stays on the same screen object: the paper shrinks to the one wrong question, the
// serial changes to "S2" and the mode returns to answering. Practising again must then undo the
// shrinking, including the pages and the width of the scroll view.
TEST_F(AnswerScreen, TheResultScreensRedoStartsAPassOverTheWrongQuestions) {
    serveStarts();
    submitTheSample();
    ASSERT_TRUE(result());
    tapText("错题重做");
    EXPECT_EQ(screen->questionIdArr, (std::vector<std::string>{"9006"}));
    EXPECT_EQ(screen->exam_id, "S2");
    EXPECT_EQ(screen->questionScrollViewArray.size(), 1u);
    EXPECT_TRUE(shows("错题重做"));
    EXPECT_EQ(screen->questionMode, 4);
    tapOption(2);  // the last question: the submission asks at once
    EXPECT_EQ(alert()->alertMessage(), "您已完成全部题目，确定提交答案吗？");
    press("确 定");
    auto finish = stub->last(path("finish"));
    EXPECT_EQ(finish.formValue("serialId"), "S2");
    ASSERT_TRUE(result());
    // The stubbed finish still reports 3 questions, so a total of 1 shows that the result goes by
    // the questions of the pass.
    EXPECT_EQ(result()->totalCount, 1) << "the pass counts only its questions";

    // Practising again after the pass: the start names the whole paper, which gets its pages back.
    tapText("重新练习");
    EXPECT_EQ(screen->questionIdArr.size(), 3u);
    EXPECT_EQ(screen->questionScrollViewArray.size(), 3u);
    // The scrolling width has to grow back with the pages, one frame width for each; left at one
    // page, the second and third question could not be reached by dragging.
    EXPECT_DOUBLE_EQ(screen->realQuestionScrollView->contentSize().width, 3 * screen->realQuestionScrollView->frame().size.width);
    EXPECT_EQ(screen->showQuestionIndex, 0);
    EXPECT_TRUE(screen->isInitArray[0]) << "the first page is shown again";
}

// The start names three questions but the pass had one, so the card and the pages could fall out
// of step. If the pages went back to the whole paper, the card's first entry would open 9001
// instead of 9006.
TEST_F(AnswerScreen, TheReviewAfterAWrongQuestionPassPagesThroughThatPassesCard) {
    serveStarts();
    submitTheSample();
    tapText("错题重做");
    tapOption(2);
    press("确 定");
    tapText("查看解析");
    auto card = std::dynamic_pointer_cast<QuestionCardViewController>(navigation->presentedViewController());
    ASSERT_TRUE(card);
    ASSERT_EQ(card_grid::entries(card->answerArr).size(), 1u);
    EXPECT_EQ(screen->questionIdArr, (std::vector<std::string>{"9006"}));
    EXPECT_EQ(screen->questionScrollViewArray.size(), 1u);
    EXPECT_EQ(screen->isInitArray.size(), 1u);
    // The card's buttons are tagged from kTagBase upwards in the order of the entries, so the base
    // itself is the first one.
    auto first = std::dynamic_pointer_cast<pf::ui::Button>(card->scrollView->viewWithTag(QuestionCardViewController::kTagBase));
    ASSERT_TRUE(first);
    pf::ui::tap(*first);
    settle();
    ASSERT_TRUE(QLQuestionModel::shareInstance().curQuestion);
    EXPECT_EQ(QLQuestionModel::shareInstance().curQuestion->questionId, 9006) << "the card's entry and its page are one question";
    EXPECT_EQ(screen->totalQuziCountLabel->text(), "/ 1");
}

// The submission ended on the last question, so index 0 shows that the review goes back to the
// start. The modes differ on purpose: the screen reviews in 2 while its card is in 3.
TEST_F(AnswerScreen, LookingAtTheExplanationsReviewsFromTheFirstQuestionWithTheReviewCard) {
    submitTheSample();
    tapText("查看解析");
    EXPECT_EQ(screen->questionMode, 2);
    EXPECT_EQ(screen->showQuestionIndex, 0);
    auto card = std::dynamic_pointer_cast<QuestionCardViewController>(navigation->presentedViewController());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->questionMode, 3);
    EXPECT_TRUE(screen->commitView->hidden());
    // The card covers the screen, so it is dismissed before the picture of the review is taken.
    card->dismissViewControllerAnimated(false);
    settle();
    tc::test::shot(*window, "exercise_review");
}

// Around a page, the four before and the three after it are rendered, cut at both ends of the
// paper: 7 gives 3 to 10, 2 gives 0 to 5, and 18 gives 14 to 19.
TEST_F(AnswerScreen, ThePageWindowAndTheRestingPage) {
    std::vector<std::int64_t> ids;
    for (std::int64_t id = 30001; id <= 30020; ++id) ids.push_back(id);
    stub->clearRules();
    serveQuestions(ids);
    open(info({ids}));
    struct Case {
        int index;
        int from, to;  // rendered pages, to exclusive
    };
    for (const Case& c : {Case{7, 3, 11}, Case{2, 0, 6}, Case{18, 14, 20}}) {
        // Opening and the earlier rows have marked pages already; the flags are cleared so that
        // the check sees what this one call renders.
        std::fill(screen->isInitArray.begin(), screen->isInitArray.end(), false);
        screen->loadingQuestionAtIndex(c.index);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(screen->isInitArray[i], i >= c.from && i < c.to) << c.index << " " << i;
    }
    // The page is the one nearest to the offset. With pages 320 wide the turn comes at 160, so 170
    // past page 3 gives 4, 150 gives 3, and 170 before it gives 2. The last call starts at page 3
    // and gives 5, so the result is not held to the neighbouring pages.
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 3 + 170, 320, 3), 4);
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 3 + 150, 320, 3), 3);
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 3 - 170, 320, 3), 2);
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 5, 320, 3), 5);
    // Index 19 is the last of the 20 pages; moving on from there keeps the index and shows a tip
    // instead of running past the end.
    screen->showQuestionAtIndex(19);
    screen->nextQuestion();
    EXPECT_EQ(screen->showQuestionIndex, 19);
    EXPECT_TRUE(shows("当前题目为最后一题!"));
}

}  // namespace
