#pragma once
// A full-screen pager of pictures, one per page, each zooming on its own page, with controls
// (navigation bar, bottom bar, status bar) that fade out by themselves and come back on a tap.
// Two callers: the course page shows an image-group document with the document header on the
// navigation bar, the footer (page label, page slider, reading time) in the bottom bar, and
// reading time counted and reported; the article screens show an article's pictures on a plain
// black pager titled by the data source, with a rotate button and nothing else. Every caller makes
// a new reader, sets it up and pushes it animated.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/player/VMPortraitAlertView.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentFooterView.h"
#include "app/reader/view/DocumentHeaderView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Responder.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Photo.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ZoomingScrollView.h"

class ImageGroupReader;

class ImageGroupReaderDelegate {
public:
    virtual ~ImageGroupReaderDelegate() = default;
    virtual std::size_t numberOfPhotosInPhotoBrowser(ImageGroupReader& reader) = 0;
    // None past the end.
    virtual std::shared_ptr<pf::ui::Photo> photoBrowser_photoAtIndex(ImageGroupReader& reader, std::size_t index) = 0;
    virtual std::optional<std::string> photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t) {
        return std::nullopt;
    }
    virtual void photoBrowser_didDisplayPhotoAtIndex(ImageGroupReader&, std::size_t) {}
    // A reader that is the first screen of its stack was presented: true when the data source
    // ended the presentation itself.
    virtual bool photoBrowserDidFinishModalPresentation(ImageGroupReader&) { return false; }
};

// Pictures from their web addresses, titled as the article screens title them ("%d/%d") or with
// one fixed title (the course page's course title).
class ImageGroupPhotoList : public ImageGroupReaderDelegate {
public:
    explicit ImageGroupPhotoList(const std::vector<std::string>& addresses, std::optional<std::string> title = std::nullopt);
    std::size_t numberOfPhotosInPhotoBrowser(ImageGroupReader&) override { return photos_.size(); }
    std::shared_ptr<pf::ui::Photo> photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) override;
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) override;

private:
    std::vector<std::shared_ptr<pf::ui::Photo>> photos_;
    std::optional<std::string> title_;
};

class ImageGroupReader : public pf::ui::ViewController,
                         public pf::ui::ScrollViewDelegate,
                         public pf::ui::PhotoBrowserControls,
                         public DocumentHeaderViewDelegate,
                         public DocumentFooterViewDelegate,
                         public VMPortraitAlertViewDelegate {
public:
    static constexpr double kPadding = 10;            // each side of a page
    static constexpr double kFadeSeconds = 0.35;
    static constexpr double kSlide = 20;              // the bottom bar's travel while fading
    static constexpr double kRotateSeconds = 0.5;
    static constexpr std::size_t kRecycledPages = 2;
    static constexpr int kReportEvery = 30;            // counted seconds between reports online
    static constexpr int kWatchWarnTag = 99;
    static constexpr const char* kWatchWarnText = "需要看完全部文档，并达到阅读要求时间，才可获得学时，加油吧！";
    static constexpr const char* kRotateNormal = "imageReader_Rotate_normal";
    static constexpr const char* kRotateClick = "imageReader_Rotate_click";
    static constexpr std::size_t kNoPage = std::numeric_limits<std::size_t>::max();

    static std::shared_ptr<ImageGroupReader> initWithDelegate(std::weak_ptr<ImageGroupReaderDelegate> delegate);
    ImageGroupReader();
    ~ImageGroupReader() override;
    std::string className() const override { return "ImageGroupReader"; }

    // Settings, before the reader is shown.
    std::weak_ptr<ImageGroupReaderDelegate> delegate;
    bool isImgGroup = false;
    std::int64_t courseId = 0;
    std::int64_t catalogId = 0;
    std::int64_t documentId = 0;
    std::optional<std::string> courseTitle;
    bool displayActionButton = true;
    unsigned delayToHideElements = 5;
    bool zoomPhotosToFill = true;
    bool alwaysShowControls = false;

    void setCurrentPhotoIndex(std::size_t index);
    std::size_t currentIndex() const { return currentPageIndex_; }
    void reloadData();
    std::size_t numberOfPhotos();
    std::shared_ptr<pf::ui::Photo> photoAtIndex(std::size_t index);

    // State a test or a caller reads.
    const std::shared_ptr<pf::ui::ScrollView>& pagingScrollView() const { return pagingScrollView_; }
    const std::set<std::shared_ptr<pf::ui::ZoomingScrollView>>& visiblePages() const { return visiblePages_; }
    const std::set<std::shared_ptr<pf::ui::ZoomingScrollView>>& recycledPages() const { return recycledPages_; }
    std::shared_ptr<pf::ui::ZoomingScrollView> pageDisplayingPhoto(const pf::ui::Photo* photo) const;
    std::shared_ptr<pf::ui::ZoomingScrollView> pageAtIndex(std::size_t index) const;
    const std::shared_ptr<pf::ui::Toolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<pf::ui::Button>& actionButton() const { return actionButton_; }
    std::shared_ptr<DocumentHeaderView> headerView;
    std::shared_ptr<DocumentFooterView> footerView;
    bool btnClick = false;
    pf::ui::InterfaceOrientation orientation = pf::ui::InterfaceOrientation::Unknown;
    bool areControlsHidden() const;
    bool hideTimerRunning() const { return hideTimer_ != 0; }

    // Reading time (image groups).
    std::int64_t studySecond = 0;
    std::int32_t totalTime = 0;
    std::int32_t alreadyLookTime = 0;
    std::shared_ptr<pf::Timer> idleTimer;
    std::shared_ptr<GetLastViewPageModel> getLastViewPageModel;
    std::shared_ptr<GetLastViewPageInfo> getLastViewPageInfo;
    std::shared_ptr<SaveDocumentStatModel> saveDocumentStatModel;
    std::shared_ptr<VMPortraitAlertView> watchWarnAlertView;
    std::shared_ptr<AddNoteView> myNoteCreateCtrlView;
    std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView;
    // Counted seconds not yet handed to a report.
    std::int64_t unreportedSeconds() const { return unreported_; }

    void performLayout();
    void tilePages();
    void updateNavigation();
    void didStartViewingPageAtIndex(std::size_t index);
    void updateCurrentPage(std::int64_t page);
    void setControlsHidden(bool hidden, bool animated, bool permanent);
    void actionButtonPressed();
    void doneButtonPressed();

    void resetIdleTimer();
    void stopIdleTimer();
    void idleTimerExceeded();
    void updateStudyTimeShow();
    void updateStudyProgress();
    void showDocumentLimit();
    void showWatchAlertViewP();

    // Page controls.
    void toggleControls() override;
    void cancelControlHiding() override;
    void hideControlsAfterDelay() override;

    void backTap() override;
    void noteTap() override;
    void questionTap() override;
    void footerView_switchBtnPress(DocumentFooterView&, pf::ui::Button&) override {}
    void footerView_sliderDidChange(DocumentFooterView& footer, VMSlider& slider) override;
    void VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView& alert, std::int64_t index) override;

    void scrollViewDidScroll(pf::ui::ScrollView*) override;
    void scrollViewWillBeginDragging(pf::ui::ScrollView*) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView*) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void didReceiveMemoryWarning() override;
    bool prefersStatusBarHidden() const override { return statusBarHidden_; }
    bool shouldAutorotate() const override { return true; }
    unsigned supportedInterfaceOrientations() const override;
    void willRotateToInterfaceOrientation(pf::ui::InterfaceOrientation to, double duration) override;
    void willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation to, double duration) override;
    void didRotateFromInterfaceOrientation(pf::ui::InterfaceOrientation from) override;

