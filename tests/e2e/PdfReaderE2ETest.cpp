// End to end: the sample course document against the devserver's document and media areas,
// signed in as the sample learner: its address, the file fetched with the platform's download
// into the caches folder, opened in the reading screen as the downloads screen opens it, pages
// turned, and reopened on the remembered page, with the address record kept for the offline copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/account/ZAVIRO.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/model/DocumentSaveData.h"
#include "platform/ui/AlertCenter.h"
#include "app/reader/view/DocumentViewController.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/net/Download.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/app/player/VideoTestSupport.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

using pf::fw::MessageState;

class PdfReaderE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        signInAs("learner", "pw");
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
    }
    // The window lets go of the host first, then the fixture does, so the screens are released
    // while the world still stands.
    void TearDown() override {
        window->setRootViewController(nullptr);
        host.reset();
        LoopbackWorld::TearDown();
    }
    // Makes a new model with the same ids at each call. The second one starts without data, so
    // whatever it holds after loadCache() came from the stored record.
    std::shared_ptr<GetDocumentUrlModel> addresses() {
        auto m = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(observer);
        m->courseId = 101;
        m->catalogId = 11;
        m->documentId = 7101;
        return m;
    }
    // Runs one transfer to its end and returns the destination even if it failed; the failure is
    // recorded by EXPECT, since ASSERT cannot be used in a function that returns a value.
    std::filesystem::path download(const std::string& url) {
        const auto destination = pf::AppPaths::caches() / "MyDownload" / "7101.pdf";
        pf::FileManager::createFolder(destination.parent_path());
        pf::net::DownloadRequest request;
        request.url = url;
        request.destination = destination;
        request.tag = 7101;
        auto transfer = pf::net::Download::create(request);
        bool finished = false;
        std::string error;
        transfer->onFinished = [&](pf::net::Download&) { finished = true; };
        // An empty reason is replaced by a word, because the wait below takes a non-empty error as
        // the sign of failure.
        transfer->onFailed = [&](pf::net::Download&, const std::string& why) { error = why.empty() ? "failed" : why; };
        transfer->start();
        EXPECT_TRUE(waitFor([&] { return finished || !error.empty(); }));
        EXPECT_EQ(error, "");
        return destination;
    }
    // Presents the reader with the values it is created from and waits until its pages are
    // visible. The course and catalogue ids match those used by addresses() and by the saved
    // resource record.
    std::shared_ptr<DocumentViewController> open(const std::filesystem::path& file, std::int64_t document = 7101) {
        auto screen = DocumentViewController::create(pf::Value::object({{"fileTitle", "课程讲义"},
                                                                       {"path", file.string()},
                                                                       {"courseId", 101},
                                                                       {"catalogId", 11},
                                                                       {"documentId", document}}));
        host->presentViewController(screen, true);
        EXPECT_TRUE(waitFor([&] { return screen->readerCtrl && screen->readerCtrl->isVisible(); }));
        return screen;
    }

    std::shared_ptr<video_test::RecordingObserver> observer = std::make_shared<video_test::RecordingObserver>();
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::ui::ViewController> host;
};

TEST_F(PdfReaderE2E, TheSampleIsFetchedReadAndReopenedOnTheRememberedPage) {
    auto request = addresses();
    request->firstPage();
    ASSERT_TRUE(waitFor([&] { return request->documentData != nullptr; }));
    const auto urls = request->documentData->getDocumentUrlArrWithType("pdf");
    // The order matters: the main address comes first and is the one downloaded, the mirror
    // second.
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], server.baseUrl() + "/media/document/sample.pdf");
    EXPECT_EQ(urls[1], server.baseUrl() + "/media/documirror/sample.pdf");

    const auto file = download(urls.front());
    // Compares the length with the file the server hands out, which shows that the transfer was
    // complete.
    EXPECT_EQ(std::filesystem::file_size(file), std::filesystem::file_size(
                                                   std::filesystem::path(TC_SAMPLE_MEDIA_DIR) / "document" / "sample.pdf"));
    auto cached = addresses();
    cached->loadCache();
    ASSERT_TRUE(cached->documentData);
    EXPECT_EQ(cached->documentData->getDocumentUrlArrWithType("pdf"), urls);

    auto screen = open(file);
    EXPECT_EQ(screen->document->pageCount(), 12);
    // The reader opens on page 1, so two turns lead to 2 and then 3. Each turn is awaited before
    // the next is asked for.
    for (std::int64_t page : {2, 3}) {
        screen->readerCtrl->incrementPageNumber();
        ASSERT_TRUE(waitFor([&] { return screen->readerCtrl->currentPage() == page; }));
    }
    EXPECT_EQ(screen->viewFooter->labelPage->text(), "3页 / 12页");
    host->dismissViewControllerAnimated(false);
    // Together with the dismissal this lets go of the first screen, so that the second opening has
    // to find page 3 in what was remembered.
    screen.reset();

    auto again = open(file);
    EXPECT_EQ(again->readerCtrl->currentPage(), 3);
    EXPECT_EQ(again->viewFooter->labelPage->text(), "3页 / 12页");
}

