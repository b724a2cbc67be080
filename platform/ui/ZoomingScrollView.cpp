/*
 * Shows one photo at a time and keeps its zoom range, position and taps in step with the page.
 * setPhoto() empties the page when the photo changes and calls displayImage() if the image is
 * loaded; that sizes the image view and has setMaxMinZoomScalesForCurrentBounds() choose the
 * scales, after which layoutSubviews() centres the result. Taps meet in pendingToggle_, the id of
 * the delayed toggle, where 0 means none is waiting. Requests to the pager go through
 * askBrowser().
 */
#include "platform/ui/ZoomingScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Color.h"

namespace pf::ui {
namespace {

// Pictures whose shape is within this ratio of the page's start filled rather than fitted.
constexpr double kFillCloseness = 1.25;

}  // namespace

// The page is its own scroll delegate. That takes a shared pointer to it, which does not exist yet
// inside the constructor, so pages are best made here.
std::shared_ptr<ZoomingScrollView> ZoomingScrollView::initWithPhotoBrowser(std::weak_ptr<PhotoBrowserControls> browser) {
    auto page = std::make_shared<ZoomingScrollView>(std::move(browser));
    page->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(page));
    return page;
}

ZoomingScrollView::ZoomingScrollView(std::weak_ptr<PhotoBrowserControls> browser) : browser_(std::move(browser)) {
    setBackgroundColor(Color::black());
    showsHorizontalScrollIndicator = false;
    showsVerticalScrollIndicator = false;
    autoresizingMask = FlexibleWidth | FlexibleHeight;
    imageView_ = std::make_shared<ImageView>();
    imageView_->contentMode = ContentMode::Center;
    imageView_->userInteractionEnabled = false;
    addSubview(imageView_);
}

ZoomingScrollView::~ZoomingScrollView() { cancelSingleTap(); }

void ZoomingScrollView::setPhoto(std::shared_ptr<Photo> photo) {
    // Setting the same photo again skips the clearing, so a photo whose image has loaded since is
    // simply displayed.
    if (photo_ != photo) prepareForReuse();
    photo_ = std::move(photo);
    if (photo_ && photo_->underlyingImage()) displayImage();
}

void ZoomingScrollView::prepareForReuse() {
    cancelSingleTap();
    if (failureView_) failureView_->removeFromSuperview();
    failureView_.reset();
    photo_.reset();
    imageView_->setImage(nullptr);
    imageView_->setHidden(true);
}

void ZoomingScrollView::displayImage() {
    const auto image = photo_ ? photo_->underlyingImage() : nullptr;
    if (!image) return;
    if (failureView_) failureView_->removeFromSuperview();
    failureView_.reset();
    // The scales, content size and transform left by the previous picture are reset before the
    // frame is set, because a frame set under an old zoom transform would not give the image its
    // natural size.
    minimumZoomScale = 1;
    maximumZoomScale = 1;
    setZoomScale(1);
    setContentSize({});
    imageView_->setTransform(AffineTransform::identity());
    imageView_->setImage(image);
    imageView_->setHidden(false);
    imageView_->setFrame({0, 0, image->size().width, image->size().height});
    setContentSize(image->size());
    // Reads the image and the page size from the views, so it has to follow setImage().
    setMaxMinZoomScalesForCurrentBounds();
    setNeedsLayout();
}

void ZoomingScrollView::displayImageFailure() {
    imageView_->setImage(nullptr);
    imageView_->setHidden(true);
    // A repeated failure keeps the mark already there. displayImage() and prepareForReuse() take
    // it away.
    if (failureView_) return;
    failureView_ = std::make_shared<ImageView>(Image::named(kFailureImage));
    failureView_->userInteractionEnabled = false;
    addSubview(failureView_);
    setNeedsLayout();
}

