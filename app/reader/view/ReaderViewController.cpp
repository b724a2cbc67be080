/*
 * Keeps a small window of page views in step with a paging scroll view. Page changes end in
 * showDocumentPage, which rebuilds the window and puts the scroll offset on the wanted page; it is
 * reached from a jump, a link, the end of a swipe or the end of an animated turn. During such a
 * turn the target page waits in the scroll view's tag, which also blocks further turns. The
 * content size has to be set first, which showDocument does shortly after the first appearance.
 * Rotation only lays the existing views out again.
 */
#include "app/reader/view/ReaderViewController.h"

#include <algorithm>

#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

namespace {

// showDocumentPage also writes the three-page span out in its first, last and offset values, so
// this number cannot be changed alone.
constexpr std::int64_t kWindow = 3;  // page views at most

// Only letters, digits, plus, minus and dot may stand before the first colon, so a colon after a
// slash does not make a scheme.
bool hasScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// Only web addresses go to the system; other schemes in a document are ignored.
bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

// The observers are added here and not in the constructor, because a weak pointer needs the shared
// owner to exist already.
std::shared_ptr<ReaderViewController> ReaderViewController::initWithReaderDocument(
    std::shared_ptr<pf::pdf::PdfDocument> document) {
    if (!document) return nullptr;
    auto viewer = std::make_shared<ReaderViewController>(std::move(document));
    auto& center = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<ReaderViewController> weak = viewer;
    for (const char* name : {pf::ui::Application::willTerminateNotification, pf::ui::Application::willResignActiveNotification})
        center.addObserver(viewer.get(), name, nullptr, [weak](const pf::Notification&) {
            if (auto self = weak.lock()) self->applicationWill();
        });
    viewer->document_->updateProperties();
    viewer->document_->setThumbsInUse(true);
    return viewer;
}

ReaderViewController::ReaderViewController(std::shared_ptr<pf::pdf::PdfDocument> document)
    : document_(std::move(document)) {}

// Undoes what was set up under a raw pointer: the observers and the recognisers' delegate, which
// would dangle if a recogniser outlived the viewer.
ReaderViewController::~ReaderViewController() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    for (const auto& recognizer : recognizers_) recognizer->delegate = nullptr;
    if (document_) document_->setThumbsInUse(false);
}

void ReaderViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(pf::ui::Color::hex(0x6F7378));
    theScrollView_ = std::make_shared<pf::ui::ScrollView>(root->bounds());
    // Paging stops at multiples of the bounds width, which is why each page view is laid out
    // exactly that wide.
    theScrollView_->pagingEnabled = true;
    theScrollView_->scrollsToTop = false;
    theScrollView_->delaysContentTouches = false;
    theScrollView_->showsHorizontalScrollIndicator = false;
    theScrollView_->showsVerticalScrollIndicator = false;
    theScrollView_->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    theScrollView_->setBackgroundColor(pf::ui::Color::clear());
    theScrollView_->setDelegate(std::static_pointer_cast<pf::ui::ScrollViewDelegate>(
        std::static_pointer_cast<ReaderViewController>(shared_from_this())));
    root->addSubview(theScrollView_);
    addRecognizers();
}

void ReaderViewController::addRecognizers() {
    std::weak_ptr<ReaderViewController> weak = std::static_pointer_cast<ReaderViewController>(shared_from_this());
    auto make = [&](int taps, int fingers, auto step) {
        auto recognizer = std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, step](pf::ui::GestureRecognizer& g) {
            // Acts on the recognised state only, so other state changes of the gesture do not run
            // the step.
            if (auto self = weak.lock(); self && g.state() == pf::ui::GestureRecognized) step(*self, g);
        });
        recognizer->numberOfTapsRequired = taps;
        recognizer->numberOfTouchesRequired = fingers;
        recognizer->delegate = this;
        view()->addGestureRecognizer(recognizer);
        recognizers_.push_back(recognizer);
        return recognizer;
    };
    auto single = make(1, 1, [](ReaderViewController& self, pf::ui::GestureRecognizer& g) { self.handleSingleTap(g); });
    auto doubleOne = make(2, 1, [](ReaderViewController& self, pf::ui::GestureRecognizer& g) {
        self.handleDoubleTap(g.locationInView(self.view().get()), 1);
    });
    make(2, 2, [](ReaderViewController& self, pf::ui::GestureRecognizer& g) {
        self.handleDoubleTap(g.locationInView(self.view().get()), 2);
    });
    // Without this a one-finger double tap would also run the single tap's step, such as following
    // a link or turning a page.
    single->requireGestureRecognizerToFail(doubleOne);
}

