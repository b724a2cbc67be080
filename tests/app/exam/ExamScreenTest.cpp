// The exam screen as a learner takes an exam: the count against the server's clock, the pages,
// answers kept and uploaded as they are given, unsure marks, leaving, the hand-in with each of its
// outcomes and a new attempt from the score screen, all on the manual clock over the stub server.
#include <gtest/gtest.h>

#include "app/exam/view/card/ExamQuestionCardCtrl.h"
#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrl.h"
#include "app/exam/view/score/ExamScoreStatisticsCtrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Toast.h"
#include "tests/app/exam/ExamFixture.h"

using namespace exam_test;

namespace {

// The end's answer for a hand-in that succeeds. The score screen's 85 points and 2 further
// attempts are checked against it.
const Value kPassed = Value::object({{"HasMarked", true}, {"CurrentScore", 85}, {"CanResitTimes", 2}, {"IsPass", true}});

// Every test starts with questions, uploads and the end all answering well; a test that needs a
// failure serves another answer for that path, often only after the screen has opened or an option
// has gone up. The tests act through taps and through the screen's own methods, move time with
// tick() and settle(), and read the results from the stub's record, the kept store, the alert and
// the tips.
class ExamScreen : public ExamFixture {
protected:
    void SetUp() override {
        ExamFixture::SetUp();
        serveQuestions({7101, 7105, 7102, 7107, 7106});
        serveUploadsAndEnd(kPassed);
    }
    // Single choice and true-or-false first, then multiple choice; a short answer and a set second.
    std::shared_ptr<ExamViewController> openSample(bool isNew = true, double limit = 3600, double closesIn = 86400) {
        // The two parts form one run of pages: index 0 is 7101, 1 is 7105, 2 is 7102, 3 is 7107
        // and 4 is 7106. The attempt began 600 seconds ago, so a limit of 605 leaves five seconds.
        return open(attempt({{7101, 7105, 7102}, {7107, 7106}}), isNew, limit, closesIn);
    }
    std::string shownTime() const { return screen->progressLabel->text(); }
    static void tick(int seconds = 1) {
        // Time moves one second at a time, so the count is followed through each of its steps and
        // not in one jump.
        for (int i = 0; i < seconds; ++i) settle(1.0);
    }
    // The bodies come in the order they were sent, the option uploads before the final one.
    std::vector<Value> uploads() const {
        std::vector<Value> bodies;
        for (const auto& request : stub->requestsTo(path("saveanswers"))) bodies.push_back(*pf::parseJson(request.body));
        return bodies;
    }
    static std::vector<std::string> uploadedIds(const Value& body) {
        std::vector<std::string> ids;
        for (const auto& element : *body.listValue()) ids.push_back(element.get("questionId")->toText());
        return ids;
    }
    // Null when nothing is presented or when it is another screen, so the result also tells
    // whether the score has opened.
    std::shared_ptr<ExamScoreStatisticsCtrl> score() const {
        return std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(navigation->presentedViewController());
    }
    // 交卷 on the answer card, which leaves the question of the hand-in open.
    void handInFromTheCard() {
        pf::ui::tap(*screen->answerCardButton);
        settle();
        auto card = std::dynamic_pointer_cast<ExamQuestionCardCtrl>(navigation->presentedViewController());
        ASSERT_TRUE(card);
        pf::ui::tap(*card->commitButton);
        settle();
        // A failed ASSERT ends only this helper and not the test that called it.
        ASSERT_TRUE(alert());
    }
};

TEST_F(ExamScreen, TheTimeLeftIsMeasuredFromTheServersClockAndTheWindowsClose) {
    openSample();
    EXPECT_EQ(shownTime(), "00:50:00") << "an hour allowed, begun ten minutes ago";
    navigation->popViewControllerAnimated(false);
    // The allowance still leaves 3000 seconds, but the window closes in 1000. The smaller one
    // counts, and 1000 seconds are 16 minutes 40.
    openSample(false, 3600, 1000);
    EXPECT_EQ(shownTime(), "00:16:40") << "the window closes before the hour is up";
}

TEST_F(ExamScreen, MovingTheDeviceClockDuringAVisitChangesNothing) {
    openSample();
    // The jump is larger than the 3000 seconds left, so a count read from the device clock would
    // run out at once. It has to fall by the one ticked second only.
    pf::WallClock::shift(5000);
    tick();
    EXPECT_EQ(shownTime(), "00:49:59");
}

TEST_F(ExamScreen, WithoutAServerTimeTheServerIsAskedFirst) {
    timeInfo::resetForTests();
    // The date is in milliseconds, hence the factor of 1000. The server stands 1200 seconds past
    // kNow and the attempt began 600 before it, so 1800 of the 3600 seconds are used and half an
    // hour is left.
    serve("/v1/common/servertime", StubAnswer::envelope(Value::object({{"Now", "/Date(" + std::to_string(static_cast<long long>(kNow + 1200) * 1000) + ")/"}})));
    openSample();
    EXPECT_EQ(stub->count("/v1/common/servertime"), 1u);
    EXPECT_EQ(shownTime(), "00:30:00") << "the server's now, not the device's";
}

TEST_F(ExamScreen, TheWarningShowsOnlyWhenTheCountPassesFiveMinutes) {
    // From 301 the first tick arrives at 300 and the warning shows. From 300 it goes to 299, so a
    // learner who enters with five minutes or less is not warned.
    for (double left : {301.0, 300.0}) {
        pf::ui::ToastCenter::shared().resetForTests();
        // The last argument of attempt() makes it begin now, so the limit is exactly the time
        // left.
        open(attempt({{7101}}, 9001, 0), true, left);
        tick();
        const auto& records = pf::ui::ToastCenter::shared().records();
        if (left == 301) {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records.front().text, "     倒计时5分钟啦,加油！     ");
        } else {
            EXPECT_TRUE(records.empty());
        }
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(ExamScreen, TimeUpClosesTheEntryAndHandsInByItself) {
    openSample(true, 602);
    EXPECT_EQ(shownTime(), "00:00:02");
    // Marks the entry for typed answers as open, which the time-out must then close through the
    // notification counted below.
    screen->isOpenSubjectiveVC = true;
    int dismissals = 0;
    int token = 0;
    // The handler writes to a local of this test, so it has to be removed before the test ends.
    pf::NotificationCenter::defaultCenter().addObserver(&token, "subVCNeedToDimiss", nullptr, [&](const pf::Notification&) { ++dismissals; });
    tick(2);
    EXPECT_EQ(shownTime(), "00:00:00");
    EXPECT_FALSE(screen->idleTimer);
    EXPECT_EQ(dismissals, 1);
    settle(0.3);
    EXPECT_TRUE(shows("倒计时已结束,交卷中..."));
    EXPECT_EQ(stub->count(path("saveanswers")), 0u) << "the hand-in waits two seconds after the tip";
    settle(2.0);
    EXPECT_EQ(stub->count(path("saveanswers")), 1u) << "the final upload";
    EXPECT_EQ(stub->count(path("end")), 1u) << "the end once the upload has answered";
    pf::NotificationCenter::defaultCenter().removeObserver(&token);
}

TEST_F(ExamScreen, ACountStartingAtZeroHandsInAfterOneTick) {
    // The limit equals the ten minutes already used, so the count starts at zero. The first tick
    // must stop it and hand in instead of counting below zero.
    openSample(true, 600);
    tick();
    EXPECT_FALSE(screen->idleTimer);
    settle(3);
    EXPECT_EQ(stub->count(path("end")), 1u);
}

TEST_F(ExamScreen, AScreenThatIsGoneNeverHandsIn) {
    openSample(true, 601);
    // The time is up here and the hand-in is waiting out its two seconds when the screen is left.
    tick();
    navigation->popViewControllerAnimated(false);
    // The test's own reference goes too, so that nothing here keeps the screen alive when the
    // delayed hand-in falls due.
    screen.reset();
    settle(3);
    EXPECT_EQ(stub->count(path("end")), 0u);
}

TEST_F(ExamScreen, ConfirmingDuringTheTimeOutTipHandsInOnce) {
    openSample(true, 605);
    tapOption(2);
    handInFromTheCard();
    // The count runs on while the question of the hand-in is open, and its last five seconds end
    // here.
    tick(5);
    settle(0.5);
    ASSERT_TRUE(shows("倒计时已结束,交卷中..."));
    // The learner confirms while the time-out's hand-in is still waiting. Both lead to the same
    // hand-in, and only one of them may send it.
    press("确 定");
    settle(3);
    EXPECT_EQ(stub->count(path("saveanswers")), 2u) << "the option's upload and one final upload";
    EXPECT_EQ(stub->count(path("end")), 1u);
    ASSERT_TRUE(score());
    EXPECT_FALSE(score()->presentedViewController()) << "one score screen";
}

TEST_F(ExamScreen, TheTimeOutHandInClosesTheOpenQuestionOfIt) {
    openSample(true, 605);
    tapOption(2);
    handInFromTheCard();
    tick(5);
    // Nobody answers the question this time. The time-out hands in alone and must take the alert
    // away, or it would remain over the score screen.
    settle(3);
    EXPECT_EQ(stub->count(path("saveanswers")), 2u);
    EXPECT_EQ(stub->count(path("end")), 1u);
    EXPECT_FALSE(alert()) << "the question is answered by the hand-in";
    EXPECT_FALSE(shows("确 定"));
    ASSERT_TRUE(score());
    EXPECT_FALSE(score()->presentedViewController()) << "nothing over the score";
}

TEST_F(ExamScreen, OpensAtTheStoredQuestionWithTheStoredAnswersAndCard) {
    // The store is filled before the screen opens, as an earlier visit would have left it: the
    // page, one answer with its result, and the card with that question's status.
    kept().saveLastQuestionIndex(2);
    kept().saveUserAnswerDic(pf::ValueObject{{"7101", Value::list({"B", 1})}});
    auto card = attempt({{7101, 7105, 7102}, {7107, 7106}})->getExamCardArray();
    (*card[0]->QuestionIds)[0].as<CQuestionCard>()->status = 3;
    kept().saveLastQuestionCardData(card);
    // With isNew false the screen takes up what is stored.
    openSample(false);
    EXPECT_EQ(screen->showQuestionIndex, 2);
    EXPECT_EQ(screen->currentQuizIndexLabel->text(), "3");
    EXPECT_EQ(screen->totalQuziCountLabel->text(), "/ 5");
    EXPECT_EQ(screen->answerCount, 1);
    auto record = screen->answerRecord(*sampleExamQuestion(7101));
    ASSERT_EQ(record->answersArray.size(), 1u);
    EXPECT_EQ(record->answersArray[0]->answer, "B");
    EXPECT_EQ(record->result, 1);

    navigation->popViewControllerAnimated(false);
    // Five questions allow the indexes 0 to 4, so 7 falls back to the first page.
    kept().saveLastQuestionIndex(7);
    openSample(false);
    EXPECT_EQ(screen->showQuestionIndex, 0) << "an index past the paper";
}

TEST_F(ExamScreen, TheEndsOfThePaperGiveTips) {
    openSample();
    // Direction 1 asks for the previous page and 2 for the next. At either end the tip shows and
    // the page stays.
    screen->scrollViewLeftAndRightDarg(1);
    EXPECT_TRUE(shows("当前题目为第一题!"));
    screen->showQuestionAtIndex(4);
    screen->scrollViewLeftAndRightDarg(2);
    EXPECT_TRUE(shows("当前题目为最后一题!"));
    EXPECT_EQ(screen->showQuestionIndex, 4);
}

TEST_F(ExamScreen, ASingleChoiceMovesOnAndIsUploadedAtOnce) {
    openSample();
    // These three seconds on the page are what the upload must report as costSecond.
    tick(3);
    tapOption(2);
    EXPECT_EQ(screen->showQuestionIndex, 1);
    ASSERT_EQ(uploads().size(), 1u);
    // The list is held in a local because the next line refers into it; a reference into the
    // returned temporary would be left dangling.
    const auto bodies = uploads();
    const Value& first = (*bodies[0].listValue())[0];
    EXPECT_EQ(first.get("questionId")->toText(), "7101");
    EXPECT_EQ(first.get("costSecond")->toInt(), 3);
    EXPECT_EQ(pf::writeJson(*first.get("answers")), "[\"B\"]");
    EXPECT_EQ(cardStatus("7101"), 3);
    EXPECT_EQ(kept().getUserAnswerDic()->size(), 1u);
}

TEST_F(ExamScreen, AChangedAnswerGoesUpAgainWithItsNewKind) {
    openSample();
    tapOption(2);
    // The first tap has already moved on to the second page, so the test goes back to change the
    // answer. B gave the card status 3, A gives 2.
    screen->showQuestionAtIndex(0);
    settle();
    tapOption(1);
    ASSERT_EQ(uploads().size(), 2u);
    const auto bodies = uploads();
    EXPECT_EQ(pf::writeJson(*(*bodies[1].listValue())[0].get("answers")), "[\"A\"]");
    EXPECT_EQ(cardStatus("7101"), 2);
}

TEST_F(ExamScreen, AnUploadFailingOnlineKeepsItsAnswersForTheNext) {
    serve(path("saveanswers"), StubAnswer::failure());
    openSample();
    tapOption(2);
    serve(path("saveanswers"), StubAnswer::envelope(Value::list({})));
    // The page moved on although the upload failed, so this tap answers 7105. The first answer is
    // still unconfirmed and goes up together with it.
    tapOption(1);
    ASSERT_EQ(uploads().size(), 2u);
    EXPECT_EQ(uploadedIds(uploads()[1]), (std::vector<std::string>{"7101", "7105"})) << "every unconfirmed answer";
    EXPECT_TRUE(screen->userCurSubAnswerDic.empty());
    // A failure while online is made good by the next upload and not by the offline queue.
    EXPECT_EQ(queued(), 0u);
}

TEST_F(ExamScreen, OfflineAnUploadIsQueuedAndCountsAsConfirmed) {
    openSample();
    // The connection is cut only after the screen has opened, so the questions are already there.
    reachable(false);
    serve(path("saveanswers"), StubAnswer::failure());
    tick(4);
    tapOption(2);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ((*OfflineDataManage::sharedInstance()->offlineDataArray)[0]->kind(), OfflineDataObject::kExam);
    EXPECT_TRUE(screen->userCurSubAnswerDic.empty());
    // The four seconds went into the queue with the answer. Were they kept here as well, they
    // would be counted twice.
    EXPECT_EQ(screen->lastSec, 0);
}

TEST_F(ExamScreen, ATypedAnswerIsKeptAsTextAndShownAgainAfterItsUpload) {
    openSample();
    // Index 3 is 7107, the short answer, which is typed in a screen of its own.
    screen->showQuestionAtIndex(3);
    settle();
    screen->answerBtnSingleClick(*screen->questionScrollView->cellAt(0));
    settle();
    auto entry = std::dynamic_pointer_cast<SubjectiveQuestionAnswerCtrl>(navigation->presentedViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->textViewComment->text(), "") << "nothing kept yet";
    entry->textViewComment->insertText("abc");
    entry->submitTap();
    settle(1.0);
    // The pair has the same shape as for a choice, but its second element is the status as text
    // and not a number.
    EXPECT_EQ(pf::writeJson(*screen->userAnswerDic.find("7107")), "[\"abc\",\"7\"]");
    EXPECT_EQ(cardStatus("7107"), 7);
    EXPECT_EQ(screen->answerCount, 1);
    EXPECT_FALSE(screen->isCommitSubjective) << "confirmed, and the page shown again";
    settle();
    EXPECT_FALSE(screen->isOpenSubjectiveVC);
    // Opened a second time, the entry must start with the kept text, where the first opening was
    // empty.
    screen->answerBtnSingleClick(*screen->questionScrollView->cellAt(0));
    settle();
    entry = std::dynamic_pointer_cast<SubjectiveQuestionAnswerCtrl>(navigation->presentedViewController());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->textViewComment->text(), "abc");
}

TEST_F(ExamScreen, ASetAnsweredInPartGetsStatusTwelve) {
    openSample();
    // Two pairs stand for two questions of the set: the first is answered with A, the second has
    // an empty text and 0.
    screen->setQuestionCardAnswer_question(pf::ValueList{Value("A"), Value(1), Value(""), Value(0)}, *sampleExamQuestion(7106));
    EXPECT_EQ(cardStatus("7106"), 12);
}

TEST_F(ExamScreen, TwoTapsOnTheMarkLeaveTheQuestionUnmarked) {
    openSample();
    pf::ui::tap(*screen->markTapArea);
    EXPECT_EQ(screen->markImageView->image()->name(), "exam_answerMark_open");
    // The mark is stored with the tap itself, so the check reads the kept card and not the screen.
    // The filter leaves only what is marked: one entry after the first tap, none after the second.
    ASSERT_TRUE(kept().getLastQuestionCardData());
    EXPECT_EQ(ExamAnswerStore::resetUnSureQuestionCardArray(*kept().getLastQuestionCardData()).size(), 1u);
    pf::ui::tap(*screen->markTapArea);
    EXPECT_EQ(screen->markImageView->image()->name(), "exam_answerMark_close");
    EXPECT_TRUE(ExamAnswerStore::resetUnSureQuestionCardArray(*kept().getLastQuestionCardData()).empty());
}

TEST_F(ExamScreen, LeavingStoresWhereTheLearnerWasAndAsksWhenSomethingIsAnswered) {
    openSample();
    tick(5);
    screen->defaultMsgCenter(1);
    EXPECT_FALSE(alert()) << "nothing answered: leaves at once";
    EXPECT_EQ(navigation->topViewController(), host);
    EXPECT_EQ(kept().getAnswerHadCostSecond(), 5);

    openSample(false);
    EXPECT_EQ(screen->lastSec, 5) << "the seconds not yet reported";
    // This upload reports the five seconds carried over from the first visit and sets lastSec back
    // to zero. Only the two ticked after it remain to be stored, not seven.
    tapOption(2);
    tick(2);
    screen->defaultMsgCenter(1);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertMessage(), "已完成1题，还有4题未做\n离开后下次可继续作答");
    press("取 消");
    // Storing does not depend on the answer to the question: after a cancel the seconds and the
    // page are in the store as well.
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(kept().getAnswerHadCostSecond(), 2) << "only what the server has not heard of";
    EXPECT_EQ(kept().getLastQuestionIndex(), 1);
}

