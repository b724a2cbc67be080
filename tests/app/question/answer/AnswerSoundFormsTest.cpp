// The answering screen's deliberate forms, each as its own case: the download screen's hand-over,
// a set's grading and its neighbours' marks, a wrong-question pass with no list in memory, the
// offline finish keeping the best of a whole pass, the screen's own delegate before each request,
// and the timer letting the screen go; and the panel's 100 on a 480-point screen.
#include <gtest/gtest.h>

#include "app/question/answer/result/CoursePracticeMiniView.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "platform/foundation/Device.h"
#include "tests/app/question/answer/AnswerScreenFixture.h"
#include "tests/app/question/answer/CardSample.h"

using namespace answer_test;

namespace {

// Both callbacks raise one counter, so a zero in heard rules out a success as well as a failure
// reaching this delegate.
class NobodyListens : public QuestionDataCenterManagerDelegate {
public:
    void dataCenterManagerType_withSuccessResult(std::int64_t, const DataCenterResult&) override { ++heard; }
    void dataCenterManagerType_withFailResult(std::int64_t, const DataCenterResult&) override { ++heard; }
    int heard = 0;
};

// Every case starts with four servable questions and with both submission requests answering well;
// a case that wants a failure has to clear these rules first, as the offline finish does.
class AnswerSoundForms : public AnswerScreenFixture {
protected:
    void SetUp() override {
        AnswerScreenFixture::SetUp();
        serveQuestions({9001, 9006, 9002, 9007});
        stub->on("POST", path("savebatch"), StubAnswer::envelope(Value::list({})));
        stub->on("POST", path("finish"), StubAnswer::envelope(Value::object({{"TotalCount", 3}})));
    }
};

// The hand-over is one flat dictionary: numbers arrive boxed, the attempt's serial id comes under
// examId, and the question ids are text in a single list without parts. The case checks that open
// puts each value into the matching field of the screen.
TEST_F(AnswerSoundForms, TheDownloadScreensHandOver) {
    ExerciseStartData::AnswerInfo download{{"courseId", pf::fw::Object(Value(101))},
                                           {"unitResourceId", pf::fw::Object(Value(5101))},
                                           {"examId", pf::fw::Object(Value("S9"))},
                                           {"questionMode", pf::fw::Object(Value(2))},
                                           {"questionIds", pf::fw::Object(Value::list({"9001", "9006"}))}};
    open(download);
    EXPECT_EQ(screen->unitResourceId, 5101);
    EXPECT_EQ(screen->questionMode, 2);
    EXPECT_EQ(screen->exam_id, "S9");
    EXPECT_EQ(screen->examInfo, "");
    EXPECT_FALSE(screen->idleTimer) << "mode 2 opens without a timer";
    EXPECT_EQ(screen->showQuestionIndex, 0);
}

// The answers of a set alternate a sub-answer with its own mark, 1 for right and 2 for wrong, so
// three sub-questions need six elements. The card entry uses other numbers: 3 when all are right,
// 2 otherwise.
TEST_F(AnswerSoundForms, ASetIsWrongForOneWrongOrMissingSubAnswer) {
    open(info({{9007}}));
    auto set = tc::test::sampleQuestion(9007);
    struct Case {
        pf::ValueList answers;
        std::int64_t status;
    };
    // The first row has three marks of 1 and gives 3. The second has a 2 in the middle and gives
    // 2. The third has only right marks but stops after two of the three sub-answers, and that
    // also gives 2.
    for (const Case& c : {Case{{"B", 1, "ABC", 1, "错", 1}, 3}, Case{{"B", 1, "AC", 2, "错", 1}, 2}, Case{{"B", 1, "ABC", 1}, 2}}) {
        screen->setQuestionCardAnswer_question(c.answers, *set);
        // The entry is read again in each round, because the same card is graded three times and a
        // later grade has to overwrite the 3 left by the first.
        auto entry = (*screen->questionCardArr[0]->QuestionIds)[0].as<CQuestionCard>();
        EXPECT_EQ(entry->status, c.status) << c.answers.size();
    }
}

TEST_F(AnswerSoundForms, AWrongQuestionPassWithoutAListInMemoryFiltersTheStoredCard) {
    open(info({{9001, 9006}, {9002}}));
    const AnswerStateStore kept(5101, std::string("S1"));
    kept.saveLastWrongQuestionArrayData({"9006"});
    // Of the three stored entries only 9006 has status 2, and it is also the only id in the stored
    // wrong list, so one part with one entry must remain after the filtering.
    kept.saveLastQuestionCardData(cardSample({{"9001", 3}, {"9006", 2}, {"9002", 3}}));
    // Dropping the list in memory forces the restart to read the ids from the store written above.
    screen->wrongQuestionIdArr.reset();
    // The restart takes its serial id from the shared data centre, so S2 must be in place before
    // the call; the old attempt's S1 would otherwise stay on the screen.
    QuestionDataCenterManager::sharedInstance()->startData = pf::fw::fromJson<ExerciseStartData>(Value::object({{"SerialId", "S2"}}));
    screen->restartWrongPratice();
    EXPECT_EQ(screen->questionIdArr, (std::vector<std::string>{"9006"}));
    ASSERT_EQ(screen->questionCardArr.size(), 1u);
    ASSERT_EQ(screen->questionCardArr[0]->QuestionIds->size(), 1u);
    EXPECT_EQ((*screen->questionCardArr[0]->QuestionIds)[0].as<CQuestionCard>()->sub_id, "9006")
        << "card index 0 and page 0 are the same question";
    EXPECT_EQ(screen->exam_id, "S2");
}

// The cached best is 9 right of 10. The pass made here is 1 of 1, a better rate over fewer
// questions, and it must not win.
TEST_F(AnswerSoundForms, TheOfflineFinishKeepsTheBestOfAWholePass) {
    auto best = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
    best->courseId = 101;
    best->unitResourceId = 5101;
    best->bestResultData = pf::fw::fromJson<BestResultEntity>(Value::object({{"TotalCount", 10}, {"DoneCount", 10}, {"CorrectCount", 9}}));
    best->saveCache();
    open(info({{9001}}));
    tapOption(2);  // right, the last question: the submission asks
    // The network goes away only after the question is answered and before the submission is
    // confirmed, so the save and the finish both run offline.
    pf::net::Reachability::shared().setStatusForTests(0);
    // The set-up's good answers have to go first, so that only the failures added next can match.
    stub->clearRules();
    stub->on("POST", path("savebatch"), StubAnswer::failure());
    stub->on("POST", path("finish"), StubAnswer::failure());
    press("确 定");
    // Loading again replaces what the model holds in memory, so the checks below see the stored
    // record and not the values this test put in.
    best->loadCache();
    EXPECT_EQ(best->bestResultData->TotalCount, 10) << "a one-question pass does not replace a whole one";
    EXPECT_EQ(best->bestResultData->CorrectCount, 9);
}

// Another object takes the shared delegate between the answer and the submission. Unless the
// screen sets itself again before the save, the save's outcome goes to that object, the finish is
// not sent and no result screen is presented.
TEST_F(AnswerSoundForms, TheScreenTakesTheDelegateBeforeEachRequest) {
    open(info({{9001, 9006}}));
    tapOption(2);
    auto other = std::make_shared<NobodyListens>();
    QuestionDataCenterManager::sharedInstance()->setDelegate(other);  // a card or the course page took it
    screen->questionCardCommitAnswer();
    press("确 定");
    EXPECT_EQ(stub->count(path("finish")), 1u) << "the save's answer reached the screen, which sent the finish";
    EXPECT_EQ(other->heard, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreStatisticsViewController>(navigation->presentedViewController()));
}

TEST_F(AnswerSoundForms, TheTimerLetsTheScreenGo) {
    open(info({{9001}}));
    std::weak_ptr<AnswerViewController> weak = screen;
    // The test keeps its own reference to the timer, so its validity can still be asked after the
    // screen has gone. The screen itself is watched through a weak pointer, which does not keep it
    // alive.
    auto timer = screen->idleTimer;
    ASSERT_TRUE(timer && timer->isValid());
    screen->defaultMsgCenter(1);
    // This drops the fixture's own reference; any owner left after the wait, such as a timer still
    // holding its target, would keep the weak pointer from expiring.
    screen.reset();
    settle(2);
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(weak.expired()) << "nothing holds the screen once it has left";
}

TEST_F(AnswerSoundForms, ThePanelsHundredIsSmallerOnA480PointScreen) {
    for (auto [height, size] : {std::pair{568.0, 32.0}, std::pair{480.0, 29.0}}) {
        // The screen size is set before the panel is created, so the creation and freshData both
        // work with the height under test.
        pf::Device::current().setScreen(320, height, 2);
        auto panel = CoursePracticeMiniView::create(pf::ui::Rect(0, 0, 320, 200));
        // Seven right of seven gives the full 100, the text whose font size depends on the screen
        // height.
        panel->rigntCount = 7;
        panel->totoalCount = 7;
        panel->freshData(true);
        EXPECT_EQ(panel->pecentNumLab->text(), "100");
        EXPECT_EQ(panel->pecentNumLab->font().pointSize(), size) << height;
    }
}

}  // namespace
