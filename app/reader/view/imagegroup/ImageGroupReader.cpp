// The pager side of the image-group reader: settings, views, layout and geometry, tiling and page
// tracking, the page label and slider, the rotate button, the editors and memory. The controls, the
// navigation bar's appearance and rotation are in ImageGroupReaderChrome.cpp, reading time in
// ImageGroupReaderStudy.cpp.
#include "app/reader/view/imagegroup/ImageGroupReader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/reader/view/ReaderCommon.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/SwipeGestureRecognizer.h"

namespace {

using pf::ui::Rect;

// The name passes through chgResourceName before the lookup, so the constants given here are base
// names and not necessarily the final resource names.
std::shared_ptr<pf::ui::Image> resource(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

}  // namespace

ImageGroupPhotoList::ImageGroupPhotoList(const std::vector<std::string>& addresses, std::optional<std::string> title)
    : title_(std::move(title)) {
    for (const auto& address : addresses) photos_.push_back(pf::ui::Photo::photoWithURL(address));
}

std::shared_ptr<pf::ui::Photo> ImageGroupPhotoList::photoBrowser_photoAtIndex(ImageGroupReader&, std::size_t index) {
    return index < photos_.size() ? photos_[index] : nullptr;
}

// A fixed title is returned for every page alike. Without one the zero-based index is shown
// counting from one, so index 0 of 5 photos gives "1/5".
std::optional<std::string> ImageGroupPhotoList::photoBrowser_titleForPhotoAtIndex(ImageGroupReader&, std::size_t index) {
    if (title_) return title_;
    return pf::format("%d/%d", static_cast<int>(index + 1), static_cast<int>(photos_.size()));
}

// ---- creation ----

std::shared_ptr<ImageGroupReader> ImageGroupReader::initWithDelegate(std::weak_ptr<ImageGroupReaderDelegate> delegate) {
    // Observers are registered here and not in the constructor because observeNotifications calls
    // shared_from_this, which works only once a shared_ptr owns the object. A reader built
    // directly with make_shared hears no notifications.
    auto reader = std::make_shared<ImageGroupReader>();
    reader->delegate = std::move(delegate);
    reader->observeNotifications();
    return reader;
}

ImageGroupReader::ImageGroupReader() {
    controllerBasedStatusBar_ = pf::Bundle::main().viewControllerBasedStatusBarAppearance();
    hidesBottomBarWhenPushed = true;
    automaticallyAdjustsScrollViewInsets = false;
    listener_ = std::make_shared<pf::fw::Responder>();
}

// Everything that could still call back is detached first: the pager's delegate, the observers
// registered under this pointer and the pending hide task. Only then are the photos' images
// unloaded.
ImageGroupReader::~ImageGroupReader() {
    if (pagingScrollView_) pagingScrollView_->setDelegate({});
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (hideTimer_) pf::RunLoop::main().cancel(hideTimer_);
    releaseAllUnderlyingPhotos(false);
    pf::ui::Photo::clearMemoryCache();
    if (listener_) listener_->unregisterHandler("PrjApiRoutine:");
    stopIdleTimer();
}

void ImageGroupReader::observeNotifications() {
    // The callbacks hold a weak pointer, so the notification center does not keep the reader
    // alive, and a notification that arrives after the reader has gone does nothing.
    std::weak_ptr<ViewController> weak = shared_from_this();
    auto& center = pf::NotificationCenter::defaultCenter();
    // No object filter is given, so photos that belong to other screens arrive here as well.
    // handlePhotoLoaded drops those that no visible page is showing.
    center.addObserver(this, pf::ui::Photo::kLoadingDidEndNotification, nullptr, [weak](const pf::Notification& note) {
        if (auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock())) self->handlePhotoLoaded(note.object);
    });
    // isImgGroup is tested when the notification arrives, not when the observer is added, because
    // callers set it after initWithDelegate has already registered everything.
    auto on = [&](const char* name, void (ImageGroupReader::*step)()) {
        center.addObserver(this, name, nullptr, [weak, step](const pf::Notification&) {
            if (auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock()); self && self->isImgGroup) ((*self).*step)();
        });
    };
    // The warning reaches the screen on top of a navigation stack only through the notification.
    center.addObserver(this, pf::ui::Application::didReceiveMemoryWarningNotification, nullptr,
                       [weak](const pf::Notification&) {
                           if (auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock())) self->didReceiveMemoryWarning();
                       });
    on(pf::ui::Application::willResignActiveNotification, &ImageGroupReader::applicationWillResignActive);
    on(pf::ui::Application::didBecomeActiveNotification, &ImageGroupReader::applicationDidBecomeActive);
}

