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

class AnswerScreen : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveSample(StubAnswer::envelope(Value::list({})));
    }
    void serveSample(const StubAnswer& save) {
        serveQuestions({9001, 9006, 9002});
        stub->on("POST", path("savebatch"), save);
        stub->on("POST", path("finish"), StubAnswer::envelope(Value::object({{"TotalCount", 3}, {"DoneCount", 3}, {"CorrectCount", 2}})));
    }
    AnswerStateStore kept() const { return AnswerStateStore(5101, std::string("S1")); }
    // The save answers three seconds after it is sent.
    void holdSaveBack() {
        stub->clearRules();
        serveSample(StubAnswer::envelope(Value::list({})).after(3));
    }
    // 9001 and 9006 in the first part, 9002 in the second.
    std::shared_ptr<AnswerViewController> openSample(const std::string& summary = "") {
        return open(info({{9001, 9006}, {9002}}, 4, summary));
    }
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
        tapOption(2);
        tapOption(1);
        for (int k : {1, 2, 4}) tapOption(k);
    }
    // Each start of a pass answers the serial "S2" over the sample paper.
    void serveStarts() {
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
    std::shared_ptr<ScoreStatisticsViewController> result() const {
        return std::dynamic_pointer_cast<ScoreStatisticsViewController>(navigation->presentedViewController());
    }
};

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
    QuestionDataCenterManager::sharedInstance()->getStatusModel = status;
    openSample();
    EXPECT_EQ(screen->showQuestionIndex, 0);
}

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
    EXPECT_EQ(screen->rightCount, 2);
    EXPECT_EQ(screen->wrongCount, 1);
    EXPECT_EQ(screen->wrongQuestionIdArr, (std::vector<std::string>{"9006"}));
    tc::test::shot(*window, "exercise_answering");
}

TEST_F(AnswerScreen, AStoredChoiceIsKeptWhenTheLearnerAddsToIt) {
    kept().saveLastQuestionIndex(2);
    kept().saveUserAnswerDic(pf::ValueObject{{"9002", Value::list({"AB", 2})}});
    openSample();
    tapOption(4);
    EXPECT_EQ(*kept().getUserAnswerDic().find("9002"), Value::list({"ABD", 1}));
}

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

TEST_F(AnswerScreen, LeavingWithNothingDoneLeavesAtOnce) {
    openSample();
    screen->defaultMsgCenter(1);
    EXPECT_FALSE(alert());
    EXPECT_EQ(navigation->topViewController(), host);
}

TEST_F(AnswerScreen, ASubmissionSavesFinishesAndShowsTheResult) {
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
    EXPECT_EQ(kept().getLastQuestionIndex(), 0);
    EXPECT_EQ(kept().getAnswerHadCostSecond(), 0);
    auto shown = result();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->correctCount, 2);
    EXPECT_EQ(shown->totalCount, 3);
    EXPECT_EQ(shown->progressValueLabel->text(), "66");
    EXPECT_EQ(kept().getUserTotalAnswerDic().size(), 3u);
    EXPECT_TRUE(kept().getLastQuestionTotalCardData());
    tc::test::shot(*window, "exercise_result");
}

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
    settle(3);
    EXPECT_EQ(stub->count(path("savebatch")), 1u);
    EXPECT_EQ(stub->count(path("finish")), 1u);
    ASSERT_TRUE(result());
    EXPECT_FALSE(result()->presentedViewController()) << "one result screen";
}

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
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->correctCount, 2);
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = 5101;
    status->loadCache();
    ASSERT_TRUE(status->exerciseStatusData);
    EXPECT_EQ(status->exerciseStatusData->Status, 2);
    EXPECT_EQ(status->exerciseStatusData->CorrectCount, 2);
}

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
    EXPECT_EQ(result()->totalCount, 1) << "the pass counts only its questions";

    // Practising again after the pass: the start names the whole paper, which gets its pages back.
    tapText("重新练习");
    EXPECT_EQ(screen->questionIdArr.size(), 3u);
    EXPECT_EQ(screen->questionScrollViewArray.size(), 3u);
    EXPECT_DOUBLE_EQ(screen->realQuestionScrollView->contentSize().width, 3 * screen->realQuestionScrollView->frame().size.width);
    EXPECT_EQ(screen->showQuestionIndex, 0);
    EXPECT_TRUE(screen->isInitArray[0]) << "the first page is shown again";
}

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
    auto first = std::dynamic_pointer_cast<pf::ui::Button>(card->scrollView->viewWithTag(QuestionCardViewController::kTagBase));
    ASSERT_TRUE(first);
    pf::ui::tap(*first);
    settle();
    ASSERT_TRUE(QLQuestionModel::shareInstance().curQuestion);
    EXPECT_EQ(QLQuestionModel::shareInstance().curQuestion->questionId, 9006) << "the card's entry and its page are one question";
    EXPECT_EQ(screen->totalQuziCountLabel->text(), "/ 1");
}