// A touch that lands on something other than a scroll view, such as a button on top, is left to
// that view.
bool ReaderViewController::gestureRecognizerShouldReceiveTouch(pf::ui::GestureRecognizer&, const pf::ui::Touch& touch) {
    return dynamic_cast<pf::ui::ScrollView*>(touch.view()) != nullptr;
}

void ReaderViewController::viewWillAppear(bool animated) {
    pf::ui::ViewController::viewWillAppear(animated);
    auto root = view();
    if (isJustFrame) root->setFrame({0, 0, root->frame().width(), root->frame().height()});
    const pf::ui::Size size = root->bounds().size;
    // lastAppearSize_ is filled when the view disappears, so a first appearance does nothing here.
    // Leaving at 320 by 568 and coming back at 568 by 320 lays the pages out again.
    if (!(lastAppearSize_ == pf::ui::Size{}) && !(lastAppearSize_ == size)) updateScrollViewContentViews();
    lastAppearSize_ = {};
}

void ReaderViewController::viewDidAppear(bool animated) {
    pf::ui::ViewController::viewDidAppear(animated);
    // A content size that is not empty means the document was shown before, so coming back keeps
    // the page.
    if (!(theScrollView_->contentSize() == pf::ui::Size{})) return;
    std::weak_ptr<ReaderViewController> weak = std::static_pointer_cast<ReaderViewController>(shared_from_this());
    pf::RunLoop::main().schedule(kShowDelay, [weak] {
        if (auto self = weak.lock()) self->showDocument();
    });
}

void ReaderViewController::viewWillDisappear(bool animated) {
    pf::ui::ViewController::viewWillDisappear(animated);
    lastAppearSize_ = view()->bounds().size;
}

void ReaderViewController::showDocument() {
    updateContentSize();
    showDocumentPage(document_->pageNumber());
    document_->setLastOpen(pf::Date{pf::WallClock::now()});
    isVisible_ = true;
}

void ReaderViewController::updateContentSize() {
    const pf::ui::Size size = theScrollView_->bounds().size;
    // At a width of 320, two pages give a content width of 640 and ten pages give 960.
    const auto pages = std::min<std::int64_t>(document_->pageCount(), kWindow);
    theScrollView_->setContentSize({size.width * static_cast<double>(pages), size.height});
}