void ImageGroupReader::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(pf::ui::Color::black());
    root->setClipsToBounds(true);
    auto self = std::static_pointer_cast<ImageGroupReader>(shared_from_this());

    pagingScrollView_ = std::make_shared<pf::ui::ScrollView>(frameForPagingScrollView());
    pagingScrollView_->autoresizingMask = pf::ui::FlexibleWidth;
    pagingScrollView_->pagingEnabled = true;
    pagingScrollView_->showsHorizontalScrollIndicator = false;
    pagingScrollView_->showsVerticalScrollIndicator = false;
    pagingScrollView_->setBackgroundColor(pf::ui::Color::black());
    pagingScrollView_->setDelegate(std::static_pointer_cast<pf::ui::ScrollViewDelegate>(self));
    // photos_ is filled by reloadData, so unless that has already run the width is zero here. The
    // reloadData call further down lays out again and sets the real size.
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    root->addSubview(pagingScrollView_);

    toolbar_ = std::make_shared<pf::ui::Toolbar>(frameForToolbar());
    toolbar_->tintColor = pf::ui::Color::whiteColor();
    toolbar_->barTintColor = pf::ui::Color::clear();
    toolbar_->setBackgroundImage(nullptr, pf::ui::ToolbarPosition::Any, pf::ui::BarMetrics::Default);
    toolbar_->setBackgroundImage(nullptr, pf::ui::ToolbarPosition::Any, pf::ui::BarMetrics::LandscapePhone);
    toolbar_->barStyle = pf::ui::BarStyle::Black;
    toolbar_->translucent = true;
    toolbar_->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleTopMargin;

    // The choice is made once, while the view loads, so displayActionButton and isImgGroup must be
    // set before then; changing them later neither adds nor removes the button.
    if (displayActionButton && !isImgGroup) {
        actionButton_ = std::make_shared<pf::ui::Button>(Rect(0, 0, 22, 22));
        actionButton_->setBackgroundColor(pf::ui::Color::clear());
        actionButton_->setImage(resource(kRotateNormal));
        actionButton_->setImage(resource(kRotateClick), pf::ui::ControlStateHighlighted);
        std::weak_ptr<ImageGroupReader> weak = self;
        actionButton_->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto reader = weak.lock()) reader->actionButtonPressed();
        }, pf::ui::ControlEventTouchUpInside);
        actionItem_ = std::make_shared<pf::ui::BarButtonItem>(actionButton_);
    }
    // This has to follow the creation of the pager, the toolbar and the action item, because
    // performLayout uses all three.
    reloadData();

    std::weak_ptr<ImageGroupReader> weak = self;
    // Only vertical swipes are taken, which leaves horizontal drags to the pager. On a pushed
    // reader the swipe has no effect, since doneButtonPressed returns unless the reader is the
    // first screen.
    auto swipe = std::make_shared<pf::ui::SwipeGestureRecognizer>(this, [weak](pf::ui::GestureRecognizer& g) {
        if (auto reader = weak.lock(); reader && g.state() == pf::ui::GestureRecognized) reader->doneButtonPressed();
    });
    swipe->direction = pf::ui::SwipeUp | pf::ui::SwipeDown;
    root->addGestureRecognizer(swipe);

    if (isImgGroup) setUpReadingTime();
}

