// The two web-page readers as the course page opens them: the three-screen reader (package folder,
// ".html" file, http and https addresses, the script bridge, files outside the package, the title,
// a report per finished load, a failed load, back, a device lying flat) and the text reader (one
// report per opening with its three fields, offline, a path and an address, no name, back).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/ReaderCommon.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/reader/ImageGroupFixture.h"
#include "tests/support/Shots.h"

using namespace reader_test;

namespace {

using pf::Value;
using pf::net::StubAnswer;
using Texts = std::vector<std::string>;

// Reports are recognised by this whole path, so one sent anywhere else is not counted and the size
// checks fail.
const char* const kStat = "/v1/37/101/document/documentstat";
// The unpacked package of the offline road; "{package}" in the cases below stands for it.
std::string package() { return tc::test::fixture("threescreen").string(); }
// Replaces the first "{package}" only, 9 characters long, and returns other text unchanged, so web
// addresses can go through it too. The folder is filled in when a test runs, which keeps machine
// paths out of the table.
std::string withPackage(std::string text) {
    if (const auto at = text.find("{package}"); at != std::string::npos) text.replace(at, 9, package());
    return text;
}
const char* const kPage = "<html><head><title>三屏课件</title></head><body><p>第一屏</p></body></html>";

// Shared by both readers. Each opener builds the screen, sets its ids and pushes it; the helpers
// then read the sent reports, the alerts and the offline queue back as plain values.
class DocumentWebReadersTest : public ImageGroupFixture {
protected:
    void SetUp() override {
        ImageGroupFixture::SetUp();
        // The answer belongs to the stub server that the base fixture has just set up, so it
        // cannot be registered earlier.
        stub->on("GET", "/media/docpages/threescreen.ths", StubAnswer::text(kPage));
        pf::NotificationCenter::defaultCenter().addObserver(this, document_reader::kMsgCenter, nullptr,
                                                            [this](const pf::Notification& n) {
                                                                const Value* key = n.userInfo.get(document_reader::kMsgCenterKey);
                                                                // Keeps only the command. A notification without one
                                                                // is recorded as an empty text, so it still shows up
                                                                // in the count.
                                                                posted.push_back(key ? key->toText() : "");
                                                            });
    }
    void TearDown() override {
        // The observer captures this fixture and must be gone before the screens are released and
        // the base fixture is taken down.
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        html.reset();
        text.reset();
        ImageGroupFixture::TearDown();
    }
    // As the course page does: pushed, the address half a second later.
    void openHtml(const std::string& address) {
        html = HtmlReadViewController::init();
        html->courseId = 101;
        html->catalogId = 12;
        html->documentId = 7103;
        // Has to be in place before the address is loaded, because the report leaves as soon as a
        // load finishes.
        acceptReportsUnlessAnswered();
        navigation->pushViewController(html, true);
        // Lets the push finish before the reader gets its address; the second wait is for the load
        // and its report.
        settle(0.5);
        html->loadHtmlFile(address);
        settle(0.2);
    }
    // This reader takes its address before it is pushed and loads it by itself, so no separate
    // load call follows.
    void openText(const std::string& address, std::optional<std::string> name) {
        text = ShowTXTDocumentViewController::init();
        text->txtUrl = address;
        text->documentName = std::move(name);
        text->courseId = 101;
        text->catalogId = 12;
        text->documentId = 7104;
        acceptReportsUnlessAnswered();
        navigation->pushViewController(text, true);
        settle(0.5);
    }
    // Returns a copy of the matching requests so far. They add up within a test, so a second
    // opening is expected to give 2, not 1.
    std::vector<pf::net::RecordedRequest> reports() const {
        std::vector<pf::net::RecordedRequest> out;
        for (const auto& request : stub->requests())
            if (request.path == kStat) out.push_back(request);
        return out;
    }
    // Sorted, so that a comparison does not depend on the order in which the form was filled.
    static Texts fieldNames(const pf::net::RecordedRequest& request) {
        Texts out;
        for (const auto& [key, value] : request.form) out.push_back(key);
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string field(const pf::net::RecordedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.form)
            if (key == name) return value;
        // Marks a field that was not sent at all, which an empty text could not tell apart from
        // one sent empty.
        return "-";
    }
    static Texts alertTitles() {
        Texts out;
        for (const auto& alert : pf::ui::AlertCenter::shared().shown()) out.push_back(alert->alertTitle().value_or(""));
        return out;
    }
    static std::vector<int> queuedKinds() {
        std::vector<int> out;
        // No queue and an empty queue both give an empty list. value_or returns a copy, which the
        // loop keeps alive while it runs.
        for (const auto& entry : OfflineDataManage::sharedInstance()->offlineDataArray.value_or(OfflineDataManage::Records{}))
            out.push_back(entry->kind());
        return out;
    }

