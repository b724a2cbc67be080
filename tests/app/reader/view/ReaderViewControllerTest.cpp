// The page viewer on real documents: the page windows and offsets of short and long documents,
// edge taps at either end and during a turn, links, plain taps, zoom and swipes, and what it tells
// its host.
#include <gtest/gtest.h>

#include "app/reader/view/ReaderViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/reader/ReaderTestSupport.h"

using namespace reader_test;

namespace {

using Pages = std::vector<std::int64_t>;
// Opens PDF files in a page viewer and checks which pages have views, where the scroll view stands
// and what the delegate hears. open() puts the document on its page before the viewer is made and
// sets the listener before the view is attached, so a report made during opening would be
// recorded. At most three page views exist, side by side, and the offset is the shown page's place
// among them times the screen's width. Turns and swipes are animated, so tests settle before
// reading the page or offset.
constexpr double w = 320;  // the screen's width

// Records what the viewer tells its delegate: page reports in their order, and the numbers of
// plain taps and touches. Tests compare the whole list, so a repeated or missing report shows.
class Host : public ReaderViewControllerDelegate {
public:
    void readerViewCtrl_changePage(ReaderViewController&, std::int64_t page) override { reports.push_back(page); }
    void readerViewCtrl_singleTap(ReaderViewController&, pf::ui::GestureRecognizer&) override { ++taps; }
    void contentView_touchesBegan(pf::pdf::PdfPageView&, const pf::ui::TouchSet&) override { ++touches; }
    Pages reports;
    int taps = 0;
    int touches = 0;
};

class ReaderViewControllerTest : public ReaderFixture {
protected:
    std::shared_ptr<ReaderViewController> open(const std::filesystem::path& file, int page = 1) {
        auto document = pf::pdf::PdfDocument::open(file);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(document);
        document->setPageNumber(page);
        viewer = ReaderViewController::initWithReaderDocument(document);
        viewer->delegate = listener;
        // The view gets its size before it is attached, so the pages are laid out for the host's
        // bounds.
        viewer->view()->setFrame(host->view()->bounds());
        host->view()->addSubview(viewer->view());
        settle();
        return viewer;
    }
    // The pages that have a view at this moment; the tests expect them in ascending order.
    Pages window() const {
        Pages out;
        for (const auto& [page, view] : viewer->contentViews()) out.push_back(page);
        return out;
    }
    double offset() const { return viewer->theScrollView()->contentOffset().x; }
    // x 300 and x 20 lie in the strips at the screen's edges that turn pages; middle() lies
    // between them, where a tap is a plain one.
    pf::ui::Point right() const { return {300, 280}; }
    pf::ui::Point left() const { return {20, 280}; }
    pf::ui::Point middle() const { return {160, 200}; }

    std::shared_ptr<Host> listener = std::make_shared<Host>();
    std::shared_ptr<ReaderViewController> viewer;
};

// One opening and its expected layout. For 12 pages opened at 6 the window is 5, 6, 7; page 6 is
// second in it, so the offset is 1 × 320.
struct WindowCase {
    int pages;
    int page;
    Pages window;
    double offset;
};

class PageWindowTest : public ReaderViewControllerTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(PageWindowTest, AtMostThreePageViewsAroundThePageShown) {
    const auto& c = GetParam();
    open(writeBlankPdf(files.path(), c.pages), c.page);
    EXPECT_EQ(viewer->currentPage(), c.page);
    EXPECT_EQ(window(), c.window);
    EXPECT_EQ(offset(), c.offset);
    // The content is as wide as the pages that have views: 640 for a document of two, 960 from
    // three on.
    EXPECT_EQ(viewer->theScrollView()->contentSize().width, w * static_cast<double>(std::min(c.pages, 3)));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->thumbnailOrder().front(), c.page);
    // Opening a document on a page is not a change of page, so the host hears nothing.
    EXPECT_TRUE(listener->reports.empty());
}

// Up to three pages the window is the whole document. In longer ones it is centred on the page,
// except at the ends, where it moves inward: page 12 of 12 gives 10, 11, 12 and an offset of 640.
INSTANTIATE_TEST_SUITE_P(Documents, PageWindowTest,
                         ::testing::Values(WindowCase{1, 1, {1}, 0}, WindowCase{2, 1, {1, 2}, 0},
                                           WindowCase{2, 2, {1, 2}, w}, WindowCase{3, 2, {1, 2, 3}, w},
                                           WindowCase{3, 3, {1, 2, 3}, 2 * w}, WindowCase{12, 1, {1, 2, 3}, 0},
                                           WindowCase{12, 6, {5, 6, 7}, w}, WindowCase{12, 12, {10, 11, 12}, 2 * w}));