TEST_F(ExamScreen, HandingInAsksFirst) {
    openSample();
    screen->questionCardCommitExamAnswer();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->alertMessage(), "您还没有作答，不能提交答案！");
    // With nothing answered the alert only informs. Its button must neither hand in nor stop the
    // count.
    press("确 定");
    EXPECT_TRUE(screen->idleTimer) << "the count goes on";
    tapOption(2);
    screen->questionCardCommitExamAnswer();
    EXPECT_EQ(alert()->alertMessage(), "已完成1题，还有4题未做\n确定提交答案吗？");
    press("取 消");
    // The card is filled in by hand here, past the screen's own bookkeeping, so getHadAnswerInfo()
    // has to count the answers again before the message can speak of all questions.
    for (auto& part : screen->questionCardArr)
        for (auto& element : *part->QuestionIds) element.as<CQuestionCard>()->status = 3;
    screen->getHadAnswerInfo();
    screen->questionCardCommitExamAnswer();
    EXPECT_EQ(alert()->alertMessage(), "您已完成全部题目，确定提交答案吗？");
}

TEST_F(ExamScreen, ASuccessfulHandInClearsTheAttemptAndOpensTheScore) {
    openSample();
    tapOption(2);
    screen->questionCardCommitExamAnswer();
    press("确 定");
    settle();
    ASSERT_TRUE(score());
    EXPECT_EQ(score()->currentScore, 85);
    EXPECT_TRUE(score()->hasMarked);
    EXPECT_EQ(score()->canResitTimes, 2);
    EXPECT_FALSE(kept().getUserAnswerDic());
    EXPECT_FALSE(kept().getLastQuestionCardData());
    EXPECT_EQ(kept().getLastQuestionIndex(), 0);
    // 7101 was already confirmed by the upload of its option. It is sent again, since the final
    // upload is built from all kept answers and not from the unconfirmed ones.
    auto last = *pf::parseJson(stub->last(path("saveanswers")).body);
    EXPECT_EQ(uploadedIds(last), (std::vector<std::string>{"7101"})) << "the final upload carries every kept answer";
}