    std::shared_ptr<HtmlReadViewController> html;
    std::shared_ptr<ShowTXTDocumentViewController> text;
    Texts posted;
};

// What the course page hands over, the full address the web view must ask for, and the title read
// from the loaded page.
struct AddressCase {
    std::string address;
    std::string loaded;
    std::string title;
};

class HtmlAddressTest : public DocumentWebReadersTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(HtmlAddressTest, LoadsTheAddressOfItsKindAndReportsOnce) {
    openHtml(withPackage(GetParam().address));
    EXPECT_EQ(html->myWebView->requestedURL(), withPackage(GetParam().loaded));
    EXPECT_EQ(html->htmlTitle, GetParam().title);
    // The header takes the title of the page itself; the opener passes none to this reader.
    EXPECT_EQ(html->viewHeader->labelTitle->text(), GetParam().title);
    EXPECT_TRUE(html->loadingView()->hidden());
    // Asserted, because the checks below index the first report.
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(field(reports()[0], "seconds"), "0");
    EXPECT_EQ(field(reports()[0], "duration"), "0");
    // The helper's "-" means that this reader sends no current page at all.
    EXPECT_EQ(field(reports()[0], "currentPage"), "-");
    EXPECT_EQ(field(reports()[0], "documentId"), "7103");
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HtmlAddressTest,
    ::testing::Values(AddressCase{"{package}", "file://{package}/index.html", "离线三屏课件"},
                      AddressCase{"{package}/screen2.html", "file://{package}/screen2.html", "离线三屏课件：第二屏"},
                      AddressCase{"http://server/media/docpages/threescreen.ths",
                                  "http://server/media/docpages/threescreen.ths", "三屏课件"},
                      AddressCase{"https://server/media/docpages/threescreen.ths",
                                  "https://server/media/docpages/threescreen.ths", "三屏课件"}));

TEST_F(DocumentWebReadersTest, ThePageScriptsTwoAddressesAreAnsweredAndNeverLoaded) {
    openHtml("http://server/media/docpages/threescreen.ths");
    // The script's two addresses differ only in the last word: false must do nothing visible, true
    // must raise the alert.
    html->myWebView->simulateNavigation("http://server/click/false");
    settle();
    EXPECT_TRUE(alertTitles().empty());
    html->myWebView->simulateNavigation("http://server/click/true");
    settle();
    // Asserted before front() is used, which needs at least one alert.
    ASSERT_EQ(alertTitles(), Texts{HtmlReadViewController::kBridgeAlertTitle});
    const auto& alert = *pf::ui::AlertCenter::shared().shown().front();
    EXPECT_EQ(alert.alertMessage().value_or(""), HtmlReadViewController::kBridgeAlertMessage);
    EXPECT_EQ(alert.buttonTitles(), Texts{"Cancel"});
    tc::test::shot(*window, "html-reader-bridge-alert");
    pf::ui::AlertCenter::shared().pressButton("Cancel");
    settle();
    EXPECT_TRUE(alertTitles().empty());
    // Neither address replaced the page, and since no further load finished, the single report is
    // the one from opening.
    EXPECT_EQ(html->myWebView->requestedURL(), "http://server/media/docpages/threescreen.ths");
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(DocumentWebReadersTest, APackagePageOpensItsOwnFilesOnlyAndEachLoadReports) {
    openHtml(package());
    // A file outside the package: the page must stay where it is.
    html->myWebView->simulateNavigation("file:///etc/hostname");
    settle();
    // This one begins with the package folder and leaves it through "..", so comparing only the
    // start of the text would let it in.
    html->myWebView->simulateNavigation("file://" + package() + "/../../CMakeLists.txt");
    settle();
    EXPECT_EQ(html->myWebView->requestedURL(), "file://" + package() + "/index.html");
    // A file inside the package loads normally, which shows that the refusals above come from the
    // place and not from the scheme.
    html->myWebView->simulateNavigation("file://" + package() + "/screen2.html");
    settle();
    EXPECT_EQ(html->htmlTitle, "离线三屏课件：第二屏");
    // One report for index.html and one for screen2.html; the two refused addresses add none.
    EXPECT_EQ(reports().size(), 2u);
    tc::test::shot(*window, "html-reader");
}

TEST_F(DocumentWebReadersTest, AFailedLoadKeepsTheLoadingViewAndSendsNothing) {
    // Registered before opening, so the very first load already gets the 404.
    stub->on("GET", "/media/docpages/gone.ths", StubAnswer::text("gone", 404));
    openHtml("http://server/media/docpages/gone.ths");
    // Extra time, so that a report sent late would still be caught by the check for none.
    settle();
    EXPECT_FALSE(html->loadingView()->hidden());
    EXPECT_TRUE(reports().empty());
}

TEST_F(DocumentWebReadersTest, BackPostsThePopCommandWithoutAReport) {
    openHtml(package());

    pf::ui::tap(*html->viewHeader->btnBack);
    settle(0.5);
    // Compared as a whole list, so a command posted twice would fail as well.
    EXPECT_EQ(posted, Texts{"popResourceCtrl"});
    // The reader lets go of its web view when it leaves, although the test still holds the reader
    // itself.
    EXPECT_FALSE(html->myWebView);
    EXPECT_EQ(navigation->topViewController(), below);
    // The one report is from the finished load; leaving adds no second one.
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_FALSE(html->idleTimer);
}

TEST_F(DocumentWebReadersTest, ADeviceLyingFaceUpIsLaidOutAsLandscape) {
    openHtml(package());
    auto& application = pf::ui::Application::shared();
    application.setDeviceOrientation(pf::DeviceOrientation::LandscapeLeft);
    settle();
    // The header takes 64 points at the top and the page gets the rest: 320 - 64 = 256 in
    // landscape.
    EXPECT_EQ(html->myWebView->frame(), (pf::ui::Rect{0, 64, 568, 320 - 64}));
    EXPECT_EQ(html->viewHeader->btnNote->frame().x(), 568 - 50);
    application.setDeviceOrientation(pf::DeviceOrientation::FaceUp);
    // Called directly with Portrait while the device reports FaceUp. The view must still come out
    // 568 by 320, so it is the device's position that decides here, not the argument.
    html->willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation::Portrait, 0.3);
    EXPECT_EQ(html->view()->frame(), (pf::ui::Rect{0, 0, 568, 320}));
    EXPECT_EQ(html->viewHeader->btnQuestion->frame().x(), 568 - 100);
    // Back in portrait, the same sums give 568 - 64 = 504 for the page and 320 - 50 = 270 for the
    // note button.
    application.setDeviceOrientation(pf::DeviceOrientation::Portrait);
    settle();
    EXPECT_EQ(html->myWebView->frame(), (pf::ui::Rect{0, 64, 320, 568 - 64}));
    EXPECT_EQ(html->viewHeader->btnNote->frame().x(), 270);
    EXPECT_FALSE(application.statusBar().hidden);
}

TEST_F(DocumentWebReadersTest, TheNoteEditorOpensForTheDocumentsCourseAndCatalogue) {
    openHtml(package());
    pf::ui::tap(*html->viewHeader->btnNote);
    settle(0.5);
    ASSERT_TRUE(html->myNoteCreateCtrlView);
    EXPECT_EQ(navigation->presentedViewController(), html->myNoteCreateCtrlView);
    // The editor's catalogue is optional; if it were not set, 0 would be compared with 12 and the
    // check would fail.
    EXPECT_EQ(html->myNoteCreateCtrlView->catalogId.value_or(0), 12);
    EXPECT_TRUE(html->myNoteCreateCtrlView->isFromDoc);
}

TEST_F(DocumentWebReadersTest, TheTextReaderReportsEachOpeningWithThreeFields) {
    stub->on("GET", "/media/docpages/html/1.html", StubAnswer::text(kPage));
    openText("http://server/media/docpages/html/1.html", "课程说明.html");
    EXPECT_EQ(text->headView->labelTitle->text(), "课程说明.html");
    EXPECT_EQ(text->pageView()->requestedURL(), "http://server/media/docpages/html/1.html");
    ASSERT_EQ(reports().size(), 1u);
    // The exact list also proves what is left out: unlike the other reader, this one sends neither
    // seconds nor duration.
    EXPECT_EQ(fieldNames(reports()[0]), (Texts{"accessToken", "documentId", "terminalType"}));
    tc::test::shot(*window, "text-reader");
    pf::ui::tap(*text->headView->btnBack);
    settle(0.5);
    EXPECT_EQ(posted, Texts{"popResourceCtrl"});
    EXPECT_EQ(navigation->topViewController(), below);

    openText(package() + "/index.html", std::nullopt);
    EXPECT_EQ(text->headView->labelTitle->text(), "");
    EXPECT_EQ(text->pageView()->requestedURL(), "file://" + package() + "/index.html");
    EXPECT_EQ(reports().size(), 2u);
    // Both reports were accepted, so nothing may be left waiting in the offline queue.
    EXPECT_TRUE(queuedKinds().empty());
}

TEST_F(DocumentWebReadersTest, OfflineTheTextReadersReportWaitsInTheQueue) {
    // Status and failing answer are set before opening, because the report is sent during it. The
    // opener accepts reports only when no answer was set, so this failure stays in force.
    pf::net::Reachability::shared().setStatusForTests(0);
    failReports();
    openText(package() + "/index.html", "课程说明.html");
    settle();
    // The report is tried once even so, and the same one then waits in the queue.
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(queuedKinds(), std::vector<int>{1});
}

}  // namespace