void ImageGroupReader::doneButtonPressed() {
    if (!isFirstScreen()) return;
    auto source = delegate.lock();
    // The data source may end the presentation itself and say so by returning true. If it returns
    // false, or no longer exists, the reader dismisses itself.
    if (!source || !source->photoBrowserDidFinishModalPresentation(*this)) dismissViewControllerAnimated(true);
}

// ---- data ----

std::size_t ImageGroupReader::numberOfPhotos() {
    // The data source is asked once and its answer kept; kNoPage marks a count not yet asked for.
    // reloadData puts the mark back to force a new question. With no data source the count is kept
    // as 0.
    if (photoCount_ == kNoPage) {
        auto source = delegate.lock();
        photoCount_ = source ? source->numberOfPhotosInPhotoBrowser(*this) : 0;
    }
    // An answer equal to kNoPage would look like a count never asked for, so it is taken as no
    // photos.
    if (photoCount_ == kNoPage) photoCount_ = 0;
    return photoCount_;
}

std::shared_ptr<pf::ui::Photo> ImageGroupReader::photoAtIndex(std::size_t index) {
    // photos_ gets its size only in reloadData, so before the first reload every index is out of
    // range and gives null, even when numberOfPhotos is already above zero.
    if (index >= photos_.size()) return nullptr;
    // Photos are fetched on first use. A null answer is not remembered, so the data source is
    // asked again on the next call.
    if (!photos_[index])
        if (auto source = delegate.lock()) photos_[index] = source->photoBrowser_photoAtIndex(*this, index);
    return photos_[index];
}

void ImageGroupReader::reloadData() {
    // The mark must be reset before numberOfPhotos is called, or the old count would size the new
    // list. The old photos are unloaded while photos_ still holds them.
    photoCount_ = kNoPage;
    releaseAllUnderlyingPhotos(false);
    photos_.assign(numberOfPhotos(), nullptr);
    const std::size_t count = numberOfPhotos();
    // The reader stays on its page where it can: page index 7 becomes 4 when only 5 photos are
    // left, and 0 when there are none.
    currentPageIndex_ = count == 0 ? 0 : std::min(currentPageIndex_, count - 1);
    if (!isViewLoaded()) return;
    // The loop runs over a copy of the list, because removeFromSuperview changes the pager's own
    // list of subviews.
    for (const auto& sub : std::vector<std::shared_ptr<pf::ui::View>>(pagingScrollView_->subviews())) sub->removeFromSuperview();
    performLayout();
    view()->setNeedsLayout();
}

void ImageGroupReader::setCurrentPhotoIndex(std::size_t index) {
    const std::size_t count = numberOfPhotos();
    // An index past the end goes to the last photo, so 9 with 4 photos becomes 3. Testing for zero
    // first keeps count - 1 from wrapping round.
    index = count == 0 ? 0 : std::min(index, count - 1);
    currentPageIndex_ = index;
    // Before the view is loaded it is enough to record the index; performLayout later scrolls to
    // it.
    if (!isViewLoaded()) return;
    jumpToPageAtIndex(index);
    // scrollViewDidScroll ignores movement while the view is inactive, so the pages for the new
    // offset have to be tiled here.
    if (!viewIsActive_) tilePages();
}

void ImageGroupReader::jumpToPageAtIndex(std::size_t index) {
    if (index < numberOfPhotos()) pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(index), false);
    hideControlsAfterDelay();
}

void ImageGroupReader::releaseAllUnderlyingPhotos(bool keepCurrent) {
    // Only the images are dropped. The photo objects stay in their slots, so a page can load its
    // picture again without asking the data source.
    for (std::size_t i = 0; i < photos_.size(); ++i)
        if (photos_[i] && !(keepCurrent && i == currentPageIndex_)) photos_[i]->unloadUnderlyingImage();
}

// ---- layout ----

