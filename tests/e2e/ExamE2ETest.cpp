// End to end: the sample learner takes the devserver's open exam from its information screen:
// enters, answers, marks a question, leaves, resumes with the time and answers in place, hands in
// from the card, sees the score devserver computed and starts again; the short exam hands itself
// in when its time is up; answers and the end given offline reach devserver from the queue.
#include <cmath>

#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/exam/model/ExamStartModel.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/exam/view/card/ExamQuestionCardCtrl.h"
#include "app/exam/view/score/ExamScoreStatisticsCtrl.h"
#include "app/exam/view/screen/ExamViewController.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/DateFormat.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// The fixture puts a window and a navigation stack over the loopback server; the tests act through
// taps, alert buttons and direct controller calls, then compare the controllers' fields with the
// requests the server received. openInfo has to come before enter, because enter taps the button
// of the info screen and stores the exam controller that tapOption and the tests then read. settle
// runs the main loop for a fixed time, while waitFor polls a condition, so a result that depends
// on an answer is waited for and not timed.
constexpr std::int64_t kOpenExam = 8001;
constexpr std::int64_t kShortExam = 8005;
const std::string kArea = "/v1/37/exam/";

class ExamE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        host = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
        signInAs("learner", "pw");
    }
    // The controllers are released and the root is cleared first, then the loop runs briefly so
    // that work still queued by them ends before the base class takes its world down.
    void TearDown() override {
        exam.reset();
        info.reset();
        window->setRootViewController(nullptr);
        pf::RunLoop::main().runFor(0.1);
        LoopbackWorld::TearDown();
    }
    static void settle(double seconds = 0.4) { pf::RunLoop::main().runFor(seconds); }
    static void press(const std::string& title) {
        ASSERT_TRUE(waitFor([] { return pf::ui::AlertCenter::shared().top() != nullptr; }));
        pf::ui::AlertCenter::shared().pressButton(title);
        settle();
    }

    // The information screen of the exam with its button set from the server's answer.
    void openInfo(std::int64_t examId) {
        info = ExamOnlineInfoViewController::create();
        info->setExamId(examId);
        navigation->pushViewController(info, false);
        // enter taps this button without looking at it again, so the wait for tag 1 belongs here.
        ASSERT_TRUE(waitFor([&] { return info->examBtn->tag == 1; }));
    }
    // Stores the exam controller in the fixture. The cast gives null while the info screen is
    // still on top, so the condition reads the top again at each poll; it also asks for loaded
    // questions and a running timer, because the tests read the clock right after.
    void enter() {
        pf::ui::tap(*info->examBtn);
        ASSERT_TRUE(waitFor([&] {
            exam = std::dynamic_pointer_cast<ExamViewController>(navigation->topViewController());
            return exam && !exam->questionDic.empty() && exam->idleTimer;
        }));
        settle();
        // Whatever is presented over the exam on entry is dismissed without animation, so that
        // later checks of the presented controller, such as score(), start from none.
        if (navigation->presentedViewController()) navigation->presentedViewController()->dismissViewControllerAnimated(false);
        settle();
    }
    // k is a cell of the shown question's page, not a question number: cell 2 of the first
    // question is option B. The tap is given as the two touch addresses, start and then end, with
    // a pause between them so that each is handled in its turn.
    void tapOption(int k) {
        auto web = exam->questionScrollView->cellAt(k)->textView(0);
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            settle(0.1);
        }
        settle(0.3);
    }
    // Null until the presented controller is the score screen, so it serves both as a wait
    // condition and as proof that no score is shown.
    std::shared_ptr<ExamScoreStatisticsCtrl> score() const {
        return std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(navigation->presentedViewController());
    }
    std::size_t received(const std::string& action) const { return server.receivedAt(kArea + action).size(); }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<ExamOnlineInfoViewController> info;
    std::shared_ptr<ExamViewController> exam;
};