TEST_F(ExamScreen, TheHandInStopsWhenTheFinalUploadFailsOnline) {
    openSample();
    tapOption(2);
    // Switched after the tap, so the option's own upload went through and it is the final one that
    // fails.
    serve(path("saveanswers"), StubAnswer::failure());
    screen->questionCardCommitExamAnswer();
    press("确 定");
    settle();
    EXPECT_EQ(stub->count(path("end")), 0u);
    EXPECT_TRUE(shows("交卷失败，请重试"));
    EXPECT_EQ(kept().getUserAnswerDic().value_or(pf::ValueObject{}).size(), 1u) << "the answers stay";
    serve(path("saveanswers"), StubAnswer::envelope(Value::list({})));
    // The failed attempt must leave the screen able to hand in again: the question is asked anew
    // and the same kept answers are sent.
    screen->questionCardCommitExamAnswer();
    press("确 定");
    settle();
    EXPECT_TRUE(score()) << "handed in again";
}

// Past the time allowed the server refuses every upload: the end still goes, as no retry
// would take those answers.
TEST_F(ExamScreen, AHandInWhoseAnswersAreRefusedStillEnds) {
    openSample();
    tapOption(2);
    // Here the server does answer, with a code and a message, unlike a transport failure, which
    // stops the hand-in before the end is sent.
    serve(path("saveanswers"), StubAnswer::envelope(Value(), 3, "考试时间已到"));
    screen->examSubmitAnswer();
    settle();
    EXPECT_EQ(stub->count(path("end")), 1u);
    EXPECT_TRUE(score());
}