// Until a push has finished the stack does not hold the reader yet: the screen below is then the
// stack's top.
pf::ui::ViewController* ImageGroupReader::screenBelow() const {
    auto* navigation = navigationController();
    if (!navigation) return nullptr;
    const auto& stack = navigation->viewControllers();
    // With a stack of A and the reader the result is A; with the reader alone it is null. While
    // the reader is being pushed onto A it is not found, and A is returned as the top.
    const auto at = std::find_if(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
    if (at == stack.end()) return stack.empty() ? nullptr : stack.back().get();
    return at == stack.begin() ? nullptr : (at - 1)->get();
}

// A reader without a navigation controller is not a first screen, so it gets no Done button and
// doneButtonPressed does nothing for it.
bool ImageGroupReader::isFirstScreen() const { return navigationController() && !screenBelow(); }

void ImageGroupReader::performLayout() {
    // The flag makes scrollViewDidScroll ignore the size and offset changes below, which could
    // otherwise replace currentPageIndex_ halfway through the layout.
    performingLayout_ = true;
    for (const auto& page : visiblePages_) page->removeFromSuperview();
    visiblePages_.clear();
    recycledPages_.clear();
    if (isFirstScreen()) {
        std::weak_ptr<ViewController> weak = shared_from_this();
        navigationItem().rightBarButtonItem = std::make_shared<pf::ui::BarButtonItem>(
            pf::localized("Done"), pf::ui::BarButtonItemStyle::Done,
            [weak] {
                if (auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock())) self->doneButtonPressed();
            },
            "doneButtonPressed:");
    } else if (auto* below = screenBelow()) {
        // Layout can run more than once. Without this flag a second pass would save the reader's
        // own replacement item and lose the one the screen below had.
        if (!belowBackItemSaved_) {
            belowBackItem_ = below->navigationItem().backBarButtonItem;
            belowBackItemSaved_ = true;
        }
        // The back button's title comes from the item of the screen below, not from the reader's
        // own navigation item, so that is the one replaced.
        below->navigationItem().backBarButtonItem = std::make_shared<pf::ui::BarButtonItem>(
            std::string(isImgGroup ? "" : "返回"), pf::ui::BarButtonItemStyle::Plain, std::function<void()>{});
        if (isImgGroup) below->navigationItem().hidesBackButton = true;
    }
    if (isImgGroup) navigationItem().hidesBackButton = true;
    toolbar_->setItems({});
    // A Done button set above takes precedence; the rotate button is placed only when the right
    // side is still empty.
    if (actionItem_ && !navigationItem().rightBarButtonItem) navigationItem().rightBarButtonItem = actionItem_;
    placeHeaderAndFooter();
    if (isImgGroup) view()->addSubview(toolbar_);
    else toolbar_->removeFromSuperview();
    updateNavigation();
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    // The offset must be set before tilePages, which works out the visible pages from the origin
    // of the pager's bounds, and that origin is the content offset.
    pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(currentPageIndex_), false);
    tilePages();
    if (numberOfPhotos() > 0) didStartViewingPageAtIndex(currentPageIndex_);
    performingLayout_ = false;
}

void ImageGroupReader::placeHeaderAndFooter() {
    auto* navigation = navigationController();
    if (!isImgGroup) {
        if (!navigation) return;
        auto& bar = navigation->navigationBar();
        for (const auto& sub : bar.subviews())
            if (std::dynamic_pointer_cast<DocumentHeaderView>(sub)) {
                // Removal changes the list being walked, so the loop has to stop straight after
                // it.
                sub->removeFromSuperview();
                break;
            }
        return;
    }
    auto self = std::static_pointer_cast<ImageGroupReader>(shared_from_this());
    if (!headerView) {
        headerView = DocumentHeaderView::load();
        // Over the status bar as well as the navigation bar it lies on.
        if (headerView) {
            // The shift up by 20 points is applied once, when the header is created. Doing it on
            // each layout would move the header further up every time.
            const Rect own = headerView->frame();
            headerView->setFrame({own.x(), own.y() - 20, view()->bounds().width(), own.height()});
        }
    }
    if (headerView && navigation) {
        headerView->delegate = std::static_pointer_cast<DocumentHeaderViewDelegate>(self);
        headerView->labelTitle->setText(courseTitle.value_or(""));
        navigation->navigationBar().addSubview(headerView);
    }
    if (!footerView) footerView = DocumentFooterView::load();
    if (footerView) {
        footerView->setFrame({0, 0, toolbar_->frame().width(), toolbar_->frame().height()});
        // It follows the bar, 44 points high in portrait and 32 in landscape, so its page label stays on it.
        footerView->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
        footerView->delegate = std::static_pointer_cast<DocumentFooterViewDelegate>(self);
        footerView->labelStudyTime->setHidden(true);
        footerView->btnSwitch->setHidden(true);
        toolbar_->addSubview(footerView);
        // updateCurrentPage counts from one, while currentPageIndex_ counts from zero.
        updateCurrentPage(static_cast<std::int64_t>(currentPageIndex_) + 1);
    }
}