private:
    struct SavedBar {
        bool hidden = true;
        bool translucent = true;
        pf::ui::BarStyle style = pf::ui::BarStyle::Default;
        pf::ui::Color tint, barTint;
        std::shared_ptr<pf::ui::Image> background, landscapeBackground;
    };
    void observeNotifications();
    void handlePhotoLoaded(const void* photo);
    void loadAdjacentPhotosIfNecessary(std::size_t index);
    void layoutVisiblePages();
    void configurePage(pf::ui::ZoomingScrollView& page, std::size_t index);
    std::shared_ptr<pf::ui::ZoomingScrollView> dequeueRecycledPage();
    void releaseAllUnderlyingPhotos(bool keepCurrent);
    pf::ui::Rect frameForPagingScrollView() const;
    pf::ui::Rect frameForPageAtIndex(std::size_t index) const;
    pf::ui::Size contentSizeForPagingScrollView() const;
    pf::ui::Point contentOffsetForPageAtIndex(std::size_t index) const;
    pf::ui::Rect frameForToolbar() const;
    void jumpToPageAtIndex(std::size_t index);
    void placeHeaderAndFooter();
    void saveNavigationBar();
    void restoreNavigationBar();
    void styleNavigationBar();
    void showStatusBar(bool hidden, bool animated);
    void placeStudyTimeLabel();
    pf::ui::ViewController* screenBelow() const;
    bool isFirstScreen() const;
    void setUpReadingTime();
    void processLastViewPageModel();
    void applicationWillResignActive();
    void applicationDidBecomeActive();
    std::string courseText() const { return std::to_string(courseId); }
    std::string catalogText() const { return std::to_string(catalogId); }
    std::string documentText() const { return std::to_string(documentId); }

    std::size_t photoCount_ = kNoPage;  // not yet asked
    std::vector<std::shared_ptr<pf::ui::Photo>> photos_;
    std::shared_ptr<pf::ui::ScrollView> pagingScrollView_;
    std::set<std::shared_ptr<pf::ui::ZoomingScrollView>> visiblePages_, recycledPages_;
    std::size_t currentPageIndex_ = 0;
    std::size_t previousPageIndex_ = kNoPage;
    std::size_t pageIndexBeforeRotation_ = 0;
    std::shared_ptr<pf::ui::Toolbar> toolbar_;
    std::shared_ptr<pf::ui::Button> actionButton_;
    std::shared_ptr<pf::ui::BarButtonItem> actionItem_;
    pf::RunLoop::TaskId hideTimer_ = 0;
    std::optional<SavedBar> savedBar_;
    std::shared_ptr<pf::ui::BarButtonItem> belowBackItem_;
    bool belowBackItemSaved_ = false;
    pf::ui::StatusBarStyle savedStatusBarStyle_ = pf::ui::StatusBarStyle::Default;
    bool controllerBasedStatusBar_ = true;
    bool statusBarHidden_ = false;
    bool performingLayout_ = false;
    bool rotating_ = false;
    bool viewIsActive_ = false;
    bool viewHasAppearedInitially_ = false;
    pf::ui::Size boundsAtLastZoomUpdate_;
    std::int64_t unreported_ = 0;
    bool firstReadingHold_ = false;  // a first reading stopped the timer; the alert or activity restarts it
    std::shared_ptr<pf::fw::Responder> listener_;  // hears the reader's requests
};
