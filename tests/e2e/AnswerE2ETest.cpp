// End to end: the sample learner answers the sample course's long exercise on the answering
// screen against the devserver: part of it, away and back at the same question, the finish with
// the counts the server computed, the redo of the wrong questions; then, with the server gone and
// the network down, a pass finished on the device whose save and finish reach the server when it
// is back.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Drives the answering screen through one long sequence in which each stage builds on the attempt,
// counts and serial left by the one before. A start request goes through the shared
// QuestionDataCenterManager, which reports to the listener and keeps the start data the screen is
// then opened with. Answers are given through the question's web view, and the outcome is read
// from the screen, the presented score page and the server's request log. The manager is a
// singleton, so the fixture resets it before and after the test.
constexpr std::int64_t kExercise = 5105;

// Keeps each report as one signed number: a success is stored as its type and a failure as the
// negative of it. A start that went well is heard as 3, and a failed one would be heard as -3.
class StartHeard : public QuestionDataCenterManagerDelegate {
public:
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult&) override { heard.push_back(type); }
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult&) override { heard.push_back(-type); }
    std::vector<std::int64_t> heard;
};

class AnswerE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        QuestionDataCenterManager::resetForTests();
        QuestionDataCenterManager::registerWithOfflineQueue();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        host = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
        signInAs("learner", "pw");
    }
    // The screen is let go and the window loses its root first; the short run of the loop then
    // lets work already queued finish before the manager is reset and the base world is taken
    // down.
    void TearDown() override {
        screen.reset();
        window->setRootViewController(nullptr);
        pf::RunLoop::main().runFor(0.1);
        QuestionDataCenterManager::resetForTests();
        LoopbackWorld::TearDown();
    }
    static void settle(double seconds = 0.4) { pf::RunLoop::main().runFor(seconds); }

    // The start as the course page sends it, then the answering screen with its hand-over.
    void openExercise() {
        auto centre = QuestionDataCenterManager::sharedInstance();
        centre->setDelegate(listener);
        auto start = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
        start->courseId = 101;
        start->unitResourceId = kExercise;
        start->exerciseType = 4;
        start->isStart = 1;
        // The listener's record grows over the whole test, so the wait is for one entry more than
        // before. On the second opening the 3 from the first is still there and would otherwise
        // end the wait at once.
        const auto before = listener->heard.size();
        centre->requestExerciseDataType_withModel(QuestionDataCenterManager::Start, start);
        ASSERT_TRUE(waitFor([&] { return listener->heard.size() > before; }));
        ASSERT_EQ(listener->heard.back(), 3);
        screen = AnswerViewController::create();
        screen->setEntryParameters(centre->startData->getAnswerInfo());
        navigation->pushViewController(screen, false);
        // The questions can arrive after the push, so nothing is tapped until the dictionary has
        // been filled.
        ASSERT_TRUE(waitFor([&] { return !screen->questionDic.empty(); }));
        settle();
    }
    // Plays the two messages of a touch, a start and an end, as navigations of the cell's web
    // view, with the loop run after each so that the screen can handle them in order. k is the
    // index of the cell, not a zero-based option number: in question 9001 cell 2 is option B.
    void tapOption(int k) {
        auto web = screen->questionScrollView->cellAt(k)->textView(0);
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            settle(0.1);
        }
        settle(0.2);
    }
    // Needs an alert to be up already. Without one the ASSERT records a failure and returns before
    // a button is pressed.
    static void press(const std::string& title) {
        ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
        pf::ui::AlertCenter::shared().pressButton(title);
        settle();
    }
    // Null while nothing is presented or the presented screen is of another type, so the waits can
    // poll it until the score page appears.
    std::shared_ptr<ScoreStatisticsViewController> result() const {
        return std::dynamic_pointer_cast<ScoreStatisticsViewController>(navigation->presentedViewController());
    }

    std::shared_ptr<StartHeard> listener = std::make_shared<StartHeard>();
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<AnswerViewController> screen;
};