Rect ImageGroupReader::frameForPagingScrollView() const {
    const Rect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : Rect(0, 0, pf::ui::mainScreenBounds().width(),
                                                                         pf::ui::mainScreenBounds().height());
    // The pager is wider than the screen by one padding on each side. For a view 320 wide it
    // starts at -10 and is 340 wide, so a resting page fills the screen and a gap of 20 shows
    // between pages only while scrolling.
    return {bounds.x() - kPadding, bounds.y(), bounds.width() + 2 * kPadding, bounds.height()};
}

Rect ImageGroupReader::frameForPageAtIndex(std::size_t index) const {
    const Rect bounds = pagingScrollView_->bounds();
    // With a pager 340 wide, page 2 starts at 2 * 340 + 10 = 690 and is 320 wide, which leaves 10
    // free on each side of its slot.
    return {std::round(static_cast<double>(index) * bounds.width() + kPadding), 0,
            std::round(bounds.width() - 2 * kPadding), std::round(bounds.height())};
}

pf::ui::Size ImageGroupReader::contentSizeForPagingScrollView() const {
    const Rect bounds = pagingScrollView_->bounds();
    return {bounds.width() * static_cast<double>(photos_.size()), bounds.height()};
}

pf::ui::Point ImageGroupReader::contentOffsetForPageAtIndex(std::size_t index) const {
    return {static_cast<double>(index) * pagingScrollView_->bounds().width(), 0};
}

Rect ImageGroupReader::frameForToolbar() const {
    const Rect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : pf::ui::mainScreenBounds();
    const bool landscape = pf::ui::isLandscape(interfaceOrientation());
    // Only a phone in landscape gets the low bar. There a view 320 high places the bar at 320 - 32
    // = 288.
    const double height = pf::ui::deviceIsTablet() || !landscape ? 44 : 32;
    return {0, bounds.height() - height, bounds.width(), height};
}

// ---- tiling and tracking ----

void ImageGroupReader::tilePages() {
    const std::size_t count = numberOfPhotos();
    const Rect visible = pagingScrollView_->bounds();
    const double width = visible.width();
    if (count == 0 || width <= 0) {
        for (const auto& page : visiblePages_) page->removeFromSuperview();
        visiblePages_.clear();
        return;
    }
    // Dragging past either end gives a position below zero or beyond the last page. It is clamped
    // while still a double, because converting a negative value to size_t would not give a usable
    // index.
    auto clamp = [&](double at) {
        return static_cast<std::size_t>(std::clamp(std::floor(at), 0.0, static_cast<double>(count - 1)));
    };
    // The padding is left out, so a page counts only once it reaches the screen itself. With a
    // width of 340, offset 340 gives 360 / 340 and 659 / 340, so page 1 alone; offset 100 gives
    // 120 / 340 and 419 / 340, so pages 0 and 1.
    const std::size_t firstIndex = clamp((visible.x() + 2 * kPadding) / width);
    const std::size_t lastIndex = clamp((visible.x() + visible.width() - 2 * kPadding - 1) / width);
    for (auto it = visiblePages_.begin(); it != visiblePages_.end();) {
        const std::size_t index = (*it)->index;
        if (index >= firstIndex && index <= lastIndex) {
            ++it;
            continue;
        }
        (*it)->prepareForReuse();
        (*it)->removeFromSuperview();
        // Inserting before erasing keeps the page owned throughout. The loop that follows trims
        // the recycled set to kRecycledPages; the set is ordered by pointer, so which pages go has
        // nothing to do with their age.
        recycledPages_.insert(*it);
        it = visiblePages_.erase(it);
    }
    while (recycledPages_.size() > kRecycledPages) recycledPages_.erase(recycledPages_.begin());
    for (std::size_t index = firstIndex; index <= lastIndex; ++index) {
        if (pageAtIndex(index)) continue;
        auto page = dequeueRecycledPage();
        if (!page) page = pf::ui::ZoomingScrollView::initWithPhotoBrowser(
                           std::static_pointer_cast<pf::ui::PhotoBrowserControls>(
                               std::static_pointer_cast<ImageGroupReader>(shared_from_this())));
        // The page needs its index before it joins visiblePages_, because pageAtIndex finds pages
        // by that field and the check above relies on it to avoid tiling a page twice.
        configurePage(*page, index);
        visiblePages_.insert(page);
        pagingScrollView_->addSubview(page);
    }
}

