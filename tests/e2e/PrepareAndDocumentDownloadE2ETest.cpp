// End to end, as the offline cache and the course page open them against the devserver, signed in
// as the sample learner: a downloaded exercise's status and best result through the data centre on
// its preparation screen, its start handed to the answering screen; and the sample PDF kept by the
// download manager from the paced download area, followed on the download screen and opened in
// the reader once it is complete.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentDownloadViewController.h"
#include "app/reader/view/DocumentViewController.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Folds both callbacks into one number: 0 means no answer yet, a positive type means success and
// the same type negated means failure. This works only for types other than 0, which would look
// like no answer.
class StatusListener : public QuestionDataCenterManagerDelegate {
public:
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult&) override { done = type; }
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult&) override { done = -type; }
    std::int64_t done = 0;
};

// The flag is overwritten by each message rather than counted, so it follows the latest one. That
// suits the single request made through it; a second request would need the flag cleared first.
class AddressListener : public pf::fw::Responder {
public:
    AddressListener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = m.isFinished(); });
    }
    bool finished = false;
};

class PrepareAndDownloadE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        signInAs("learner", "pw");
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        host = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
    }
    // Undoes the set-up from the screen inwards. The window lets go of the navigation before the
    // fixture drops its own references, then the main loop runs for 0.1 seconds so that work
    // already queued can finish. Only then are the two shared managers reset, and the base world
    // is torn down last.
    void TearDown() override {
        window->setRootViewController(nullptr);
        navigation.reset();
        host.reset();
        pf::RunLoop::main().runFor(0.1);
        QLDownloadManage::resetForTests();
        QuestionDataCenterManager::resetForTests();
        LoopbackWorld::TearDown();
    }

    std::shared_ptr<pf::ui::Window> window;
    // The root under every pushed screen. Finding it on top again is how a test knows that the
    // pushed screens have gone.
    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(PrepareAndDownloadE2E, AFinishedExerciseIsPreparedFromTheServerAndStartedAgain) {
    auto centre = QuestionDataCenterManager::sharedInstance();
    auto listener = std::make_shared<StatusListener>();
    centre->setDelegate(listener);
    // No observer is given because the outcome is awaited through the centre's delegate instead.
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->courseId = 101;
    status->unitResourceId = 5103;
    status->exerciseType = 3;
    status->isDownloadTaskRequest = true;
    centre->requestExerciseDataType_withModel(QuestionDataCenterManager::Status, status);
    // The wait ends on success or failure alike, so a failed request stops here at once rather
    // than running into the time limit. The next assertion tells the two apart by the sign.
    ASSERT_TRUE(waitFor([&] { return listener->done != 0; }));
    ASSERT_EQ(listener->done, QuestionDataCenterManager::Status);
    auto record = centre->statusData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Status, 2);

    auto prepare = AnswerPrepareViewController::create();
    prepare->answerTitle = "岗位规范练习";
    prepare->courseId = 101;
    prepare->unitResourceId = 5103;
    prepare->exerciseType = 3;
    prepare->exerciseStatus = record->Status;
    // Counts missing from the record become 0 before they reach the screen.
    prepare->rigntCount = record->CorrectCount.value_or(0);
    prepare->doneCount = record->DoneCount.value_or(0);
    prepare->totoalCount = record->TotalCount.value_or(0);
    navigation->pushViewController(prepare, true);
    // Both an empty label and the "--" placeholder mean that the figures are not there yet, so the
    // labels are read only once a real value shows.
    ASSERT_TRUE(waitFor([&] { return prepare->rightCountLabel->text() != "--" && !prepare->rightCountLabel->text().empty(); }));
    EXPECT_EQ(prepare->rightCountLabel->text(), "2");
    EXPECT_EQ(prepare->wrongCountLabel->text(), "1");
    EXPECT_EQ(prepare->undoCountLabel->text(), "0");
    // Two right and one wrong make three questions, and 2 of 3 is 66.67 percent. The expected text
    // is 66, so the fraction is cut off, not rounded up to 67.
    EXPECT_EQ(prepare->progressValueLabel->text(), "66");
    EXPECT_EQ(prepare->answerSubTitleLabel->text(), "本练习共 3 题");

    auto redo = pf::ui::findViewsByText(*window, "重新练习");
    ASSERT_FALSE(redo.empty());
    pf::ui::tap(*redo.back());
    std::shared_ptr<AnswerViewController> answer;
    // Each poll casts the current top screen again. The cast gives null while another screen is on
    // top, so once the wait succeeds the pointer is set and can be used below.
    ASSERT_TRUE(waitFor([&] {
        answer = std::dynamic_pointer_cast<AnswerViewController>(navigation->topViewController());
        return answer != nullptr;
    }));
    // Comparing vectors checks the order as well as the content, and the expected order is not
    // ascending: 9006 comes before 9003.
    EXPECT_EQ(answer->questionIdArr, (std::vector<std::string>{"9001", "9006", "9003"}));
    EXPECT_TRUE(answer->exam_id && !answer->exam_id->empty());
    EXPECT_EQ(answer->examTitle, "岗位规范练习");
    EXPECT_EQ(answer->questionMode, 4);
    EXPECT_EQ(answer->lastExerciseState, 1);
}