TEST_F(ExamScreen, EveryOutcomeOfTheEnd) {
    struct Case {
        const char* name;
        StubAnswer end;
        bool online;
        const char* tip;
    };
    // Two of the tips differ only in their last character: a transport failure online gives the
    // one without the exclamation mark, while an end without a result and an offline one give the
    // one with it.
    const Case cases[] = {
        {"refused with a message", StubAnswer::envelope(Value(), 3, "考试已结束"), true, "考试已结束"},
        {"transport failure", StubAnswer::failure(), true, "交卷失败，请重试"},
        {"no result", StubAnswer::envelope(Value()), true, "交卷失败，请重试！"},
        {"offline", StubAnswer::failure(), false, "交卷失败，请重试！"},
    };
    for (const auto& c : cases) {
        // The queue is a shared object that outlives a round, so it is emptied for queued() to
        // count this round alone.
        OfflineDataManage::sharedInstance()->cleanOfflineData();
        reachable(true);
        serve(path("end"), c.end);
        openSample();
        tapOption(2);
        // The connection goes only after the questions have loaded and the option's upload has
        // been answered.
        reachable(c.online);
        screen->examSubmitAnswer();
        settle();
        EXPECT_TRUE(shows(c.tip)) << c.name;
        EXPECT_FALSE(score()) << c.name;
        EXPECT_EQ(kept().getUserAnswerDic().value_or(pf::ValueObject{}).size(), 1u) << c.name << ": the answers stay";
        EXPECT_EQ(queued(), c.online ? 0u : 1u) << c.name;
        navigation->popViewControllerAnimated(false);
        settle(3);
    }
}