void ZoomingScrollView::setMaxMinZoomScalesForCurrentBounds() {
    maximumZoomScale = 1;
    minimumZoomScale = 1;
    const auto image = imageView_->image();
    const Size page = bounds().size;
    // Guards the divisions below: with no image, or a side of zero, the scale stays at 1.
    if (!image || image->size().width <= 0 || image->size().height <= 0 || page.width <= 0 || page.height <= 0) {
        setZoomScale(1);
        return;
    }
    const double xScale = page.width / image->size().width;
    const double yScale = page.height / image->size().height;
    const double fit = std::min(xScale, yScale);
    const double fill = std::max(xScale, yScale);
    minimumZoomScale = fit;
    // A 50 x 75 picture on a 320 x 480 page fits at 6.4, above kMaximumZoom, so both limits become
    // 6.4 and the range never turns upside down.
    maximumZoomScale = std::max(fit, kMaximumZoom);
    // On a 320 x 480 page a 640 x 800 picture has scales 0.5 and 0.6; their ratio 1.2 is within
    // 1.25, so it starts at 0.6 and overflows sideways. A 640 x 480 picture has 0.5 and 1, ratio
    // 2, and starts fitted at 0.5.
    const bool fills = zoomPhotosToFill && fill / fit <= kFillCloseness;
    setZoomScale(fills ? std::min(fill, maximumZoomScale) : fit);
    setContentOffset({0, 0});
    setNeedsLayout();
}

// A picture smaller than the page sits in its middle.
void ZoomingScrollView::layoutSubviews() {
    ScrollView::layoutSubviews();
    const Size page = bounds().size;
    if (failureView_) {
        const Size mark = failureView_->frame().size;
        failureView_->setFrame({std::floor((page.width - mark.width) / 2), std::floor((page.height - mark.height) / 2),
                                mark.width, mark.height});
    }
    if (!imageView_->image()) return;
    const Size content = contentSize();
    // Along each axis the larger of content and page counts: content of 320 x 200 on a 320 x 480
    // page is centred at (160, 240), while larger content keeps its own middle and so starts at 0.
    const Point centre{std::max(content.width, page.width) / 2, std::max(content.height, page.height) / 2};
    if (!(centre == imageView_->center())) imageView_->setCenter(centre);
}

void ZoomingScrollView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.empty()) return ScrollView::touchesEnded(touches, event);
    const Touch& touch = *touches.front();
    // The first tap of a double tap also arrives here with a count of 1 and schedules a toggle,
    // which doubleTap() then cancels. Higher counts do nothing.
    if (touch.tapCount() == 1) singleTap();
    else if (touch.tapCount() == 2) doubleTap(touch.locationInView(imageView_.get()));
}

void ZoomingScrollView::singleTap() {
    cancelSingleTap();
    std::weak_ptr<View> weak = shared_from_this();
    pendingToggle_ = RunLoop::main().schedule(kSingleTapDelay, [weak] {
        auto self = std::static_pointer_cast<ZoomingScrollView>(weak.lock());
        if (!self) return;
        // Cleared before the pager is asked, so toggleIsPending() is already false during
        // toggleControls().
        self->pendingToggle_ = 0;
        self->askBrowser([](PhotoBrowserControls& browser) { browser.toggleControls(); });
    });
}

void ZoomingScrollView::doubleTap(Point point) {
    cancelSingleTap();
    // A picture that started filled is above the minimum, so its first double tap goes back to the
    // fitted scale.
    if (zoomScale() > minimumZoomScale) {
        setZoomScale(minimumZoomScale, true);
    } else {
        // With limits 0.5 and 3 the target is 1.75, and a 320 x 480 page then shows about 183 x
        // 274 of the picture around the tap.
        const double scale = (minimumZoomScale + maximumZoomScale) / 2;
        const double width = bounds().width() / scale;
        const double height = bounds().height() / scale;
        // The point is in the unzoomed picture's coordinates, as zoomToRect wants it.
        zoomToRect({point.x - width / 2, point.y - height / 2, width, height}, true);
    }
    askBrowser([](PhotoBrowserControls& browser) { browser.hideControlsAfterDelay(); });
}

void ZoomingScrollView::cancelSingleTap() {
    if (pendingToggle_) RunLoop::main().cancel(pendingToggle_);
    pendingToggle_ = 0;
}

// The pager is held weakly; once it is gone, the request is dropped.
template <class Step>
void ZoomingScrollView::askBrowser(Step step) {
    if (auto browser = browser_.lock()) step(*browser);
}

void ZoomingScrollView::scrollViewWillBeginDragging(ScrollView*) {
    askBrowser([](PhotoBrowserControls& browser) { browser.cancelControlHiding(); });
}

void ZoomingScrollView::scrollViewDidEndDragging(ScrollView*, bool) {
    askBrowser([](PhotoBrowserControls& browser) { browser.hideControlsAfterDelay(); });
}

}  // namespace pf::ui
