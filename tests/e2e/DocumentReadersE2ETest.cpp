// End to end: the sample course's image-group, three-screen and html documents against the
// devserver's document and media areas, signed in as the sample learner: each document's addresses
// from the document request, opened as the course page opens it, its pictures or pages loaded over
// loopback and its reports received and counted by the server.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/app/player/VideoTestSupport.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

// Opens one document of each kind in its reader and follows it from the address request to the
// report the server accepts. A test gets the document's record first, takes the addresses from it,
// fills in the reader's course, catalog and document ids, and pushes the reader onto a bare
// navigation stack. From there it waits for the content and for the reader's own report model to
// hold an accepted answer. The shared observer serves only the models the fixture creates itself.
class DocumentReadersE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        // Registered before the sign-in, so that the client id and secret are in place when the
        // token is asked for.
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        signInAs("learner", "pw");
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        // An empty screen at the root, so the reader is pushed above something and has a place to
        // go back to.
        below = pf::ui::make<pf::ui::ViewController>();
        navigation = std::make_shared<pf::ui::NavigationController>(below);
        window->setRootViewController(navigation);
    }
    // The screens are let go before the base class takes the loopback world down.
    void TearDown() override {
        window->setRootViewController(nullptr);
        navigation.reset();
        below.reset();
        LoopbackWorld::TearDown();
    }
    // Returns null when the answer does not come in time: the EXPECT records the failure but does
    // not stop the test, so callers assert the record before using it.
    std::shared_ptr<CDocumentData> record(std::int64_t document, std::int64_t catalog) {
        auto model = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(observer);
        model->courseId = 101;
        model->catalogId = catalog;
        model->documentId = document;
        model->firstPage();
        EXPECT_TRUE(waitFor([&] { return model->documentData != nullptr; }));
        return model->documentData;
    }
    // Asks the server for its own count instead of trusting the reader's. It gives -1 when there
    // is no answer or no duration in it, a value no real reading time can equal.
    std::int64_t secondsRead(std::int64_t document) {
        auto last = pf::fw::Model::modelWithObserver<GetLastViewPageModel>(observer);
        last->courseId = 101;
        last->documentId = document;
        last->requestApi();
        EXPECT_TRUE(waitFor([&] { return last->info() != nullptr; }));
        return last->info() ? last->info()->WatchedDuration.value_or(-1) : -1;
    }
    // False while there is no report model, no answer yet or an answer without a Result, so it can
    // be polled from the moment the reader opens.
    static bool accepted(const std::shared_ptr<SaveDocumentStatModel>& report) {
        return report && report->documentStatData && report->documentStatData->Result.value_or(0) == 1;
    }

    std::shared_ptr<video_test::RecordingObserver> observer = std::make_shared<video_test::RecordingObserver>();
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::ui::ViewController> below;
    std::shared_ptr<pf::ui::NavigationController> navigation;
};