TEST_F(ExamScreen, AfterAFailedHandInTheCountGoesOnAndTheTimeOutHandsIn) {
    struct Case {
        const char* name;
        const char* failing;
        StubAnswer answer;
        bool online;
        const char* tip;
    };
    const Case cases[] = {
        {"final upload failed", "saveanswers", StubAnswer::failure(), true, "交卷失败，请重试"},
        {"end failed", "end", StubAnswer::failure(), true, "交卷失败，请重试"},
        {"end without a result", "end", StubAnswer::envelope(Value()), true, "交卷失败，请重试！"},
    };
    for (const auto& c : cases) {
        OfflineDataManage::sharedInstance()->cleanOfflineData();
        reachable(true);
        serveUploadsAndEnd(kPassed);
        // 620 seconds less the ten minutes used leave twenty on the count.
        openSample(true, 620);
        tapOption(2);
        serve(path(c.failing), c.answer);
        reachable(c.online);
        handInFromTheCard();
        press("确 定");
        settle();
        ASSERT_TRUE(shows(c.tip)) << c.name;
        EXPECT_TRUE(screen->idleTimer) << c.name;
        // The hand-in has stopped and failed, and the count must be running again: five ticks
        // later another time has to be shown.
        const std::string failedAt = shownTime();
        tick(5);
        EXPECT_NE(shownTime(), failedAt) << c.name << ": the time left goes down";
        reachable(true);
        // The server is put right before the time runs out, so the hand-in started by the time-out
        // can succeed.
        serveUploadsAndEnd(kPassed);
        // Twenty more ticks are enough to use up whatever is left, and the three seconds after
        // them cover the tip and the wait that follows it.
        tick(20);
        settle(3);
        EXPECT_TRUE(score()) << c.name << ": handed in when the time ran out";
        // The score screen lies over the exam screen, so it is dismissed before the exam screen is
        // popped for the next round.
        navigation->dismissViewControllerAnimated(false);
        navigation->popViewControllerAnimated(false);
        settle(3);
    }
}