std::shared_ptr<pf::ui::ZoomingScrollView> ImageGroupReader::dequeueRecycledPage() {
    if (recycledPages_.empty()) return nullptr;
    auto page = *recycledPages_.begin();
    recycledPages_.erase(recycledPages_.begin());
    return page;
}

void ImageGroupReader::configurePage(pf::ui::ZoomingScrollView& page, std::size_t index) {
    page.setFrame(frameForPageAtIndex(index));
    page.index = index;
    page.zoomPhotosToFill = zoomPhotosToFill;
    page.setPhoto(photoAtIndex(index));
}

std::shared_ptr<pf::ui::ZoomingScrollView> ImageGroupReader::pageAtIndex(std::size_t index) const {
    for (const auto& page : visiblePages_)
        if (page->index == index) return page;
    return nullptr;
}

std::shared_ptr<pf::ui::ZoomingScrollView> ImageGroupReader::pageDisplayingPhoto(const pf::ui::Photo* photo) const {
    for (const auto& page : visiblePages_)
        if (page->photo().get() == photo) return page;
    return nullptr;
}

void ImageGroupReader::scrollViewDidScroll(pf::ui::ScrollView*) {
    // During layout, rotation or while the view is inactive, the offset and width may not match
    // the page being read, so the current page must not be taken from them.
    if (!viewIsActive_ || performingLayout_ || rotating_) return;
    tilePages();
    const std::size_t count = numberOfPhotos();
    const Rect visible = pagingScrollView_->bounds();
    if (count == 0 || visible.width() <= 0) return;
    // The page under the middle of the pager is the current one. With a width of 340, offset 169
    // gives 339 / 340 and stays on page 0, while offset 170 gives exactly 1 and moves on.
    const double middle = std::floor((visible.x() + visible.width() / 2) / visible.width());
    const auto index = static_cast<std::size_t>(std::clamp(middle, 0.0, static_cast<double>(count - 1)));
    const std::size_t previous = currentPageIndex_;
    currentPageIndex_ = index;
    if (index != previous) didStartViewingPageAtIndex(index);
}

