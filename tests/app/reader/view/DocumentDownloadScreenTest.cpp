// The download screen before a PDF opens, over scripted transfers of the download manager: the
// texts by status, the size and the percentage, the container's place by screen height, a person
// following a download into the reader and out again, cancelling it, a failure, a finished file
// without its address record, and no task at all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/account/YOAUserObject.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentDownloadViewController.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeDownloads.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/reader/ReaderTestSupport.h"
#include "tests/support/Shots.h"

using namespace reader_test;

namespace {

// Drives the download screen with a fake transport, a manual clock and the real download manager.
// A test adds a task, answers first the check and then the transfer, and feeds in bytes of the
// sample while the screen follows the task. When the file is complete, the screen takes the course
// and catalogue ids from the cached address record and presents the reader. The manager, queue
// executor, clock, network status and disk figures are process-wide, so set-up replaces them and
// tear-down puts them back.
constexpr const char* kDocument = "7101";

// Read in binary mode, because the length is announced to the transfer and has to match the bytes
// that are delivered.
std::string sampleBytes() {
    std::ifstream in(kSample, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DocumentDownloadScreen : public ReaderFixture {
protected:
    // The fakes are in place before a test adds its first task, so no transfer reaches a real
    // network.
    void SetUp() override {
        ReaderFixture::SetUp();
        pf::net::FakeDownloads::install(fake);
        // Queued work runs on the calling thread, so its results are there without waiting for
        // another thread.
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Inline);
        pf::net::Reachability::shared().setStatusForTests(2);
        pf::WallClock::set(1800000000);  // progress reports follow the manual clock's seconds
        pf::FileManager::setStatsSourceForTests([](const std::filesystem::path&) {
            // 2 to the power of 40 bytes are reported as free, so the outcome does not depend on
            // the disk of the machine running the tests.
            const std::uint64_t plenty = std::uint64_t{1} << 40;
            return std::optional<pf::FileSystemStats>(pf::FileSystemStats{1, plenty, plenty});
        });
        // Both the archived user and the account name are stored before any task or address record
        // is made, so that everything in a test belongs to the same learner.
        YOAUserObject user;
        user.userID = 42;
        pf::UserDefaults::standard().set("userObject", pf::Value(pf::archivedData(user)));
        pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("li"));
        // The host becomes the bottom screen of the stack, and the tests take it as the course
        // page to which the learner returns.
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
        settle();
    }
    void TearDown() override {
        // The screens are released before the manager is reset, so none is left following a task
        // that has gone.
        screen.reset();
        navigation.reset();
        QLDownloadManage::resetForTests();
        pf::net::FakeDownloads::install(nullptr);
        pf::SerialQueue::setExecutor(pf::SerialQueue::Executor::Thread);
        pf::FileManager::setStatsSourceForTests(nullptr);
        pf::WallClock::useSystem();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        ReaderFixture::TearDown();
    }

    // What the course page keeps of the document's addresses once it has asked for them.
    static void storeAddresses() {
        // No observer is passed, as the model serves here just to write the cache and sends no
        // request.
        auto model = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(nullptr);
        model->documentId = 7101;
        // The record has ids but no hosts or files; that is enough to open a file that is already
        // on the disk.
        model->documentData = std::make_shared<CDocumentData>();
        model->documentData->courseId = 101;
        model->documentData->catalogId = 11;
        // The cache belongs to the signed-in account, so this has to run after the fixture's
        // set-up.
        model->saveCache();
    }
    static QLDownloadManage& manager() { return QLDownloadManage::sharedInstance(); }
    static std::shared_ptr<QLDownloadInfo> task() { return manager().getDownloadInfo_KeyWithUerId(kDocument); }
    static void addTask() {
        // The first title shows in the download screen's bar, the second becomes the reader's
        // document title.
        manager().addDownloadTask_KeyWithUerId(kDocument, {"http://server/document/7101.pdf"}, "安全用电", "课程讲义", 2);
    }
    std::shared_ptr<pf::net::Download> running() {
        // Work already posted to the loop may start the next transfer, so it has to run before the
        // fake is asked.
        pf::RunLoop::main().runUntilIdle();
        return fake->running();
    }
    // The check passes and the transfer announces the sample's whole length; nothing arrives yet.
    std::shared_ptr<pf::net::Download> startTransfer() {
        // A download takes two requests. The first is a check, answered with a success status and
        // the PDF type; once it passes, the manager starts the second.
        fake->answer(*running(), 200, {{"Content-Type", "application/pdf"}});
        auto transfer = running();
        // The announced length is the total against which the percentage is worked out.
        fake->answer(*transfer, 200, {{"Content-Length", std::to_string(sample.size())}});
        return transfer;
    }
    // As the course page opens it.
    std::shared_ptr<DocumentDownloadViewController> open(const std::string& documentId = kDocument) {
        screen = DocumentDownloadViewController::create();
        // The id is set before the push, since the screen looks for its task when it appears.
        screen->documentId = documentId;
        navigation->pushViewController(screen, true);
        // Half a second lets the push animation end, and the tests that open late count this time
        // in.
        settle(0.5);
        return screen;
    }
    std::string title() const { return screen->titleLabel->text(); }
    std::string percent() const { return screen->precentLabel->text(); }
    // The texts of the toasts on the window, an empty one included.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& view : window->subviews()) {
            // Toasts are told from the window's other subviews by their fixed size alone; a
            // changed toast size would make this list empty.
            if (view->frame().size.width != 252 || view->frame().size.height != 103) continue;
            for (const auto& part : view->subviews())
                if (auto label = std::dynamic_pointer_cast<pf::ui::Label>(part)) texts.push_back(label->text());
        }
        return texts;
    }
    std::shared_ptr<DocumentViewController> reader() const {
        // The reader is presented over the navigation stack, not pushed onto it. The result is
        // null when nothing, or another kind of screen, is presented.
        return std::dynamic_pointer_cast<DocumentViewController>(navigation->presentedViewController());
    }

    std::shared_ptr<pf::net::FakeDownloads> fake = std::make_shared<pf::net::FakeDownloads>();
    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<DocumentDownloadViewController> screen;
    // The pieces handed to the fake are views into this text, so it lives as long as the fixture.
    const std::string sample = sampleBytes();
};