// With no time left, a failed hand-in is not repeated by itself every few seconds: the learner
// hands in again.
TEST_F(ExamScreen, AFailedTimeOutHandInWaitsForTheLearnerToHandInAgain) {
    serve(path("end"), StubAnswer::failure());
    openSample(true, 601);
    tick();
    // Long enough for the tip and the two seconds of waiting, so the one automatic hand-in has
    // been sent and has failed.
    settle(2.5);
    ASSERT_EQ(stub->count(path("end")), 1u);
    ASSERT_TRUE(shows("交卷失败，请重试"));
    serveUploadsAndEnd(kPassed);
    // The server would accept a hand-in by now, so an unchanged count of requests shows that none
    // was tried.
    tick(10);
    settle(2.5);
    EXPECT_EQ(stub->count(path("end")), 1u);
    screen->examSubmitAnswer();
    settle();
    EXPECT_EQ(stub->count(path("end")), 2u);
    EXPECT_TRUE(score());
}

// Offline the hand-in waits in the offline queue: the count stays stopped, so the time running out
// queues no second one.
TEST_F(ExamScreen, AnOfflineHandInIsQueuedOnceAndTheCountStaysStopped) {
    OfflineDataManage::sharedInstance()->cleanOfflineData();
    serveUploadsAndEnd(kPassed);
    openSample(true, 620);
    tapOption(2);
    serve(path("end"), StubAnswer::failure());
    reachable(false);
    handInFromTheCard();
    press("确 定");
    settle();
    ASSERT_TRUE(shows("交卷失败，请重试！"));
    // The number in the queue is taken as it stands, since the test is about it not growing and
    // not about its exact value.
    const auto inQueue = queued();
    EXPECT_GT(inQueue, 0u);
    EXPECT_FALSE(screen->idleTimer);
    // More than the twenty seconds that were left, so a count still running would have timed out
    // and queued a second hand-in.
    tick(30);
    settle(3);
    EXPECT_EQ(queued(), inQueue);
}

