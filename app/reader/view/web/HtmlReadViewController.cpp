/*
 * Shows an HTML document in a web view below a fixed header, from a web address or from a local
 * package folder. init builds the web view at once; the header and the loading cover are added on
 * the CreateViews signal. loadHtmlFile picks the source and sets packageFolder_, which the load
 * delegate then uses to decide on file requests. The load callbacks copy the page's title to the
 * header, lift the cover and send a reading report. backTap drops the web view before popping the
 * screen, so code that may run later checks the pointer first.
 */
#include "app/reader/view/web/HtmlReadViewController.h"

#include <algorithm>

#include "app/reader/view/ReaderCommon.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

namespace {

bool isWebAddress(const std::string& address) {
    const std::string lower = pf::toLower(address.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

std::shared_ptr<HtmlReadViewController> HtmlReadViewController::init() {
    auto screen = pf::fw::makeBoard<HtmlReadViewController>();
    // createUI takes shared_from_this for the delegate, so it must run after the screen is owned
    // by a shared pointer and not in a constructor.
    screen->createUI();
    return screen;
}

void HtmlReadViewController::createUI() {
    auto root = view();
    const auto bounds = root->bounds();
    // The web view starts below the header: in a view 480 high it gets 416.
    myWebView = std::make_shared<pf::ui::WebView>(
        pf::ui::Rect(0, kTopBarHeight, bounds.width(), bounds.height() - kTopBarHeight));
    myWebView->setBackgroundColor(pf::ui::Color::clear());
    myWebView->opaque = false;
    myWebView->setDelegate(std::static_pointer_cast<pf::ui::WebViewDelegate>(
        std::static_pointer_cast<HtmlReadViewController>(shared_from_this())));
    myWebView->scrollView()->bounces = false;
    myWebView->userInteractionEnabled = true;
    myWebView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    root->addSubview(myWebView);
}

void HtmlReadViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::WillAppear:
        // The framework's own navigation view gives way to the document header, which is brought
        // to the front so that no sibling covers it.
        if (navigationView()) navigationView()->setHidden(true);
        if (viewHeader) view()->bringSubviewToFront(viewHeader.get());
        break;
    case pf::fw::ScreenSignal::FreeData:
        // The timer is stopped and the model released from this observer before the screen's data
        // goes away.
        stopIdleTimer();
        if (saveDocumentStatModel) saveDocumentStatModel->removeObserver(this);
        break;
    default: break;
    }
}

void HtmlReadViewController::createViews() {
    auto root = view();
    const auto bounds = root->bounds();
    root->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    // Covers the same area as the web view until webViewDidFinishLoad hides it, leaving the header
    // usable while the page loads.
    auto loading = pf::ui::make<LoadDataView>(
        pf::ui::Rect(0, kTopBarHeight, bounds.width(), bounds.height() - kTopBarHeight));
    setLoadingView(loading);
    root->addSubview(loading);
    loading->setHidden(false);
    viewHeader = DocumentHeaderView::load();
    if (viewHeader) {
        viewHeader->setFrame({0, 0, bounds.width(), kTopBarHeight});
        viewHeader->delegate = std::static_pointer_cast<DocumentHeaderViewDelegate>(
            std::static_pointer_cast<HtmlReadViewController>(shared_from_this()));
        root->addSubview(viewHeader);
    }
    // The notification center gets a weak pointer, so the subscription does not keep the screen
    // alive.
    std::weak_ptr<pf::fw::Board> weak = std::static_pointer_cast<pf::fw::Board>(shared_from_this());
    auto& center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, pf::ui::Application::willResignActiveNotification, nullptr, [weak](const pf::Notification&) {
        if (auto self = std::static_pointer_cast<HtmlReadViewController>(weak.lock())) self->stopIdleTimer();
    });
    // Becoming active again starts nothing.
    center.addObserver(this, pf::ui::Application::didBecomeActiveNotification, nullptr, [](const pf::Notification&) {});
}

void HtmlReadViewController::loadHtmlFile(const std::string& address) {
    if (!myWebView) return;
    myWebView->scalesPageToFit = true;
    if (isWebAddress(address)) {
        // Clearing the folder matters when a package was open before: a web page must not inherit
        // its access to local files.
        packageFolder_.reset();
        myWebView->loadRequest({address});
        return;
    }
    // A path such as "/docs/a" becomes "/docs/a/index.html", while "/docs/a/p2.html" is taken as
    // it is. The check for ".html" respects case.
    std::filesystem::path page = address.ends_with(".html") ? std::filesystem::path(address)
                                                            : std::filesystem::path(address) / "index.html";
    std::error_code error;
    // Links and ".." are resolved here in the same way as in insidePackage, because the two paths
    // are compared by their text.
    page = std::filesystem::weakly_canonical(std::filesystem::absolute(page, error), error);
    packageFolder_ = page.parent_path();
    myWebView->loadRequest({"file://" + page.string()});
}

bool HtmlReadViewController::insidePackage(const std::string& path) const {
    // With no package open, no local file is allowed.
    if (!packageFolder_) return false;
    std::error_code error;
    // The weak form also accepts a path whose last parts do not exist; a path that cannot be
    // resolved is refused.
    const auto file = std::filesystem::weakly_canonical(std::filesystem::path(path), error);
    if (error) return false;
    // Compared part by part, not as a string prefix. For the folder "/docs/a", "/docs/a/img/x.png"
    // gives "img/x.png" and is inside, while "/docs/ab/x.png" gives "../ab/x.png" and is outside.
    // An empty result means there is no relative path, and is refused.
    const auto inside = file.lexically_relative(*packageFolder_);
    return !inside.empty() && *inside.begin() != "..";
}