TEST_F(ReaderViewControllerTest, NewPageViewsDrawTheAskedPageFirstThenTheOthersFromTheHighest) {
    open(writeBlankPdf(files.path(), 12), 6);
    EXPECT_EQ(viewer->thumbnailOrder(), (Pages{6, 7, 5}));
    viewer->showDocumentPage(7);
    // Going from 6 to 7 keeps the views of 6 and 7 and makes one for 8, so a single entry is
    // added. The list is a history: 5 stays in it after its view has gone.
    EXPECT_EQ(viewer->thumbnailOrder(), (Pages{6, 7, 5, 8}));
    EXPECT_EQ(window(), (Pages{6, 7, 8}));
    EXPECT_EQ(viewer->document()->pageNumber(), 7);
    EXPECT_TRUE(viewer->document()->thumbsInUse());
}

TEST_F(ReaderViewControllerTest, JumpsOutsideTheDocumentAreIgnored) {
    open(writeBlankPdf(files.path(), 12), 4);
    // 0, -1 and 13 lie outside pages 1 to 12, and 4 is the page already shown; none may move the
    // window.
    for (std::int64_t page : {0, -1, 13, 4}) viewer->showDocumentPage(page);
    EXPECT_EQ(viewer->currentPage(), 4);
    EXPECT_EQ(window(), (Pages{3, 4, 5}));
}

TEST_F(ReaderViewControllerTest, EdgeTapsTurnPagesAndReportTheEndsAgain) {
    open(writeBlankPdf(files.path(), 3));
    // There is nothing before page 1, so the tap turns nothing but still reports the page, at once
    // and without a settle.
    tapAt(left());
    EXPECT_EQ(listener->reports, (Pages{1}));
    tapAt(right());
    settle(0.4);
    EXPECT_EQ(viewer->currentPage(), 2);
    EXPECT_EQ(offset(), w);
    tapAt(right());
    settle(0.4);
    // The same holds at the last page, hence the second 3 in the list. Edge taps are not passed on
    // as plain taps.
    tapAt(right());
    EXPECT_EQ(listener->reports, (Pages{1, 2, 3, 3}));
    EXPECT_EQ(viewer->currentPage(), 3);
    EXPECT_EQ(offset(), 2 * w);
    EXPECT_EQ(window(), (Pages{1, 2, 3}));
    EXPECT_EQ(listener->taps, 0);
}

TEST_F(ReaderViewControllerTest, AOnePageDocumentReportsPageOneAtEitherEdge) {
    open(writeBlankPdf(files.path(), 1));
    tapAt(right());
    tapAt(left());
    EXPECT_EQ(listener->reports, (Pages{1, 1}));
    EXPECT_EQ(offset(), 0);
}

TEST_F(ReaderViewControllerTest, TapsDuringATurnAreIgnored) {
    open(writeBlankPdf(files.path(), 12));
    // The first call starts the turn and reports page 2 at once. The next two arrive before its
    // animation has ended and are dropped, not queued.
    viewer->incrementPageNumber();
    viewer->incrementPageNumber();
    viewer->decrementPageNumber();
    EXPECT_EQ(listener->reports, (Pages{2}));
    settle(0.4);
    EXPECT_EQ(viewer->currentPage(), 2);
    // The scroll view's tag is back at 0 once the turn is over, and the next call works again.
    EXPECT_EQ(viewer->theScrollView()->tag, 0);
    viewer->incrementPageNumber();
    settle(0.4);
    EXPECT_EQ(listener->reports, (Pages{2, 3}));
}

TEST_F(ReaderViewControllerTest, ASwipeThatSettlesOnAPageReportsIt) {
    open(writeBlankPdf(files.path(), 12));
    {
        // The inner scope ends the drag, so the finger is lifted before the settle. 200 of 320
        // points is more than half a page and carries on to page 2.
        pf::ui::ScrollDrag drag(viewer->theScrollView());
        drag.move(-200, 0);
    }
    settle(0.5);
    EXPECT_EQ(listener->reports, (Pages{2}));
    EXPECT_EQ(viewer->currentPage(), 2);
    EXPECT_EQ(offset(), w);
    {
        // 40 points are too few to change the page: it springs back to 2 and reports it again,
        // since a settled swipe reports even an unchanged page.
        pf::ui::ScrollDrag drag(viewer->theScrollView());
        drag.move(40, 0);
    }
    settle(0.5);
    EXPECT_EQ(listener->reports, (Pages{2, 2}));
}