TEST_F(ExamScreen, ARestartOpensTheNewPaperWithAFreshCount) {
    openSample();
    tapOption(2);
    screen->examSubmitAnswer();
    settle();
    ASSERT_TRUE(score());
    // The new paper begins now and has two questions where the old one had five, so anything left
    // over from the first attempt shows in the checks below.
    auto fresh = attempt({{7105, 7102}}, 9002, 0);
    serve(path("start"), StubAnswer::envelope(startAnswer(fresh)));
    serveQuestions({7105, 7102});
    pf::ui::tap(*score()->reStartButton);
    settle();
    EXPECT_EQ(screen->parperId, 9002);
    EXPECT_EQ(screen->questionIdArr, (std::vector<std::string>{"7105", "7102"}));
    EXPECT_EQ(screen->questionScrollViewArray.size(), 2u);
    // The scroll width must shrink to two pages, or the learner could drag on to pages that no
    // longer exist.
    EXPECT_EQ(screen->realQuestionScrollView->contentSize().width, 2 * screen->view()->frame().size.width);
    EXPECT_EQ(screen->showQuestionIndex, 0);
    EXPECT_EQ(shownTime(), "01:00:00");
    EXPECT_TRUE(screen->idleTimer);
    EXPECT_EQ(cardStatus("7105"), 0);
}