void ReaderViewController::showDocumentPage(std::int64_t page) {
    const std::int64_t count = document_->pageCount();
    // Page 0 is turned away here too, which makes an animation ending with an empty tag harmless
    // to the current page.
    if (page == currentPage_ || page < 1 || page > count) return;
    const pf::ui::Size size = theScrollView_->bounds().size;
    // Of ten pages, page 5 gets 4 to 6, page 1 gets 1 to 3 and page 10 gets 8 to 10.
    std::int64_t first = page - 1, last = page + 1;
    if (count <= kWindow) {
        first = 1;
        last = count;
    } else if (page == 1) {
        first = 1;
        last = 3;
    } else if (page == count) {
        first = count - 2;
        last = count;
    }
    std::vector<std::int64_t> fresh;
    double x = 0;
    for (std::int64_t number = first; number <= last; ++number, x += size.width) {
        const pf::ui::Rect frame{x, 0, size.width, size.height};
        auto found = contentViews_.find(number);
        if (found != contentViews_.end()) {
            // A kept view changes its slot as the window slides: going from page 5 to 6, page 6
            // moves from the third slot to the second, and the offset set below follows it.
            found->second->setFrame(frame);
            found->second->zoomReset();
            continue;
        }
        auto pageView = pf::pdf::PdfPageView::make(frame, document_, static_cast<int>(number));
        theScrollView_->addSubview(pageView);
        pageView->setTouchReceiver(std::static_pointer_cast<pf::pdf::PdfPageViewTouchReceiver>(
            std::static_pointer_cast<ReaderViewController>(shared_from_this())));
        contentViews_[number] = pageView;
        fresh.push_back(number);
    }
    for (auto it = contentViews_.begin(); it != contentViews_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        it = contentViews_.erase(it);
    }
    double offset = 0;
    // The offset is the page's slot in the window: first page 0, last of three or more two widths,
    // others one width.
    if (count < kWindow) offset = page == 2 ? size.width : 0;
    else offset = page == count ? 2 * size.width : page == 1 ? 0 : size.width;
    if (theScrollView_->contentOffset().x != offset || theScrollView_->contentOffset().y != 0)
        theScrollView_->setContentOffset({offset, 0});
    if (document_->pageNumber() != page) document_->setPageNumber(static_cast<int>(page));
    // The asked-for page first, then the other new ones from the highest page down.
    std::sort(fresh.begin(), fresh.end(), [page](std::int64_t a, std::int64_t b) {
        // With 4, 5 and 6 all new and 5 asked for, the order is 5, 6, 4. Equal numbers compare
        // false, as std::sort requires.
        if (a == page || b == page) return a == page && b != page;
        return a > b;
    });
    for (std::int64_t number : fresh) {
        thumbnailOrder_.push_back(number);
        contentViews_[number]->showPageThumb();
    }
    currentPage_ = page;
}

void ReaderViewController::updateScrollViewContentViews() {
    updateContentSize();
    const pf::ui::Size size = theScrollView_->bounds().size;
    double x = 0;
    // The map runs in ascending page order, so handing out x from left to right keeps the pages in
    // sequence.
    for (auto& [number, pageView] : contentViews_) {
        (void)number;
        pageView->setFrame({x, 0, size.width, size.height});
        pageView->zoomReset();
        x += size.width;
    }
    auto current = contentViews_.find(currentPage_);
    if (current == contentViews_.end()) return;
    const pf::ui::Point origin = current->second->frame().origin;
    if (!(theScrollView_->contentOffset() == origin)) theScrollView_->setContentOffset(origin);
}

// showDocumentPage does not call this itself, so a jump made by the host is not echoed back to it.
void ReaderViewController::reportPage(std::int64_t page) {
    if (auto d = delegate.lock()) d->readerViewCtrl_changePage(*this, page);
}

void ReaderViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView*) {
    const double x = theScrollView_->contentOffset().x;
    for (const auto& [number, pageView] : contentViews_) {
        // Exact comparison works because frames and resting offsets are both built from whole
        // widths. The loop has to end after a match: with pages 4 to 6 and x at the third slot,
        // page 6 is shown, and page 7 then takes that same slot and would match next.
        if (pageView->frame().x() != x) continue;
        const std::int64_t page = number;
        showDocumentPage(page);
        reportPage(page);
        return;
    }
}

void ReaderViewController::scrollViewDidEndScrollingAnimation(pf::ui::ScrollView*) {
    const std::int64_t page = theScrollView_->tag;
    // Cleared so that the next turn is let through.
    theScrollView_->tag = 0;
    showDocumentPage(page);
}

// The host hears of the page before the scroll ends, while the window is rebuilt only afterwards.
// At width 320, turning from page 5 to 6 scrolls from 320 to 640, then showDocumentPage puts page
// 6 back at 320.
void ReaderViewController::turnTo(std::int64_t page, double direction) {
    reportPage(page);
    pf::ui::Point offset = theScrollView_->contentOffset();
    offset.x += direction * theScrollView_->bounds().width();
    theScrollView_->tag = static_cast<int>(page);
    theScrollView_->setContentOffset(offset, true);
}