TEST_F(ReaderViewControllerTest, AWebLinkWithoutSchemeOpensAsHttpAndAPageLinkJumpsWithoutAReport) {
    open(kSample);
    // The sample's link box lies at 60..360 x 470..510 of its 420 x 595 page, fitted to 320 points.
    const double fit = w / 420;
    const double top = (568 - 595 * fit) / 2;
    // With fit = 320 / 420 ≈ 0.762 the page is about 453 high and starts at y 57, so the point is
    // near (152, 431), clear of the edge strips.
    const pf::ui::Point onLink{200 * fit, top + 490 * fit};
    tapAt(onLink);
    EXPECT_EQ(pf::ui::Application::shared().openedURLs(), (std::vector<std::string>{"http://www.example.com/course"}));
    EXPECT_EQ(listener->taps, 0);
    // Page 2 has a link at the same place that leads to page 5. Following it goes unreported, like
    // the direct jump here.
    viewer->showDocumentPage(2);
    tapAt(onLink);
    EXPECT_EQ(viewer->currentPage(), 5);
    EXPECT_TRUE(listener->reports.empty());
    tapAt(middle());
    EXPECT_EQ(listener->taps, 1);
    EXPECT_GT(listener->touches, 0);
}

TEST_F(ReaderViewControllerTest, DoubleTapsZoomInAndBackAndTwoFingersZoomOutOneStep) {
    open(writeBlankPdf(files.path(), 3));
    auto page = viewer->contentViews().at(1);
    // One finger goes from the smallest zoom straight to the largest; the next double tap, from
    // one step below that, goes back to the smallest.
    doubleTapAt(middle());
    EXPECT_EQ(page->zoomScale(), pf::pdf::PdfPageView::kMaximumZoom);
    EXPECT_EQ(listener->taps, 0);
    viewer->handleDoubleTap(middle(), 2);
    EXPECT_DOUBLE_EQ(page->zoomScale(), pf::pdf::PdfPageView::kMaximumZoom / pf::pdf::PdfPageView::kZoomStep);
    doubleTapAt(middle());
    EXPECT_EQ(page->zoomScale(), pf::pdf::PdfPageView::kMinimumZoom);
    // At the smallest zoom the step of two fingers has no further effect.
    viewer->handleDoubleTap(middle(), 2);
    EXPECT_EQ(page->zoomScale(), pf::pdf::PdfPageView::kMinimumZoom);
    // At the edge a double tap turns one page, not two, and does not zoom.
    doubleTapAt(right());
    settle(0.4);
    EXPECT_EQ(viewer->currentPage(), 2);
}

TEST_F(ReaderViewControllerTest, APageIsDrawnSharpAfterItsThumbnail) {
    open(kSample);
    auto page = viewer->contentViews().at(1);
    // The sample page is 420 points wide and shown at 320, drawn with two pixels to a point: 320 /
    // 420 × 2 ≈ 1.52.
    EXPECT_DOUBLE_EQ(page->drawnScale(), (w / 420) * 2);
    ASSERT_TRUE(page->pageImageView()->image());
    EXPECT_EQ(page->pageImageView()->frame().width(), w);
}

TEST_F(ReaderViewControllerTest, ALaterSizeLaysThePagesOutAgain) {
    open(writeBlankPdf(files.path(), 12), 6);
    viewer->view()->setFrame({0, 0, 568, 320});
    // After the new frame the layout is asked for explicitly. The window stays 5, 6, 7, now in
    // steps of 568, so page 6 is at 568 and page 7 at 1136.
    viewer->updateScrollViewContentViews();
    EXPECT_EQ(viewer->theScrollView()->contentSize().width, 3 * 568);
    EXPECT_EQ(offset(), 568);
    EXPECT_EQ(viewer->contentViews().at(7)->frame().x(), 2 * 568);
}

TEST_F(ReaderViewControllerTest, LeavingTheApplicationSavesTheReadingState) {
    open(writeBlankPdf(files.path(), 12), 6);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    // A second document object opened from the same file must find page 6, which shows that the
    // page was stored and not merely kept in memory.
    EXPECT_EQ(pf::pdf::PdfDocument::open(viewer->document()->fileURL())->pageNumber(), 6);
}

}  // namespace