TEST_F(ExamE2E, TakenLeftResumedHandedInScoredAndStartedAgain) {
    // The server's clock stands still and the client reads it afresh, so a slow answer of the
    // server's time cannot set the client's reading back: all the time that passes is the client's.
    server.setNow(std::floor(pf::WallClock::now()));
    openInfo(kOpenExam);
    EXPECT_EQ(info->examBtn->currentTitle(), "进入考试");
    enter();
    // Kept to tell a resumed attempt, which has the same paper id, from a new one, which has
    // another.
    const auto paper = exam->parperId;
    tapOption(2);  // the single choice, right: B
    // Answering the single choice moves the exam on to index 1. The next tap has to wait for that,
    // or it would land on the first question again.
    ASSERT_TRUE(waitFor([&] { return exam->showQuestionIndex == 1 && exam->userCurSubAnswerDic.empty(); }));
    pf::ui::tap(*exam->markTapArea);
    tapOption(1);  // a multiple choice option
    ASSERT_TRUE(waitFor([&] { return received("saveanswers") >= 2 && exam->userCurSubAnswerDic.empty(); }));
    // The seconds left at the moment of leaving: the total less those already counted in secSum.
    const auto left = exam->answerTotalSecond - exam->secSum;
    exam->defaultMsgCenter(1);
    press("确 定");
    ASSERT_EQ(navigation->topViewController(), info);

    // Called by hand so that the info screen takes up the state of the attempt just left; the new
    // title and tag 1 together show that it is ready for enter.
    info->viewWillAppear(false);
    ASSERT_TRUE(waitFor([&] { return info->examBtn->currentTitle() == "考试进行中，继续考试" && info->examBtn->tag == 1; }));
    enter();
    EXPECT_EQ(received("start"), 1u) << "resumed from the stored start record";
    EXPECT_EQ(exam->parperId, paper);
    EXPECT_EQ(exam->showQuestionIndex, 1);
    EXPECT_EQ(exam->answerCount, 2);
    // After a resume the total is itself the time left. With 3000 seconds left on leaving, the
    // resumed total has to be above 2970 and at most 3000.
    EXPECT_LE(exam->answerTotalSecond, left) << "the time went on while away";
    EXPECT_GT(exam->answerTotalSecond, left - 30);

    exam->questionCardPress();
    settle();
    auto card = std::dynamic_pointer_cast<ExamQuestionCardCtrl>(navigation->presentedViewController());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->unSureAnswerArr.size(), 1u);
    card->commitBtnPress();
    settle(0.5);
    press("确 定");
    ASSERT_TRUE(waitFor([&] { return score() != nullptr; }));
    EXPECT_EQ(score()->currentScore, 10) << "devserver scored the one right answer";
    EXPECT_TRUE(score()->hasMarked);
    EXPECT_EQ(score()->canResitTimes, 2);

    pf::ui::tap(*score()->reStartButton);
    // exam is not fetched again: the controller already on the stack takes over the new paper, and
    // its counters are back at zero.
    ASSERT_TRUE(waitFor([&] { return exam->parperId != paper && exam->idleTimer; }));
    EXPECT_EQ(exam->answerCount, 0);
    EXPECT_EQ(exam->showQuestionIndex, 0);
}

TEST_F(ExamE2E, TheShortExamHandsItselfInWhenTheTimeIsUp) {
    // An attempt begun 19 of its 20 seconds ago by the server's clock.
    server.setNow(pf::WallClock::now() - 19);
    // The attempt is begun by the model alone, with no observer and no screen, so that the server
    // records its start under the shifted clock.
    auto start = pf::fw::Model::modelWithObserver<ExamStartModel>(nullptr);
    start->examId = std::to_string(kShortExam);
    start->firstPage();
    ASSERT_TRUE(waitFor([&] { return start->examStartData != nullptr; }));
    // The shifted clock is dropped only after the start was answered; the attempt then counts as
    // about 19 seconds old when the screen opens.
    server.setNow(std::nullopt);
    openInfo(kShortExam);
    enter();
    EXPECT_LT(exam->answerTotalSecond, 20) << "the time already used counts";
    // No button is pressed here: the score screen can only come from the exam ending by itself.
    // The counts below show one hand-in, and no second start on entering.
    ASSERT_TRUE(waitFor([&] { return score() != nullptr; }));
    EXPECT_EQ(received("end"), 1u);
    EXPECT_EQ(received("start"), 1u);
}

TEST_F(ExamE2E, AnswersAndTheEndGivenOfflineReachTheServerFromTheQueue) {
    openInfo(kOpenExam);
    enter();
    // The port is kept because the client goes on using the same address when the server comes
    // back.
    const int port = server.port();
    server.stop();
    pf::net::Reachability::shared().setStatusForTests(0);
    tapOption(2);
    exam->questionCardCommitExamAnswer();
    press("确 定");
    ASSERT_TRUE(waitFor([&] { return !pf::ui::findViewsByText(*window, "交卷失败，请重试！").empty(); }));
    EXPECT_FALSE(score());
    // At least two entries: the saved answer and the end of the exam.
    EXPECT_GE(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 2);

    server.start(port);
    pf::net::Reachability::shared().setStatusForTests(2);
    // The queue is started only once the server listens and the network counts as reachable. The
    // answers are checked below without a wait of their own, so they have to be there by the time
    // the end arrives.
    OfflineDataManage::sharedInstance()->startSynchronousOfflineData();
    ASSERT_TRUE(waitFor([&] { return received("end") >= 1; }));
    EXPECT_GE(received("saveanswers"), 1u);
    info->viewWillAppear(false);
    // The last score on the info screen shows that the server did close the attempt, beyond
    // receiving the request.
    ASSERT_TRUE(waitFor([&] { return info->titleLab->text().find("上次考试成绩") != std::string::npos; }));
}

}  // namespace