TEST_F(PdfReaderE2E, ReadSecondsReachTheServerAndTheNextOpeningStartsFromThem) {
    // Must be saved before the reader opens, under the same course and catalogue. The required
    // time expected below is the product of the two numbers: 60 seconds times 3 gives 180.
    DocumentSaveData::saveResources({pf::Value::object({{"Id", 7105}, {"RatedSeconds", 60}, {"Duration", 3}})}, "101", "11");
    const auto file = std::filesystem::path(TC_SAMPLE_MEDIA_DIR) / "document" / "sample.pdf";
    auto screen = open(file, 7105);
    ASSERT_TRUE(waitFor([&] { return screen->getLastViewPageInfo != nullptr; }));
    // 120 of the 180 seconds are already read, so the time is not yet complete and the study label
    // is shown.
    EXPECT_EQ(screen->alreadyLookTime, 120);
    EXPECT_EQ(screen->totalTime, 180);
    EXPECT_FALSE(screen->viewFooter->labelStudyTime->hidden());
    // At least one second has to pass, or the report would have nothing to add and the last check
    // would prove nothing.
    ASSERT_TRUE(waitFor([&] { return screen->studySecond() >= 1; }));
    screen->backTap();
    // Going back with reading time outstanding raises a question first; this button is the choice
    // to leave.
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("下次再看"));
    const auto read = screen->studySecond();
    // The report must be answered before the reader is opened again, or the second opening could
    // still get the old 120.
    ASSERT_TRUE(waitFor([&] { return screen->saveDocumentStatModel->documentStatData != nullptr; }));
    EXPECT_EQ(screen->saveDocumentStatModel->documentStatData->Result, 1);
    waitFor([&] { return !host->presentedViewController(); });
    screen.reset();

    auto again = open(file, 7105);
    ASSERT_TRUE(waitFor([&] { return again->getLastViewPageInfo != nullptr; }));
    // The new start is the old one plus the seconds reported: 120 and 2 would give 122.
    EXPECT_EQ(again->alreadyLookTime, 120 + read);
}

TEST_F(PdfReaderE2E, ARefusedReportIsAnsweredWithResultFalseThenTheNextIsAccepted) {
    auto report = pf::fw::Model::modelWithObserver<SaveDocumentStatModel>(observer);
    report->courseId = 101;
    report->documentId = 7106;
    // The same report is sent twice; the first is answered with 0, the second with 1.
    for (std::int64_t expected : {0, 1}) {
        // The previous answer is cleared, or the wait below would end at once on it.
        report->documentStatData.reset();
        report->studySecond = 30;
        report->firstPage();
        ASSERT_TRUE(waitFor([&] { return report->documentStatData != nullptr; }));
        EXPECT_EQ(report->documentStatData->Result.value_or(0), expected);
    }
    auto last = pf::fw::Model::modelWithObserver<GetLastViewPageModel>(observer);
    last->courseId = 101;
    last->documentId = 7106;
    last->requestApi();
    ASSERT_TRUE(waitFor([&] { return last->info() != nullptr; }));
    // Two reports of 30 seconds were sent and one was refused, so the server holds 30 and not 60.
    EXPECT_EQ(last->info()->WatchedDuration, 30);
}

}  // namespace
