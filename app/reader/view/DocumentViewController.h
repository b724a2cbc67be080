#pragma once
// The screen on which a learner reads a course document kept as a PDF file on the device, from
// the layout "DocumentViewController" (its header and footer bars over the page viewer). It runs
// embedded (a 184-point strip in the course page's panel, footer only) or full screen (presented,
// both bars), remembers the learner's page for the next opening, fades the bars on a tap, opens
// the note and question editors, and hands the document over between its two layouts through
// the course page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/player/VMPortraitAlertView.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentFooterView.h"
#include "app/reader/view/DocumentReadProgressView.h"
#include "app/reader/view/DocumentHeaderView.h"
#include "app/reader/view/ReaderViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/ui/Outlet.h"

class AddNoteView;
class MyQACreateCtrl;

// Reading earns study time: the screen knows the required seconds (from the stored catalogue entry)
// and the seconds already read (from the server, or stored while offline), counts a second per tick
// of its study timer, shows read against required in the footer, and reports the seconds to the
// server every 30 counted seconds online and when the learner leaves. Every counted second reaches
// the server once: `uploadTime` holds the seconds not yet handed over, each report takes them (a
// report the server answers online with "Result" false gives them back; a failed one waits in the
// offline queue with them).
class DocumentViewController : public BaseViewController,
                               public ReaderViewControllerDelegate,
                               public DocumentHeaderViewDelegate,
                               public DocumentFooterViewDelegate,
                               public VMPortraitAlertViewDelegate,
                               public DocumentReadProgressViewDelegate {
public:
    static constexpr const char* kLayout = "DocumentViewController";
    static constexpr const char* kMsgCenter = "DocumentCtrl_msgCenter";
    static constexpr const char* kMsgCenterKey = "MsgCenter_Key";
    static constexpr const char* kSwitchOrientation = "switchOrientation";
    static constexpr const char* kPopResourceCtrl = "popResourceCtrl";
    static constexpr const char* kBackToPlayDocumentMini = "backToPlayDocumentMini";
    static constexpr const char* kCourseProcessChange = "CourseCenter_courseProcessChange";
    static constexpr double kMiniHeight = 184;
    static constexpr double kFadeSeconds = 0.3;
    static constexpr int kReportEvery = 30;      // counted seconds between reports online
    static constexpr double kHideControlsAfter = 3;
    static constexpr int kWatchWarnTag = 30;
    static constexpr int kProgressWindowTag = 110001;
    static constexpr const char* kWatchWarnText = "需要看完全部文档，并达到阅读要求时间，才可获得学时，加油吧！";

    // From its layout, with the opener's map ("fileTitle", "path", "courseId", "catalogId",
    // "documentId"); numbers may come as numbers or decimal texts.
    static std::shared_ptr<DocumentViewController> create(const pf::Value& info);
    std::string className() const override { return "DocumentViewController"; }

    std::string documentTitle;
    std::string filePath;
    std::int64_t courseId = 0;
    std::int64_t catalogId = 0;
    std::int64_t documentId = 0;
    bool isMiniShowMode = false;
    bool isFromCourseCtrl = false;
    std::int64_t startPage = 1;
    std::shared_ptr<pf::pdf::PdfDocument> document;
    std::shared_ptr<ReaderViewController> readerCtrl;
    pf::ui::Outlet<DocumentHeaderView> viewHeader;
    pf::ui::Outlet<DocumentFooterView> viewFooter;
    std::int32_t maxLookPage = 0;
    std::shared_ptr<AddNoteView> myNoteCreateCtrlView;
    std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView;

    std::int32_t totalTime = 0;
    std::int32_t alreadyLookTime = 0;
    std::int64_t finshSecond = 0;
    std::int32_t uploadTime = 0;
    std::shared_ptr<pf::Timer> idleTimer;
    bool firstReadingHold_ = false;  // a first reading stopped the timer; the alert or activity restarts it
    std::shared_ptr<GetLastViewPageModel> getLastViewPageModel;
    std::shared_ptr<GetLastViewPageInfo> getLastViewPageInfo;
    std::shared_ptr<SaveDocumentStatModel> saveDocumentStatModel;
    std::shared_ptr<VMPortraitAlertView> _watchWarnAlertViewP;
    pf::ui::Outlet<DocumentReadProgressView> viewDocumentReadProgress;
    std::int64_t studySecond() const { return studySecond_; }

    std::int64_t currentPage() const { return currentPage_; }
    bool controlsHidden() const { return controlsHidden_; }
    double lastTouchTime() const { return lastTouchTime_; }

    // "user=<user id>,documentID=<document id>": the resume page's key.
    std::string getKey_ReadPost() const;
    void createDocumentView();
    void setMiniShowMode(bool mini);
    void updateCurrentPage(std::int64_t page);
    void showPageNotice(std::int64_t page);
    void setControlsHidden(bool hidden, bool animated);
    void hiddenNote();

    void resetIdleTimer();
    void stopIdleTimer();
    void setTimerRun(bool run);
    void idleTimerExceeded();
    void updateStudyTimeShow();
    void updateStudyProgress();
    void processLastViewPageModel(ZTApiRoutine& routine);
    void saveDocumentStatApi(ApiRoutine& routine);
    void showDocumentLimit();
    void showWatchAlertViewP();
    void nextSeeTap() override;
    void continueTap() override;
    void applicationWillResignActive();
    void applicationDidBecomeActive();

    void readerViewCtrl_changePage(ReaderViewController& viewer, std::int64_t page) override;
    void readerViewCtrl_singleTap(ReaderViewController& viewer, pf::ui::GestureRecognizer& recognizer) override;
    void backTap() override;
    void noteTap() override;
    void questionTap() override;
    void footerView_switchBtnPress(DocumentFooterView& footer, pf::ui::Button& button) override;
    void footerView_sliderDidChange(DocumentFooterView& footer, VMSlider& slider) override;
    void VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView& alert, std::int64_t index) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void viewDidLoad() override;
    void willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation orientation, double duration) override;
    void didReceiveMemoryWarning() override;
    unsigned supportedInterfaceOrientations() const override { return pf::ui::MaskAll; }
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation) const override { return true; }

private:
    void createViews();
    void setUpReadingTime();
    void addProgressWindow();
    void removeProgressWindow();
    void observeApplication();
    std::string courseText() const { return std::to_string(courseId); }
    std::string catalogText() const { return std::to_string(catalogId); }
    std::string documentText() const { return std::to_string(documentId); }
    void storeOfflineSeconds();
    void showBackAlert();
    void placeButtons(pf::ui::InterfaceOrientation orientation);
    void touchControls();

    std::int64_t currentPage_ = 0;
    bool controlsHidden_ = false;
    double lastTouchTime_ = 0;
    std::int64_t studySecond_ = 0;
    bool reported_ = false;  // a report of this opening went out (sent or queued)
    bool left_ = false;      // the leaving step ran: its report was the last
    bool replaying_ = false;
};