TEST_F(DocumentDownloadScreen, TheStateTextAndThePercentage) {
    // No task has this id, so the texts change through the direct calls below and not through a
    // running download.
    open("none");
    for (auto [status, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "正在下载文档"}, {1, "正在下载文档"}, {3, "正在下载文档"}, {6, "正在下载文档"},
             {2, "文档下载完成"}, {4, "文档下载失败"}, {5, "文档下载失败"}}) {
        screen->updateDownloadStatus(status);
        EXPECT_EQ(title(), text) << status;
    }
    struct Case {
        std::int64_t down, size;
        const char* shown;
        double share;
    };
    const double track = screen->progressBgView->frame().size.width;
    // The shown percentage is cut, not rounded: 999 of 1000 is "99%" while the bar fills 0.999 of
    // its track. A size of zero must not be divided by and gives 0%. The case 29 of 100 guards the
    // arithmetic: 0.29 * 100 in doubles is slightly below 29 and would be cut to 28.
    for (const Case& c : {Case{0, 0, "0%", 0}, Case{500, 0, "0%", 0}, Case{999, 1000, "99%", 0.999},
                          Case{29, 100, "29%", 0.29}, Case{2048, 2048, "100%", 1}}) {
        QLDownloadInfo info;
        info.downSize = c.down;
        info.fileSize = c.size;
        screen->updateDownloadProgress(info);
        EXPECT_EQ(percent(), c.shown) << c.down << " of " << c.size;
        EXPECT_DOUBLE_EQ(screen->progressView->frame().size.width, c.share * track) << c.down << " of " << c.size;
        // The line below shows the full size of the file, not the part that has arrived.
        EXPECT_EQ(screen->subTitleLabel->text(), PubFunction::formatDataSize(c.size, 2));
    }
}

