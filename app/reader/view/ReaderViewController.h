#pragma once
// The page viewer of the PDF screen: the pages of one document side by side in a horizontally
// paging scroll view, at most three page views at once (the current page and its neighbours). A
// swipe or a tap in the 67-point strip at either edge turns the page; a double tap zooms; a
// single tap in the middle follows a link or tells the host. The host drives its appearance by
// hand and jumps with showDocumentPage; the viewer reports page changes and plain taps.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfPageView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

class ReaderViewController;

class ReaderViewControllerDelegate {
public:
    virtual ~ReaderViewControllerDelegate() = default;
    virtual void readerViewCtrl_changePage(ReaderViewController&, std::int64_t) {}
    virtual void readerViewCtrl_singleTap(ReaderViewController&, pf::ui::GestureRecognizer&) {}
    virtual void contentView_touchesBegan(pf::pdf::PdfPageView&, const pf::ui::TouchSet&) {}
    virtual void dismissReaderViewController(ReaderViewController&) {}
};

class ReaderViewController : public pf::ui::ViewController,
                             public pf::ui::ScrollViewDelegate,
                             public pf::ui::GestureRecognizerDelegate,
                             public pf::pdf::PdfPageViewTouchReceiver {
public:
    static constexpr double kTapAreaSize = 67;
    static constexpr double kShowDelay = 0.02;

    // Nothing without a document.
    static std::shared_ptr<ReaderViewController> initWithReaderDocument(std::shared_ptr<pf::pdf::PdfDocument> document);
    explicit ReaderViewController(std::shared_ptr<pf::pdf::PdfDocument> document);
    ~ReaderViewController() override;
    std::string className() const override { return "ReaderViewController"; }

    std::weak_ptr<ReaderViewControllerDelegate> delegate;
    bool isJustFrame = false;
    void setIsJustFrame(bool just) { isJustFrame = just; }

    const std::shared_ptr<pf::pdf::PdfDocument>& document() const { return document_; }
    const std::shared_ptr<pf::ui::ScrollView>& theScrollView() const { return theScrollView_; }
    const std::map<std::int64_t, std::shared_ptr<pf::pdf::PdfPageView>>& contentViews() const { return contentViews_; }
    std::int64_t currentPage() const { return currentPage_; }
    bool isVisible() const { return isVisible_; }
    // Pages whose thumbnails were asked for, in the order asked.
    const std::vector<std::int64_t>& thumbnailOrder() const { return thumbnailOrder_; }

    void showDocumentPage(std::int64_t page);
    void updateScrollViewContentViews();
    void incrementPageNumber();
    void decrementPageNumber();
    // The recognisers' steps, at a point in the viewer's view.
    void handleSingleTap(pf::ui::GestureRecognizer& recognizer);
    void handleDoubleTap(pf::ui::Point point, std::size_t fingers);
    void applicationWill();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation, double) override;
    void didReceiveMemoryWarning() override;
    unsigned supportedInterfaceOrientations() const override { return pf::ui::MaskAll; }

    void scrollViewDidEndDecelerating(pf::ui::ScrollView*) override;
    void scrollViewDidEndScrollingAnimation(pf::ui::ScrollView*) override;
    bool gestureRecognizerShouldReceiveTouch(pf::ui::GestureRecognizer&, const pf::ui::Touch& touch) override;
    void pageViewTouchesBegan(pf::pdf::PdfPageView& view, const pf::ui::TouchSet& touches) override;

private:
    void showDocument();
    void updateContentSize();
    void reportPage(std::int64_t page);
    void openLink(const pf::pdf::LinkTarget& link);
    void addRecognizers();
    // Scroll one bounds width towards `page`, keeping it in the tag until the turn ends.
    void turnTo(std::int64_t page, double direction);

    std::shared_ptr<pf::pdf::PdfDocument> document_;
    std::shared_ptr<pf::ui::ScrollView> theScrollView_;
    std::map<std::int64_t, std::shared_ptr<pf::pdf::PdfPageView>> contentViews_;
    std::vector<std::shared_ptr<pf::ui::TapGestureRecognizer>> recognizers_;
    std::vector<std::int64_t> thumbnailOrder_;
    std::int64_t currentPage_ = 0;
    pf::ui::Size lastAppearSize_;
    bool isVisible_ = false;
};