TEST_F(AnswerE2E, AnsweredLeftResumedFinishedRedoneAndFinishedOffline) {
    openExercise();
    ASSERT_EQ(screen->questionCount(), 12);
    const auto serial = screen->exam_id;
    tapOption(2);  // 9001: B, right, on to 9006
    ASSERT_EQ(screen->showQuestionIndex, 1) << screen->questionIdArr.front();
    tapOption(2);  // 9006: 错, right, on to the fill-in
    tapOption(1);  // 9004 assessed as known
    // The index was 1 after the first tap and is 2 after the second; the self-assessed answer
    // leaves it at 2. That makes three answers with the third question still showing, which is the
    // state the resumption below must bring back.
    ASSERT_EQ(screen->showQuestionIndex, 2);
    screen->defaultMsgCenter(1);
    press("确 定");
    ASSERT_EQ(navigation->topViewController(), host);

    // This creates a new screen object, so the serial, index and answer count checked next cannot
    // be leftovers in the old screen's fields.
    openExercise();
    EXPECT_EQ(screen->exam_id, serial) << "the open attempt continues";
    EXPECT_EQ(screen->showQuestionIndex, 2) << "back at the question left";
    EXPECT_EQ(screen->answerCount, 3);
    screen->questionCardCommitAnswer();
    press("确 定");
    ASSERT_TRUE(waitFor([&] { return result() != nullptr; }));
    ASSERT_TRUE(waitFor([&] { return !server.receivedAt("/v1/37/101/exercise/finish").empty(); }));
    settle(1);
    auto saved = pf::parseJson(server.receivedAt("/v1/37/101/exercise/savebatch").back().body);
    ASSERT_TRUE(saved && saved->listValue());
    // Only the answered questions are in the batch: 3 rows for an exercise of 12.
    EXPECT_EQ(saved->listValue()->size(), 3u);
    auto finished = QuestionDataCenterManager::sharedInstance()->finishModel;
    ASSERT_TRUE(finished && finished->exerciseFinishData);
    EXPECT_EQ(finished->exerciseFinishData->TotalCount, 12) << "the server's counts";
    EXPECT_EQ(finished->exerciseFinishData->DoneCount, 3);
    EXPECT_EQ(result()->correctCount, screen->rightCount);
    const auto rightOnTheCard = screen->rightCount;  // self-assessed answers count as the learner says

    auto redo = pf::ui::findViewsByText(*window, "错题重做");
    ASSERT_FALSE(redo.empty());
    pf::ui::tap(*redo.back());
    // The redo loads into the same screen object, so a changed exam_id is the sign that the new
    // attempt has taken the place of the old one.
    ASSERT_TRUE(waitFor([&] { return screen->exam_id != serial; }));
    settle();
    const auto redoSerial = screen->exam_id;
    // With 3 right on the card, for example, 9 of the 12 questions come again.
    EXPECT_EQ(screen->questionCount(), 12 - rightOnTheCard) << "only the questions not answered right";
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "错题重做").empty());

    // The network goes: the pass finishes on the device and waits in the queue.
    const int port = server.port();
    server.stop();
    pf::net::Reachability::shared().setStatusForTests(0);
    tapOption(1);
    screen->questionCardCommitAnswer();
    press("确 定");
    // Two entries are waited for because the pass leaves both a save and a finish; with fewer, one
    // of them may not be queued yet.
    ASSERT_TRUE(waitFor([&] { return result() != nullptr && OfflineDataManage::sharedInstance()->getOfflineDataCount() >= 2; }));
    const auto queued = OfflineDataManage::sharedInstance()->getOfflineDataCount();

    // The same port as before, so that the address the client was configured with is good again.
    server.start(port);
    pf::net::Reachability::shared().setStatusForTests(2);
    OfflineDataManage::sharedInstance()->startSynchronousOfflineData();
    // A finish from the first attempt may still be in the log, so the wait looks for the redo's
    // serial and not just for a finish.
    ASSERT_TRUE(waitFor([&] {
        for (const auto& finish : server.receivedAt("/v1/37/101/exercise/finish"))
            if (finish.formValue("serialId") == redoSerial) return true;
        return false;
    })) << queued << " waited";
    bool savedUnderRedo = false;
    // The finish carries the serial as a form value, while the batch has it in the query because
    // its body is the JSON list of answers.
    for (const auto& save : server.receivedAt("/v1/37/101/exercise/savebatch"))
        savedUnderRedo = savedUnderRedo || save.queryValue("serialId") == redoSerial;
    EXPECT_TRUE(savedUnderRedo);
}

}  // namespace