TEST_F(PrepareAndDownloadE2E, APdfKeptByTheDownloadManagerOpensWhenComplete) {
    auto listener = std::make_shared<AddressListener>();
    // The address request is answered before the download is added, and it is the one place in
    // this test where course 101 is set. The reader is later expected to carry that same course,
    // though neither the download call nor the download screen is given it here.
    auto addresses = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(listener);
    addresses->courseId = 101;
    addresses->catalogId = 11;
    addresses->documentId = 7101;
    addresses->firstPage();
    ASSERT_TRUE(waitFor([&] { return listener->finished; }));
    ASSERT_TRUE(addresses->documentData);

    // Paced over two seconds, so the manager reports progress on the way.
    QLDownloadManage::sharedInstance().addDownloadTask_KeyWithUerId(
        "7101", {server.baseUrl() + "/downloads/file/guide.pdf?pace=2"}, "安全用电", "课程讲义", 2);
    auto screen = DocumentDownloadViewController::create();
    // This must be the same key the task was added under, since the id is all the screen is given
    // to find its download.
    screen->documentId = "7101";
    navigation->pushViewController(screen, true);
    // Collects the percentage texts in the order they appeared. A text is added only when it
    // differs from the last one kept, so polls reading 10%, 10%, 40% would leave two entries.
    std::vector<std::string> seen;
    // Looks up the presented screen afresh at each call and gives null until it is a
    // DocumentViewController, so it serves both as the end of the wait and as the way to fetch the
    // reader.
    auto reader = [&] { return std::dynamic_pointer_cast<DocumentViewController>(navigation->presentedViewController()); };
    ASSERT_TRUE(waitFor([&] {
        const std::string shown = screen->precentLabel->text();
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        return reader() != nullptr;
    }));
    // At least three different readings are needed, so even with a starting text and the final
    // 100% there must be one in between. A download that jumped straight to the end would fail
    // here.
    EXPECT_GT(seen.size(), 2u) << "the percentage moved on the way to 100 %";
    EXPECT_EQ(seen.back(), "100%");
    EXPECT_EQ(screen->titleLabel->text(), "文档下载完成");
    auto shown = reader();
    EXPECT_EQ(shown->documentId, 7101);
    EXPECT_EQ(shown->courseId, 101);
    EXPECT_EQ(shown->filePath, screen->downloadInfo()->localPath);

    // Only the reader is dismissed by the test. The download screen was pushed on the navigation
    // separately, so the host coming back on top shows that it left without a tap of its own.
    shown->dismissViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == host; })) << "the screen goes with the reader";
}

}  // namespace