TEST_F(AnswerScreen, LookingAtTheExplanationsReviewsFromTheFirstQuestionWithTheReviewCard) {
    submitTheSample();
    tapText("查看解析");
    EXPECT_EQ(screen->questionMode, 2);
    EXPECT_EQ(screen->showQuestionIndex, 0);
    auto card = std::dynamic_pointer_cast<QuestionCardViewController>(navigation->presentedViewController());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->questionMode, 3);
    EXPECT_TRUE(screen->commitView->hidden());
    card->dismissViewControllerAnimated(false);
    settle();
    tc::test::shot(*window, "exercise_review");
}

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
        std::fill(screen->isInitArray.begin(), screen->isInitArray.end(), false);
        screen->loadingQuestionAtIndex(c.index);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(screen->isInitArray[i], i >= c.from && i < c.to) << c.index << " " << i;
    }
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 3 + 170, 320, 3), 4);
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 3 + 150, 320, 3), 3);
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 3 - 170, 320, 3), 2);
    EXPECT_EQ(AnswerViewController::pageForOffset(320 * 5, 320, 3), 5);
    screen->showQuestionAtIndex(19);
    screen->nextQuestion();
    EXPECT_EQ(screen->showQuestionIndex, 19);
    EXPECT_TRUE(shows("当前题目为最后一题!"));
}

}  // namespace

namespace {

class AnswerScreenModes : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveQuestions({9001, 9006, 9002});
    }
    static void cacheStatus(std::int64_t right, std::int64_t total) {
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = 5101;
        status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
        status->exerciseStatusData->Status = 2;
        status->exerciseStatusData->CorrectCount = right;
        status->exerciseStatusData->TotalCount = total;
        status->saveCache();
    }
};