TEST_F(ExamScreen, ARestartNeedsTheNetwork) {
    openSample();
    tapOption(2);
    screen->examSubmitAnswer();
    settle();
    reachable(false);
    pf::ui::tap(*score()->reStartButton);
    settle();
    EXPECT_TRUE(shows("考试出题失败，请检测网络设置"));
    // The network is checked before anything is sent, so the old paper stays whole on the screen
    // behind the score.
    EXPECT_EQ(stub->count(path("start")), 0u);
    EXPECT_EQ(screen->questionIdArr.size(), 5u) << "nothing rebuilt";
}

TEST_F(ExamScreen, AFailedRestartIsRepeatedFromTheEmptyView) {
    openSample();
    serve(path("start"), StubAnswer::failure());
    screen->restartPratice();
    settle();
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("考试出题失败"));
    serve(path("start"), StubAnswer::envelope(startAnswer(attempt({{7105}}, 9003, 0))));
    serveQuestions({7105});
    // A tap on the empty view repeats the step that failed. Here that is the start request, and
    // only its answer brings the new paper and its questions.
    screen->handleTap();
    settle();
    EXPECT_EQ(stub->count(path("start")), 2u);
    EXPECT_EQ(screen->parperId, 9003);
}

TEST_F(ExamScreen, AFailedFetchShowsTheEmptyViewAndATapRepeatsIt) {
    serve(path("getquestions"), StubAnswer::envelope(Value(), 5, "试卷不存在"));
    openSample();
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows("获取题目失败，请点击重新获取"));
    // The server's own message is shown along with the screen's general tip.
    EXPECT_TRUE(shows("试卷不存在"));
    serveQuestions({7101, 7105, 7102, 7107, 7106});
    // This time the fetch failed and not the start, so the same tap asks for the questions again.
    screen->handleTap();
    settle();
    EXPECT_EQ(stub->count(path("getquestions")), 2u);
    EXPECT_EQ(screen->questionDic.size(), 5u);
}

TEST_F(ExamScreen, EnteringOfflineResumesFromTheStoredQuestions) {
    openSample();
    tapOption(2);
    screen->defaultMsgCenter(1);
    // One question is answered, so leaving asks first and has to be confirmed.
    press("确 定");
    reachable(false);
    // The record is cleared so that the count below covers the second visit alone.
    stub->clearRecord();
    openSample(false);
    EXPECT_EQ(stub->count(path("getquestions")), 0u);
    EXPECT_EQ(screen->questionDic.size(), 5u);
    // The tap on the first page had moved on to the second, and that is where the visit was left.
    EXPECT_EQ(screen->showQuestionIndex, 1);
    EXPECT_EQ(screen->answerCount, 1);
    EXPECT_EQ(cardStatus("7101"), 3);
}

}  // namespace