void ImageGroupReader::didStartViewingPageAtIndex(std::size_t index) {
    const std::size_t count = numberOfPhotos();
    if (count == 0) return setControlsHidden(false, true, true);
    for (std::size_t i = 0; i < photos_.size(); ++i) {
        // Adding one to i, rather than subtracting one from index, avoids wrapping below zero on
        // the first page. For index 3 photos 2, 3 and 4 are kept; the others are unloaded and
        // their slots emptied, so photoAtIndex fetches them anew.
        const bool near = i + 1 >= index && i <= index + 1;
        if (!near && photos_[i]) {
            photos_[i]->unloadUnderlyingImage();
            photos_[i].reset();
        }
    }
    auto current = photoAtIndex(index);
    // The current picture comes first: its neighbours are loaded at once only if it is already
    // there. Otherwise handlePhotoLoaded starts them when its loading ends.
    if (current && current->underlyingImage()) loadAdjacentPhotosIfNecessary(index);
    else if (current) current->loadUnderlyingImageAndNotify();
    // The data source hears of a page once per change, even when a new layout calls this again for
    // the same page. previousPageIndex_ starts as kNoPage, so the first page is reported too.
    if (index != previousPageIndex_) {
        if (auto source = delegate.lock()) source->photoBrowser_didDisplayPhotoAtIndex(*this, index);
        previousPageIndex_ = index;
    }
    updateNavigation();
}

void ImageGroupReader::loadAdjacentPhotosIfNecessary(std::size_t index) {
    // For index 0 the value index - 1 wraps to the largest number, and the condition below skips
    // it. A neighbour past the last photo needs no test, since photoAtIndex returns null for it.
    for (std::size_t neighbour : {index - 1, index + 1})
        if (index > 0 || neighbour == index + 1)
            if (auto photo = photoAtIndex(neighbour); photo && !photo->underlyingImage()) photo->loadUnderlyingImageAndNotify();
}

void ImageGroupReader::handlePhotoLoaded(const void* loaded) {
    // The pointer is only compared with the photos of the visible pages, and everything after this
    // works through the page that was found. A preloaded neighbour not yet on screen therefore
    // ends here, with its image kept in the photo.
    auto page = pageDisplayingPhoto(static_cast<const pf::ui::Photo*>(loaded));
    if (!page) return;
    if (page->photo()->underlyingImage()) page->displayImage();
    else page->displayImageFailure();
    // Neighbours are loaded after a failure as well, so one broken picture does not hold up the
    // next.
    loadAdjacentPhotosIfNecessary(page->index);
    updateNavigation();
}

void ImageGroupReader::scrollViewWillBeginDragging(pf::ui::ScrollView* scrollView) {
    // A drag that begins while the pager is pulled beyond the left edge of the first page has a
    // negative offset and leaves the controls as they are.
    if (scrollView && scrollView->contentOffset().x >= 0) setControlsHidden(true, true, false);
}

void ImageGroupReader::scrollViewDidEndDecelerating(pf::ui::ScrollView*) {
    // The page label and slider are brought up to date when the pager comes to rest, not at every
    // page passed on the way.
    updateCurrentPage(static_cast<std::int64_t>(currentPageIndex_) + 1);
    ZTLOG("currentPageIndex:%ld", static_cast<long>(currentPageIndex_));
    if (isImgGroup) updateStudyProgress();
    updateNavigation();
}

void ImageGroupReader::updateNavigation() {
    const std::size_t count = numberOfPhotos();
    std::string title;
    if (count > 0 && !isImgGroup) {
        auto source = delegate.lock();
        auto offered = source ? source->photoBrowser_titleForPhotoAtIndex(*this, currentPageIndex_) : std::nullopt;
        // Only a missing title falls back to the counted form such as "2 of 5"; an empty string
        // from the data source is shown as it is. Image groups keep the title empty, because the
        // header view carries the course title.
        title = offered ? *offered
                        : pf::format("%lu %@ %lu", static_cast<unsigned long>(currentPageIndex_ + 1), pf::localized("of"),
                                     static_cast<unsigned long>(count));
    }
    setTitle(title);
    if (actionButton_) {
        auto photo = count > 0 ? photoAtIndex(currentPageIndex_) : nullptr;
        // The rotate button works only while the current photo has its image, so this method must
        // run again whenever a load ends or the page changes.
        actionButton_->setEnabled(photo && photo->underlyingImage());
    }
    if (auto* navigation = navigationController()) navigation->interactivePopGestureEnabled = false;
}

// ---- page label and slider ----