TEST_F(AnswerScreenModes, TheReviewFooterNamesTheRestartByTheCachedStatus) {
    struct Case {
        std::int64_t mode, right, total;
        const char* title;
    };
    for (const Case& c : {Case{6, 3, 3, "重新练习"}, Case{6, 2, 3, "错题重做"}, Case{2, 0, 0, "错题重做"}}) {
        cacheStatus(c.right, c.total);
        open(info({{9001, 9006}, {9002}}, c.mode));
        EXPECT_EQ(screen->infoButton->titleForState(pf::ui::ControlStateNormal), c.title) << c.mode << " " << c.right;
        EXPECT_TRUE(screen->commitView->hidden());
        EXPECT_FALSE(screen->infoButton->hidden());
        screen->showQuestionAtIndex(2);
        EXPECT_NE(screen->commitView->frame().origin.x, 0) << "no drawer in review";
        EXPECT_EQ(screen->topView->backgroundColor(), pf::ui::Color::hex(0xF1F1F1)) << "no answer: the plain strip";
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(AnswerScreenModes, AReviewColoursTheStripByTheResult) {
    AnswerStateStore(5101, std::string("S1")).saveUserAnswerDic(pf::ValueObject{{"9001", Value::list({"A", 2})}});
    open(info({{9001, 9006}, {9002}}, 6));
    EXPECT_EQ(screen->topView->backgroundColor(), pf::ui::Color::hex(0xFFEDED));
    EXPECT_EQ(screen->currentQuizIndexLabel->textColor, pf::ui::Color::hex(0xF15959));
    ASSERT_TRUE(screen->answerResultImageView->image());
    EXPECT_EQ(screen->answerResultImageView->image()->name(), "answer_explain_error");
    screen->defaultMsgCenter(1);
    settle();
    EXPECT_EQ(navigation->topViewController(), host) << "a look-back leaves at once";
}

TEST_F(AnswerScreenModes, HiddenNoteMovesTheQuestionButtonIntoTheNotesPlace) {
    AppConfig::shareInstance().hiddenNote = true;
    open(info({{9001}}));
    EXPECT_TRUE(screen->noteButton->hidden());
    EXPECT_EQ(screen->askButton->frame(), screen->noteButton->frame());
}

TEST_F(AnswerScreenModes, TheGuideNeedsBothEntries) {
    struct Case {
        const char* first;
        pf::ValueObject guide;
        bool shown;
        const char* firstAfter;
    };
    const Case cases[] = {
        {"1", pf::ValueObject{{"Answer", Value("1")}, {"Exam", Value("1")}}, true, "1"},
        {"1", pf::ValueObject{{"Answer", Value("1")}}, true, "0"},
        {"1", pf::ValueObject{{"Exam", Value("1")}}, false, "1"},
        {"0", pf::ValueObject{{"Answer", Value("1")}}, false, "0"},
    };
    for (const auto& c : cases) {
        pf::UserDefaults::standard().set("isFirstLogin", Value(c.first));
        pf::UserDefaults::standard().set("GuideDic", Value(c.guide));
        open(info({{9001}}));
        settle(0.6);
        EXPECT_EQ(shows("左右滑动，切换题目"), c.shown);
        EXPECT_EQ(pf::UserDefaults::standard().string("isFirstLogin"), c.firstAfter);
        if (c.shown) {
            tapText("我知道了");
            EXPECT_FALSE(shows("左右滑动，切换题目"));
        }
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(AnswerScreenModes, AFetchFailureShowsTheEmptyViewAndATapFetchesAgain) {
    stub->clearRules();
    stub->on("POST", path("questionlist"), StubAnswer::failure());
    open(info({{9001, 9006}}));
    EXPECT_TRUE(shows("获取题目失败，请点击重新获取"));
    EXPECT_FALSE(screen->emptyView()->hidden());
    stub->clearRules();
    serveQuestions({9001, 9006});
    settle(5);  // the failure tip has gone
    pf::ui::tap(*screen->emptyView());
    settle();
    EXPECT_TRUE(screen->emptyView()->hidden());
    EXPECT_EQ(screen->questionDic.size(), 2u);
}

// A paper of 150 questions comes in two batches, one of which is lost, before or after the other
// is answered: the failure stays in view until a tap has asked again for the lost questions.
class LostBatch : public AnswerScreenModes, public ::testing::WithParamInterface<bool> {};

TEST_P(LostBatch, IsFetchedAgainOnATap) {
    bool firstLost = GetParam();
    std::vector<std::int64_t> first, second;
    for (std::int64_t id = 30001; id <= 30150; ++id) (id > 30100 ? second : first).push_back(id);
    const auto& lost = firstLost ? first : second;
    stub->clearRules();
    if (firstLost)
        stub->onSequence("POST", path("questionlist"), {StubAnswer::failure(), questionsAnswer(second).after(0.1)});
    else
        stub->onSequence("POST", path("questionlist"), {questionsAnswer(first), StubAnswer::failure().after(0.1)});
    std::vector<std::int64_t> ids = first;
    ids.insert(ids.end(), second.begin(), second.end());
    open(info({ids}));
    settle(5);
    EXPECT_FALSE(screen->emptyView()->hidden());
    stub->clearRules();
    serveQuestions(lost);
    const auto sent = stub->count(path("questionlist"));
    pf::ui::tap(*screen->emptyView());
    settle();
    ASSERT_EQ(stub->count(path("questionlist")), sent + 1);
    std::vector<std::string> asked;
    for (const auto& [name, value] : stub->last(path("questionlist")).query)
        if (name == "qIds") asked.push_back(value);
    std::vector<std::string> expected;
    for (std::int64_t id : lost) expected.push_back(std::to_string(id));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(screen->questionDic.size(), 150u);
    EXPECT_TRUE(screen->emptyView()->hidden());
    int lostPage = firstLost ? 20 : 120;
    screen->showQuestionAtIndex(lostPage);
    ASSERT_TRUE(QLQuestionModel::shareInstance().curQuestion);
    EXPECT_EQ(QLQuestionModel::shareInstance().curQuestion->questionId, 30001 + lostPage);
}

INSTANTIATE_TEST_SUITE_P(EitherBatch, LostBatch, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "FirstLost" : "SecondLost"); });

TEST_F(AnswerScreenModes, TheCountdownWarnsAtFiveMinutesAndSubmitsAtTheEnd) {
    auto entry = info({{9001, 9006}});
    entry.emplace("answerTotalSecond", pf::fw::Object(Value(310)));
    screen = AnswerViewController::create();
    screen->setEntryParameters(entry);
    screen->timeMode = 1;
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value::list({})));
    navigation->pushViewController(screen, false);
    settle(9.6);
    EXPECT_TRUE(pf::ui::ToastCenter::shared().records().empty());
    settle(0.5);
    ASSERT_EQ(pf::ui::ToastCenter::shared().records().size(), 1u);
    EXPECT_EQ(pf::ui::ToastCenter::shared().records().front().text, "     倒计时5分钟啦,加油！     ");
    settle(300);
    EXPECT_FALSE(screen->idleTimer);
    EXPECT_EQ(stub->count(path("savebatch")), 0u);
    settle(2.1);
    EXPECT_EQ(stub->count(path("savebatch")), 1u) << "submitted 2 s after the end";
}

