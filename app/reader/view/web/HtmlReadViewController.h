#pragma once
// The reader of a three-screen document: its page in a web view, online from the package address
// or from the unpacked package folder of a download, under the document header (the page's title,
// back, note and question). The page's script calls two fixed addresses ("/click/false" and
// "/click/true") that the reader answers instead of loading; every page that finishes loading sends
// a reading report. It rotates freely.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentHeaderView.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/WebView.h"

class HtmlReadViewController : public BaseViewController,
                               public pf::ui::WebViewDelegate,
                               public DocumentHeaderViewDelegate {
public:
    static constexpr double kTopBarHeight = 64;
    static constexpr int kReportEvery = 5;  // the study timer's report step
    static constexpr const char* kBridgeSilent = "/click/false";
    static constexpr const char* kBridgeAlert = "/click/true";
    static constexpr const char* kBridgeAlertTitle = "JavaScript called";
    static constexpr const char* kBridgeAlertMessage = "You’ve called iPhone provided control from javascript!!";

    // The screen with its web view built ("init").
    static std::shared_ptr<HtmlReadViewController> init();
    std::string className() const override { return "HtmlReadViewController"; }

    std::int64_t courseId = 0;
    std::int64_t catalogId = 0;
    std::int64_t documentId = 0;
    std::shared_ptr<pf::ui::WebView> myWebView;
    std::string htmlTitle;
    std::shared_ptr<DocumentHeaderView> viewHeader;
    std::shared_ptr<SaveDocumentStatModel> saveDocumentStatModel;
    std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView;
    std::shared_ptr<AddNoteView> myNoteCreateCtrlView;
    std::shared_ptr<pf::Timer> idleTimer;
    std::int64_t studySecond = 0;

    void createUI();
    // An http or https address is the page's web address; anything else is the path of an
    // unpacked package folder (its "index.html") or of a page file ending in ".html" in one.
    void loadHtmlFile(const std::string& address);
    // The folder whose files the page may open; none for a web page.
    const std::optional<std::filesystem::path>& packageFolder() const { return packageFolder_; }

    void updateStudyProgress();
    // The study timer. Nothing starts it: the reader counts no reading time of its own, and its
    // reports carry 0 seconds.
    void resetIdleTimer();
    void idleTimerExceeded();
    void setTimerRun(bool run);
    void stopIdleTimer();

    void backTap() override;
    void noteTap() override;
    void questionTap() override;

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType) override;
    void webViewDidStartLoad(pf::ui::WebView* webView) override;
    void webViewDidFinishLoad(pf::ui::WebView* webView) override;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    bool shouldAutorotate() const override { return true; }
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation) const override { return true; }
    unsigned supportedInterfaceOrientations() const override { return pf::ui::MaskAll; }
    void willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation orientation, double duration) override;

private:
    void createViews();
    void showTitle(pf::ui::WebView& webView);
    bool insidePackage(const std::string& path) const;

    std::optional<std::filesystem::path> packageFolder_;
};