void ImageGroupReader::updateCurrentPage(std::int64_t page) {
    // Pages count from one here, so zero and negative numbers are ignored, as is any call made
    // before the footer exists.
    if (page < 1 || !footerView) return;
    const auto count = static_cast<std::int64_t>(numberOfPhotos());
    auto& label = *footerView->labelPage;
    label.setText(pf::format("%d页 / %d页", static_cast<int>(page), static_cast<int>(count)));
    label.sizeToFit();
    const Rect frame = label.frame();
    label.setFrame({frame.x(), frame.y(), frame.width(), footerView->bounds().height()});
    // The slider holds the share of pages reached: page 1 of 4 gives 0.25 and the last page gives
    // 1. The test for zero avoids dividing by an empty count.
    footerView->progressSlider->setValue(count == 0 ? 0 : static_cast<double>(page) / static_cast<double>(count));
    placeStudyTimeLabel();
}

void ImageGroupReader::placeStudyTimeLabel() {
    // The caller must make sure that footerView exists.
    auto& label = *footerView->labelStudyTime;
    label.sizeToFit();
    const Rect frame = label.frame();
    const double sliderWidth = footerView->progressSlider->frame().width();
    // The label's right edge stays 7 points past the slider's width, so longer text grows to the
    // left. A slider 300 wide and a label 80 wide give a left edge of 227.
    label.setFrame({sliderWidth - frame.width() + 7, frame.y(), frame.width(), footerView->bounds().height()});
}

void ImageGroupReader::footerView_sliderDidChange(DocumentFooterView&, VMSlider& slider) {
    if (!slider.isUpdatethumbRect()) return;
    const auto count = static_cast<double>(numberOfPhotos());
    // This turns the value back into a page, rounding down and never below 1. With 8 pages, 0.55
    // gives 4.4 and so page 4, and 0.05 gives 0.4 and so page 1. updateCurrentPage then moves the
    // slider to the exact value for that page, here 0.5 or 0.125.
    const auto page = std::max<std::int64_t>(1, static_cast<std::int64_t>(count * slider.value()));
    setCurrentPhotoIndex(static_cast<std::size_t>(page - 1));
    updateCurrentPage(page);
}

// ---- buttons ----

void ImageGroupReader::actionButtonPressed() {
    auto page = pageAtIndex(currentPageIndex_);
    if (!page) return;
    // Frame and centre are taken before the turn, because the frame of a transformed view is its
    // bounding box and changes with the rotation.
    const Rect frame = page->frame();
    const pf::ui::Point centre = page->center();
    std::weak_ptr<pf::ui::View> weak = page;
    // Each press adds a quarter turn to the transform the page already has, so two presses turn
    // the picture upside down.
    pf::ui::animate(
        kRotateSeconds,
        [page] { page->setTransform(page->transform().concat(pf::ui::AffineTransform::rotation(-std::numbers::pi / 2))); },
        [weak, frame, centre](bool) {
            auto turned = weak.lock();
            if (!turned) return;
            // This gives the page its earlier size back, but at the position of the first page.
            // Setting the centre afterwards returns it to its own place, so the order matters.
            turned->setFrame({kPadding, 0, frame.width(), frame.height()});
            turned->setCenter(centre);
        });
}

void ImageGroupReader::noteTap() {
    btnClick = true;
    // The editor receives the course and catalog numbers as they are at the moment of the tap, so
    // the caller must have set them before showing the reader.
    myNoteCreateCtrlView = document_reader::presentEditor(*this, document_reader::noteEditor(), interfaceOrientation(),
                                                          courseId, catalogId);
}

void ImageGroupReader::questionTap() {
    btnClick = true;
    myQACreateCtrlView = document_reader::presentEditor(*this, document_reader::questionEditor(), interfaceOrientation(),
                                                        courseId, catalogId);
}

// ---- memory ----

void ImageGroupReader::didReceiveMemoryWarning() {
    pf::ui::ViewController::didReceiveMemoryWarning();
    // Only the picture being read is kept. The others are loaded again as the reader nears them,
    // because loading is started for any photo without an image.
    releaseAllUnderlyingPhotos(true);
    recycledPages_.clear();
}