TEST_F(AnswerScreenModes, TheCardLookBackReturnsPopTheScreen) {
    open(info({{9001}}));
    pf::NotificationCenter::defaultCenter().post("needTobackToMiniScreen");
    settle();
    EXPECT_EQ(navigation->topViewController(), host);

    open(info({{9001}}));
    auto other = pf::ui::make<pf::ui::ViewController>();
    navigation->pushViewController(other, false);
    settle();
    pf::NotificationCenter::defaultCenter().post("needTobackDownloadScreen");
    settle();
    EXPECT_EQ(navigation->topViewController(), other) << "only when the screen is on top";
    navigation->popViewControllerAnimated(false);
    settle();
    pf::NotificationCenter::defaultCenter().post("needTobackDownloadScreen");
    settle();
    EXPECT_EQ(navigation->topViewController(), host);
}

}  // namespace

namespace {

class AnswerScreenTaps : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveQuestions({9001, 9006, 9002, 9007});
    }
    bool marked(int k) const {
        auto cell = screen->questionScrollView->cellAt(k);
        auto letter = std::dynamic_pointer_cast<pf::ui::Label>(cell->viewWithTag(QLQuestionCellView::kLetterTag));
        return letter && letter->textColor == pf::ui::Color::whiteColor();
    }
    static void cacheStatus(std::int64_t right, std::int64_t total) {
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->unitResourceId = 5101;
        status->exerciseStatusData = std::make_shared<ExerciseStatusData>();
        status->exerciseStatusData->CorrectCount = right;
        status->exerciseStatusData->TotalCount = total;
        status->saveCache();
    }
};

TEST_F(AnswerScreenTaps, ASetUnmarksItsNeighboursUpToAnotherCellType) {
    open(info({{9007}}));
    tapOption(8);  // the second sub-question's multiple choice
    tapOption(2);  // the first sub-question: A
    tapOption(3);  // then B
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(2)) << "the one-answer neighbour loses its mark";
    EXPECT_TRUE(marked(8)) << "the walk stops at the other cell type";
    EXPECT_EQ(screen->showQuestionIndex, 0) << "a set does not move on";
}

TEST_F(AnswerScreenTaps, ASetKeepsTheStoredAnswersOfItsOtherSubQuestions) {
    AnswerStateStore(5101, std::string("S1")).saveUserAnswerDic(pf::ValueObject{{"9007", Value::list({"B", 1, "AB", 2, "", 0})}});
    open(info({{9007}}));
    tapOption(15);  // the third sub-question: 错
    EXPECT_EQ(*AnswerStateStore(5101, std::string("S1")).getUserAnswerDic().find("9007"),
              Value::list({"B", 1, "AB", 2, "错", 1}));
}

TEST_F(AnswerScreenTaps, TheReviewButtonRestartsByTheCachedStatus) {
    stub->on("POST", path("start"), StubAnswer::silence());
    for (auto [right, wrongPass] : {std::pair{3, false}, std::pair{2, true}}) {
        cacheStatus(right, 3);
        open(info({{9001, 9006}, {9002}}, 6));
        const auto sent = stub->count(path("start"));
        pf::ui::tap(*screen->infoButton);
        EXPECT_FALSE(screen->infoButton->enabled());
        settle(0.2);
        ASSERT_EQ(stub->count(path("start")), sent + 1);
        EXPECT_EQ(stub->last(path("start")).formValue("isStart"), "true");
        EXPECT_EQ(screen->isWrongQuestionAnswer, wrongPass);
        settle(0.9);
        EXPECT_TRUE(screen->infoButton->enabled()) << "taps count again a second later";
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(AnswerScreenTaps, LeavingTheReviewAfterSubmittingTellsTheCoursePageFirst) {
    open(info({{9001}}, 2));
    int told = 0;
    pf::NotificationCenter::defaultCenter().addObserver(this, "practiceStateNeedTofinish", nullptr,
                                                        [&](const pf::Notification&) { ++told; });
    screen->defaultMsgCenter(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(navigation->topViewController(), screen);
    settle(0.35);
    EXPECT_EQ(navigation->topViewController(), host);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(AnswerScreenTaps, AfterAFailedSaveTheLearnerSubmitsAgain) {
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value(), 3, "答题记录不存在"));
    open(info({{9001, 9006}}));
    tapOption(2);
    screen->questionCardCommitAnswer();
    press("确 定");
    EXPECT_EQ(stub->count(path("finish")), 0u);
    stub->clearRules();
    stub->on("POST", path("savebatch"), StubAnswer::envelope(Value::list({})));
    stub->on("POST", path("finish"), StubAnswer::envelope(Value::object({{"TotalCount", 2}})));
    screen->commitButtonPress();
    press("确 定");
    EXPECT_EQ(stub->count(path("finish")), 1u);
}

}  // namespace