bool HtmlReadViewController::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                               const pf::ui::WebRequest& request,
                                                                               pf::ui::WebViewNavigationType) {
    const std::string path = request.path();
    // The bridge paths are tested before the scheme, so they work for web and package pages alike.
    // Returning false leaves the current page in place.
    if (path == kBridgeSilent) return false;
    if (path == kBridgeAlert) {
        // The alert has an empty delegate, so closing it triggers nothing in the reader.
        auto alert = pf::ui::make<pf::ui::AlertView>(std::string(kBridgeAlertTitle), std::string(kBridgeAlertMessage),
                                                     std::weak_ptr<pf::ui::AlertViewDelegate>{}, std::string("Cancel"));
        alert->show();
        return false;
    }
    // A page of a package opens only the package's own files.
    if (request.scheme() == "file") return insidePackage(path);
    return true;
}

// Runs at both the start and the end of a load, so a title that is not known at the start is
// replaced once the page is complete.
void HtmlReadViewController::showTitle(pf::ui::WebView& webView) {
    htmlTitle = webView.stringByEvaluatingJavaScriptFromString("document.title");
    if (viewHeader) viewHeader->labelTitle->setText(htmlTitle);
    // Calls a function named rewrite in the page itself; its result is not used.
    webView.stringByEvaluatingJavaScriptFromString("rewrite();");
}

void HtmlReadViewController::webViewDidStartLoad(pf::ui::WebView* webView) {
    if (webView) showTitle(*webView);
}

void HtmlReadViewController::webViewDidFinishLoad(pf::ui::WebView* webView) {
    if (webView) showTitle(*webView);
    if (loadingView()) loadingView()->setHidden(true);
    updateStudyProgress();
}

void HtmlReadViewController::updateStudyProgress() {
    // The ids are copied when the first report creates the model, so they must be set before the
    // first page finishes loading.
    if (!saveDocumentStatModel) {
        saveDocumentStatModel = pf::fw::Model::modelWithObserver<SaveDocumentStatModel>(responderRef().lock());
        saveDocumentStatModel->catalogId = catalogId;
        saveDocumentStatModel->courseId = courseId;
        saveDocumentStatModel->documentId = documentId;
    }
    saveDocumentStatModel->studySecond = studySecond;
    saveDocumentStatModel->firstPage();
}

void HtmlReadViewController::resetIdleTimer() {
    // An existing timer is kept, so repeated calls do not make seconds count twice.
    if (!idleTimer)
        idleTimer = document_reader::startStudyTimer(std::static_pointer_cast<HtmlReadViewController>(shared_from_this()),
                                                     &HtmlReadViewController::idleTimerExceeded);
}

void HtmlReadViewController::idleTimerExceeded() {
    studySecond += 1;
    // With a step of 5, reports fall on seconds 5, 10, 15 and so on; a step reached offline sends
    // nothing.
    if (PubFunction::isConnectNetWork() && studySecond % kReportEvery == 0) updateStudyProgress();
}

void HtmlReadViewController::setTimerRun(bool run) { document_reader::runStudyTimer(idleTimer, run); }

void HtmlReadViewController::stopIdleTimer() { document_reader::stopStudyTimer(idleTimer); }

void HtmlReadViewController::backTap() {
    if (myWebView) myWebView->removeFromSuperview();
    // From here on myWebView is null, which is why loadHtmlFile and the rotation code test it.
    myWebView.reset();
    document_reader::postPopResource();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void HtmlReadViewController::noteTap() {
    ZTLOG("课程ID是 %d,目录ID %d", static_cast<int>(courseId), static_cast<int>(catalogId));
    myNoteCreateCtrlView = document_reader::presentEditor(*this, document_reader::noteEditor(), interfaceOrientation(),
                                                          courseId, catalogId);
}

void HtmlReadViewController::questionTap() {
    myQACreateCtrlView = document_reader::presentEditor(*this, document_reader::questionEditor(), interfaceOrientation(),
                                                        courseId, catalogId);
}

// Laid out by how the device is held: only a device held upright counts as portrait.
void HtmlReadViewController::willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation orientation,
                                                                       double duration) {
    BaseViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    const auto screen = pf::ui::mainScreenBounds();
    // The two sides are sorted by length, so the result is the same whether or not the screen
    // bounds turn with the device. A 320 by 480 screen gives 320 by 480 upright and 480 by 320
    // otherwise, where the web view is 256 high.
    const double shorter = std::min(screen.width(), screen.height());
    const double longer = std::max(screen.width(), screen.height());
    const auto held = pf::ui::Application::shared().deviceOrientation();
    // Lying flat or an unknown position is not upright either, so both get the landscape layout.
    const bool portrait = held == pf::DeviceOrientation::Portrait || held == pf::DeviceOrientation::PortraitUpsideDown;
    const double width = portrait ? shorter : longer;
    const double height = portrait ? longer : shorter;
    view()->setFrame({0, 0, width, height});
    if (myWebView) myWebView->setFrame({0, kTopBarHeight, width, height - kTopBarHeight});
    // The buttons follow the same portrait decision as the frames, not the orientation passed in,
    // so header and page agree.
    if (viewHeader) document_reader::placeEditorButtons(*viewHeader, !portrait, width);
    pf::ui::Application::shared().setStatusBarHidden(false);
}