TEST_F(DocumentDownloadScreen, TheContainerMovesUpOnScreensOtherThanTheOneItIsDrawnFor) {
    // The taller 667 gets the same top as the shorter 480, so the place depends on the height
    // being exactly 568 and not on a limit.
    for (auto [height, top] : std::vector<std::pair<double, double>>{{568, 130}, {480, 89}, {667, 89}}) {
        // The screen size is set before the controller is created, because the place is chosen
        // while its view is built.
        pf::Device::current().setScreen(320, height, 2);
        auto made = DocumentDownloadViewController::create();
        // Asking for the view makes it load; the container's frame is read after that.
        made->view();
        EXPECT_DOUBLE_EQ(made->containerView->frame().origin.y, top) << height;
    }
}

TEST_F(DocumentDownloadScreen, AFollowedDownloadOpensTheReaderAndTheScreenGoesWithIt) {
    storeAddresses();
    addTask();
    // The transfer is under way before the screen opens, so the screen has to pick up a running
    // task.
    auto transfer = startTransfer();
    open();
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "安全用电");
    EXPECT_EQ(title(), "正在下载文档");
    EXPECT_FALSE(screen->cancelButton->hidden());
    const auto half = sample.size() / 2;
    fake->receive(*transfer, std::string_view(sample).substr(0, half));
    // Progress is reported by the clock's seconds. Moving on by one second lets the single byte
    // that follows trigger a fresh report.
    settle(1);
    fake->receive(*transfer, std::string_view(sample).substr(half, 1));
    // Whole-number division, as on the screen: with 1000 bytes, half is 500 and 501 * 100 / 1000
    // gives 50.
    EXPECT_EQ(percent(), std::to_string((half + 1) * 100 / sample.size()) + "%");
    EXPECT_GT(screen->progressView->frame().size.width, 0);
    tc::test::shot(*window, "document_download_half");

    fake->receive(*transfer, std::string_view(sample).substr(half + 1));
    fake->finish(*transfer);
    // Runs the waiting work without moving the clock, so the finished state can be seen before the
    // delayed opening.
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(title(), "文档下载完成");
    EXPECT_EQ(percent(), "100%");
    EXPECT_TRUE(screen->cancelButton->hidden());
    EXPECT_FALSE(reader()) << "the reader opens half a second later";
    settle(0.5);
    auto shown = reader();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->documentTitle, "课程讲义");
    EXPECT_EQ(shown->filePath, task()->localPath);
    // The course and catalogue ids come from the cached address record; the task was added without
    // them.
    EXPECT_EQ(shown->courseId, 101);
    EXPECT_EQ(shown->catalogId, 11);
    EXPECT_EQ(shown->documentId, 7101);
    EXPECT_EQ(screen->downloadStatus, 1);

    settle(1);
    auto back = pf::ui::findViewsByAccessibility(*window, "返回");
    ASSERT_FALSE(back.empty());
    pf::ui::tap(*back.front());
    settle(1);
    EXPECT_FALSE(reader());
    // Closing the reader must also have removed the download screen, or the learner would land on
    // a finished download.
    EXPECT_EQ(navigation->topViewController(), host) << "closing the reader leaves for the course page";
    // Reading and leaving do not touch the task, which stays finished.
    EXPECT_EQ(task()->status, 2);
}

TEST_F(DocumentDownloadScreen, BackAndCancelPauseTheDownloadAndLeave) {
    for (bool cancel : {false, true}) {
        addTask();
        auto transfer = startTransfer();
        fake->receive(*transfer, std::string_view(sample).substr(0, 100));
        open();
        ASSERT_EQ(task()->status, 1);
        // The two branches have different button types, so one is cast to the common base for the
        // conditional to compile.
        pf::ui::tap(cancel ? static_cast<pf::ui::View&>(*screen->cancelButton) : *screen->navigationView()->m_leftBtn());
        settle(0.5);
        EXPECT_EQ(task()->status, 3) << (cancel ? "cancel" : "back") << " pauses the task for later";
        EXPECT_EQ(navigation->topViewController(), host);
        // The running transfer is stopped although the task itself is kept as paused.
        EXPECT_TRUE(transfer->isCancelled());
        // The next round uses the same document id, so the old task has to go for a new one to
        // start from nothing.
        manager().deleteDownloadTask_Key(task()->key);
    }
}