TEST_F(DocumentReadersE2E, TheImageGroupsPicturesLoadAndItsReadSecondsReachTheServer) {
    auto data = record(7102, 11);
    ASSERT_TRUE(data);
    const auto urls = data->getImageGroupPackageUrls();
    ASSERT_EQ(urls, (std::vector<std::string>{server.baseUrl() + "/media/document/slides/1.jpg",
                                              server.baseUrl() + "/media/document/slides/2.jpg",
                                              server.baseUrl() + "/media/document/slides/3.jpg"}));
    auto source = std::make_shared<ImageGroupPhotoList>(urls, std::string("课程图集"));
    auto reader = ImageGroupReader::initWithDelegate(source);
    reader->isImgGroup = true;
    reader->courseId = 101;
    reader->catalogId = 11;
    reader->documentId = 7102;
    navigation->pushViewController(reader, false);
    // The page, its photo and the decoded image turn up one after another; only the last means the
    // picture has loaded.
    auto shown = [&](std::size_t index) {
        auto page = reader->pageAtIndex(index);
        return page && page->photo() && page->photo()->underlyingImage();
    };
    ASSERT_TRUE(waitFor([&] { return shown(0); }));
    // A first reading: the alert holds the timer until it is closed.
    ASSERT_TRUE(waitFor([&] { return !pf::ui::findViewsByText(*window, "我知道了").empty(); }));
    pf::ui::tap(*pf::ui::findViewsByText(*window, "我知道了").front());
    // A first counted second shows that closing the alert let the timer go.
    ASSERT_TRUE(waitFor([&] { return reader->studySecond >= 1; }));
    // Drags to the left over 60% of the width, 240 points on a page 400 wide, which is past the
    // half where paging turns to the next picture.
    pf::ui::drag(reader->pagingScrollView(), -reader->pagingScrollView()->bounds().width() * 0.6, 0, {800, 0});
    ASSERT_TRUE(waitFor([&] { return reader->currentIndex() == 1 && shown(1); }));
    ASSERT_TRUE(waitFor([&] { return accepted(reader->saveDocumentStatModel); }));
    const std::int64_t swiped = reader->studySecond;
    // Clears the answer to the swipe's report. Otherwise the wait after backTap would be met at
    // once by the old answer, before the last report had arrived.
    reader->saveDocumentStatModel->documentStatData.reset();
    // At least one more second must pass, so the total sent on leaving differs from the one at the
    // swipe.
    ASSERT_TRUE(waitFor([&] { return reader->studySecond > swiped; }));
    reader->backTap();
    const std::int64_t read = reader->studySecond;
    ASSERT_TRUE(waitFor([&] { return accepted(reader->saveDocumentStatModel); }));
    // The server's count must equal the reader's total, with nothing counted twice across the two
    // reports: 2 seconds at the swipe and 3 on leaving make 3, not 5.
    EXPECT_EQ(secondsRead(7102), read);
}

TEST_F(DocumentReadersE2E, TheThreeScreenPageLoadsFromItsPackageAddressAndReports) {
    auto data = record(7103, 12);
    ASSERT_TRUE(data && data->getThreeScreenPackageUrl());
    EXPECT_EQ(*data->getThreeScreenPackageUrl(), server.baseUrl() + "/media/docpages/threescreen.ths");
    auto reader = HtmlReadViewController::init();
    reader->courseId = 101;
    reader->catalogId = 12;
    reader->documentId = 7103;
    navigation->pushViewController(reader, false);
    // The reader is on the stack before it is given the address, the title and loading view being
    // read once its report is accepted.
    reader->loadHtmlFile(*data->getThreeScreenPackageUrl());
    ASSERT_TRUE(waitFor([&] { return accepted(reader->saveDocumentStatModel); }));
    EXPECT_EQ(reader->htmlTitle, "三屏课件：安全用电");
    EXPECT_TRUE(reader->loadingView()->hidden());
}

TEST_F(DocumentReadersE2E, TheHtmlDocumentsPageLoadsAndItsOpeningIsReported) {
    auto data = record(7104, 12);
    ASSERT_TRUE(data);
    const auto urls = data->getDocumentUrlArrWithType("html");
    ASSERT_FALSE(urls.empty());
    std::string address = urls.front();
    // The record names the folder, and the page inside it has to be added: ".../docpages/html"
    // becomes ".../docpages/html/1.html". rfind picks the last "/html", whose 5 characters are
    // replaced; an address without it would make replace throw.
    address.replace(address.rfind("/html"), 5, "/html/1.html");
    EXPECT_EQ(address, server.baseUrl() + "/media/docpages/html/1.html");
    auto reader = ShowTXTDocumentViewController::init();
    reader->txtUrl = address;
    reader->documentName = data->SourceFileName;
    reader->courseId = 101;
    reader->catalogId = 12;
    reader->documentId = 7104;
    navigation->pushViewController(reader, false);
    ASSERT_TRUE(waitFor([&] { return reader->pageView() && !reader->pageView()->loadedHTML().empty(); }));
    EXPECT_NE(reader->pageView()->loadedHTML().find("课程说明"), std::string::npos);
    // The report is a request apart from the page's, so it is waited for separately.
    ASSERT_TRUE(waitFor([&] { return accepted(reader->saveDocumentStatModel); }));
    EXPECT_EQ(reader->headView->labelTitle->text(), "课程说明.html");
}

}  // namespace