void ReaderViewController::incrementPageNumber() {
    // A turn is still running; a second one would start from an offset between two pages.
    if (theScrollView_->tag != 0) return;
    const std::int64_t count = document_->pageCount();
    if (count > 1 && currentPage_ != count) turnTo(currentPage_ + 1, 1);
    else if (currentPage_ == count) reportPage(currentPage_);
}

void ReaderViewController::decrementPageNumber() {
    if (theScrollView_->tag != 0) return;
    const std::int64_t count = document_->pageCount();
    if (currentPage_ != 1 && count > 1) turnTo(currentPage_ - 1, -1);
    else if (currentPage_ == 1) reportPage(1);
}

void ReaderViewController::handleSingleTap(pf::ui::GestureRecognizer& recognizer) {
    const pf::ui::Rect bounds = view()->bounds();
    const pf::ui::Point point = recognizer.locationInView(view().get());
    // Inset at the sides only: in a view 320 wide the middle runs from 67 to 253 over the full
    // height. A link found there wins over the host's tap.
    if (bounds.insetBy(kTapAreaSize, 0).contains(point)) {
        auto current = contentViews_.find(currentPage_);
        auto link = current == contentViews_.end()
                        ? std::nullopt
                        : current->second->processSingleTap(recognizer.locationInView(current->second.get()));
        if (link) openLink(*link);
        else if (auto d = delegate.lock()) d->readerViewCtrl_singleTap(*this, recognizer);
        return;
    }
    if (point.x > bounds.maxX() - kTapAreaSize) incrementPageNumber();
    else if (point.x < bounds.x() + kTapAreaSize) decrementPageNumber();
}

void ReaderViewController::openLink(const pf::pdf::LinkTarget& link) {
    // A page target comes before an address, and one outside the document is ignored by
    // showDocumentPage.
    if (link.page) {
        showDocumentPage(*link.page);
        return;
    }
    if (!link.url) return;
    std::string url = *link.url;
    if (!hasScheme(url) && url.rfind("www", 0) == 0) url = "http://" + url;
    if (isWebAddress(url)) pf::ui::Application::shared().openURL(url);
}

// The middle is inset on all four sides here, so a double tap near the top or bottom, away from
// the side strips, does nothing. With one finger the zoom goes in from the minimum scale and
// otherwise resets; two fingers zoom out a step.
void ReaderViewController::handleDoubleTap(pf::ui::Point point, std::size_t fingers) {
    const pf::ui::Rect bounds = view()->bounds();
    if (bounds.insetBy(kTapAreaSize, kTapAreaSize).contains(point)) {
        auto current = contentViews_.find(currentPage_);
        if (current == contentViews_.end()) return;
        auto& pageView = *current->second;
        if (fingers >= 2) pageView.zoomDecrement();
        else if (pageView.zoomScale() <= pageView.minimumZoomScale) pageView.zoomIncrement();
        else pageView.zoomReset();
        return;
    }
    if (point.x > bounds.maxX() - kTapAreaSize) incrementPageNumber();
    else if (point.x < bounds.x() + kTapAreaSize) decrementPageNumber();
}

void ReaderViewController::pageViewTouchesBegan(pf::pdf::PdfPageView& pageView, const pf::ui::TouchSet& touches) {
    if (auto d = delegate.lock()) d->contentView_touchesBegan(pageView, touches);
}

void ReaderViewController::applicationWill() { document_->saveState(); }

void ReaderViewController::willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation, double) {
    // Before showDocument has run there is no page to lay out.
    if (!isVisible_) return;
    updateScrollViewContentViews();
    lastAppearSize_ = {};
}

void ReaderViewController::didReceiveMemoryWarning() {
    ZTLOG("%@", std::string("didReceiveMemoryWarning"));
    pf::ui::ViewController::didReceiveMemoryWarning();
}