TEST_F(DocumentDownloadScreen, AFailedDownloadSaysSoAndClosesASecondLater) {
    addTask();
    auto check = running();
    open();
    // The failure strikes the check, before any transfer exists, and is still told as a failed
    // download.
    fake->fail(*check, "refused");
    EXPECT_EQ(task()->status, 5);
    EXPECT_EQ(title(), "文档下载失败");
    EXPECT_EQ(toasts(), std::vector<std::string>{"下载文档失败"});
    // The screen closes one second after the failure: at 0.9 seconds it is still there, at 1.1 it
    // is gone, and the last half second lets the animation end.
    settle(0.9);
    EXPECT_EQ(navigation->topViewController(), screen);
    settle(0.2);
    EXPECT_NE(navigation->topViewController(), screen);
    settle(0.5);
    EXPECT_EQ(navigation->topViewController(), host);
}

TEST_F(DocumentDownloadScreen, TasksThatHaveEndedBeforeTheScreenOpens) {
    storeAddresses();
    addTask();
    auto check = running();
    // Here the task fails before the screen exists, so the screen meets an ended task instead of
    // hearing of the failure.
    fake->fail(*check, "refused");
    open();
    EXPECT_EQ(title(), "文档下载失败");
    EXPECT_TRUE(screen->cancelButton->hidden());
    EXPECT_TRUE(navigation->isLeftPanPopEnabled()) << "an ended download may be dragged away";
    // Two seconds are well past the one-second closing that follows a failure seen on the screen.
    settle(2);
    EXPECT_EQ(navigation->topViewController(), screen) << "a failure found at opening waits for the learner";
    // The screen leaves without animation and the task is deleted, so the second half starts clean
    // under the same id.
    navigation->popViewControllerAnimated(false);
    manager().deleteDownloadTask_Key(task()->key);

    addTask();
    auto transfer = startTransfer();
    fake->receive(*transfer, sample);
    fake->finish(*transfer);
    pf::RunLoop::main().runUntilIdle();
    open();
    EXPECT_EQ(title(), "文档下载完成");
    EXPECT_TRUE(screen->cancelButton->hidden());
    // No extra wait is needed: the half second inside open() is enough for the reader to be there.
    EXPECT_TRUE(reader()) << "a finished file opens at once";
}

TEST_F(DocumentDownloadScreen, AFinishedFileWithoutItsAddressRecordStays) {
    addTask();
    auto transfer = startTransfer();
    open();
    fake->receive(*transfer, sample);
    fake->finish(*transfer);
    // Just past the half-second delay, so the attempt to open the reader has been made by now.
    settle(0.6);
    EXPECT_FALSE(reader());
    // One toast is shown and its text is empty; a list without entries would mean no toast at all.
    EXPECT_EQ(toasts(), std::vector<std::string>{""});
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(DocumentDownloadScreen, NoTaskKeepsTheFirstTextsUntilTheLearnerLeaves) {
    // An id without a task leaves the screen nothing to follow, so its texts are those it starts
    // with.
    open("8888");
    EXPECT_FALSE(screen->downloadInfo());
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "做题准备");
    EXPECT_EQ(title(), "正在下载文档");
    EXPECT_EQ(percent(), "0%");
    settle(2);
    EXPECT_EQ(navigation->topViewController(), screen);
    // Cancelling works without a task to pause and simply leaves the screen.
    pf::ui::tap(*screen->cancelButton);
    settle(0.5);
    EXPECT_EQ(navigation->topViewController(), host);
}

}  // namespace
