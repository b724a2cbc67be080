/*
 * Runs a carousel whose strip holds one page per element, with element 0 repeating the last
 * picture so that both ends can wrap. setupViews builds the pages, starts at element 1 and
 * schedules the first step. Each step moves the strip through moveToTargetPosition; scroll events
 * come back to scrollViewDidScroll, which updates the dots, wraps a drag at either end and
 * restarts the delay. scheduleStep cancels before it schedules, so these paths can overlap and
 * still leave one pending step.
 */
#include "app/screen/widget/QLWheelImageView.h"

#include <algorithm>
#include <cmath>

#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/util/QLImgServer.h"
#include "app/screen/util/StyledImage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

using pf::ui::Rect;

// The pictures of every carousel share one cache, as the framework's caching image view does.
const std::shared_ptr<QLImageCache>& pictureCache() {
    static std::shared_ptr<QLImageCache> cache = std::make_shared<QLMemoryImageCache>();
    return cache;
}

std::shared_ptr<pf::ui::View> currentBadge() {
    auto image = pf::ui::Image::named("hometown_wheel_current");
    pf::ui::Size size = image ? image->size() : pf::ui::Size{};
    auto badge = pf::ui::make<pf::ui::ImageView>(Rect(10, 10, size.width, size.height));
    badge->setImage(image);
    badge->setBackgroundColor(pf::ui::Color::clear());
    auto label = pf::ui::make<pf::ui::Label>(Rect(3, 5, 30, 15));
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setText("当季");
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->textColor = pf::ui::Color::hex(0xFFFFFF);
    label->setFont(pf::ui::Font::systemFont(13));
    badge->addSubview(label);
    return badge;
}

}  // namespace

// isCurrent keeps its default of false here; a caller sets it before the pages are built, because
// addPage reads it once.
QLWheelImageItem::QLWheelImageItem(std::optional<std::string> t, std::optional<std::string> image,
                                   std::optional<std::string> hours, std::optional<std::string> learners,
                                   std::int64_t itemTag)
    : title(std::move(t)), imageName(std::move(image)), studyHour(std::move(hours)), studyNum(std::move(learners)),
      tag(itemTag) {}

QLWheelImageView::QLWheelImageView(const Rect& frame) : View(frame) {}

std::shared_ptr<QLWheelImageView> QLWheelImageView::initWithFrame_delegate_focusImageItems(
    const Rect& frame, std::weak_ptr<QLWheelImageViewDelegate> delegate, Items items) {
    auto view = pf::ui::make<QLWheelImageView>(frame);
    // setupViews reads the list and the flag, so both are set before it. It also needs the view to
    // be owned by a shared pointer, which a constructor could not offer.
    view->focusItemArray = std::move(items);
    view->isAutoWheel = true;
    view->setupViews();
    view->delegate = std::move(delegate);
    return view;
}

// Element 0 is the sentinel: the pictures are elements 1 to kMostPictures.
void QLWheelImageView::keepMostPictures() {
    // With 15 pictures the list has 16 elements; it is cut to 11, and element 0 is then pointed at
    // element 10, the new last picture.
    if (focusItemArray.size() <= kMostPictures + 1) return;
    focusItemArray.resize(kMostPictures + 1);
    focusItemArray.front() = focusItemArray.back();
}

void QLWheelImageView::setupViews() {
    keepMostPictures();
    const Rect area = bounds();
    const auto count = static_cast<double>(focusItemArray.size());
    scrollView = pf::ui::make<pf::ui::ScrollView>(area);
    scrollView->bounces = false;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->pagingEnabled = true;
    scrollView->setDelegate(std::static_pointer_cast<QLWheelImageView>(shared()));

    pageControl = pf::ui::make<pf::ui::PageControl>(
        Rect(area.width() - 20 * count, area.height() - 30, 20 * count, 30));
    // One dot fewer than elements, since the sentinel has none. The size becomes an int before the
    // subtraction, so an empty list gives -1 and then 0 rather than a huge unsigned number.
    pageControl->setNumberOfPages(std::max(0, static_cast<int>(focusItemArray.size()) - 1));
    pageControl->setCurrentPage(0);
    pageControl->setEnabled(false);
    addSubview(scrollView);
    addSubview(pageControl);

    const pf::ui::Size page = scrollView->frame().size;
    scrollView->setContentSize({page.width * count, page.height});
    for (std::size_t i = 0; i < focusItemArray.size(); ++i) addPage(i, *focusItemArray[i], page);
    // Element 1 is the first picture; offset 0 would show the sentinel, that is, the last one.
    if (!focusItemArray.empty()) scrollView->setContentOffset({page.width, 0});
    if (isAutoWheel) scheduleStep();
}

void QLWheelImageView::addPage(std::size_t index, const QLWheelImageItem& item, pf::ui::Size page) {
    const double x = static_cast<double>(index) * page.width;
    auto button = pf::ui::make<pf::ui::Button>(Rect(x, 0, page.width, page.height));
    button->tag = static_cast<int>(index);
    button->setBackgroundColor(pf::ui::Color::clear());
    // The carousel owns the button through the scroll view, so the handler keeps a plain this; a
    // shared pointer would make a cycle.
    button->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { clickPageImage(); },
                      pf::ui::ControlEventTouchUpInside);

    // The extra point of width reaches into the next page, whose own picture is added later and
    // lies above it.
    auto picture = pf::ui::make<pf::ui::ImageView>(Rect(x, 0, page.width + 1, page.height));
    auto placeholder = styledBundleImage(defaultImageName.value_or(kDefaultImageName));
    picture->setImage(placeholder);
    picture->contentMode = pf::ui::ContentMode::ScaleToFill;
    if (auto colour = ImageZTImage::colorAtPixel(placeholder, {page.width - 3, page.height / 2}))
        picture->setBackgroundColor(*colour);
    // The picture may be gone by the time the image arrives, so it is held weakly. Without an
    // image the placeholder stays.
    std::weak_ptr<pf::ui::ImageView> weak = picture;
    QLImgServer::ImageFromUrl(item.imageName, pictureCache(), [weak](std::shared_ptr<pf::ui::Image> image) {
        if (auto view = weak.lock(); view && image) view->setImage(std::move(image));
    });
    auto badge = currentBadge();
    badge->setHidden(!item.isCurrent);
    picture->addSubview(badge);
    // The picture lets touches through to the page's button.
    picture->userInteractionEnabled = false;
    scrollView->addSubview(button);
    scrollView->addSubview(picture);
}

void QLWheelImageView::scheduleStep() {
    cancelStep();
    auto self = std::static_pointer_cast<QLWheelImageView>(shared());
    pf::performAfterDelay(this, kStepName, [self] { self->switchFocusImageItems(); }, kStepDelay);
}

void QLWheelImageView::cancelStep() { pf::cancelPreviousPerformRequests(this, std::string(kStepName)); }

void QLWheelImageView::switchFocusImageItems() {
    cancelStep();
    if (scrollView) moveToTargetPosition(scrollView->contentOffset().x + scrollView->frame().width());
    // The move above may already have scheduled a step through scrollViewDidScroll; this call
    // replaces it. It also keeps the chain going when a drag made the move do nothing.
    if (isAutoWheel) scheduleStep();
}

void QLWheelImageView::moveToTargetPosition(double targetX) {
    if (!scrollView || scrollView->isDragging()) return;
    const double w = scrollView->frame().width();
    // Three pictures on 320-point pages give four elements and a content width of 1280. A step
    // from 640 aims at 960, which is not below 1280 - 320, so the strip jumps unanimated to 0,
    // where the sentinel shows the same last picture. The next step slides from there to 320.
    if (targetX < scrollView->contentSize().width - w) {
        scrollView->setContentOffset({targetX, 0}, true);
        pageControl->setCurrentPage(static_cast<int>(scrollView->contentOffset().x / w));
    } else {
        scrollView->setContentOffset({0, 0}, false);
    }
}

void QLWheelImageView::scrollViewDidScroll(pf::ui::ScrollView* view) {
    cancelStep();
    if (!view || !pageControl) return;
    const double x = view->contentOffset().x;
    const double w = view->frame().width();
    const double width = bounds().width();
    const auto elements = static_cast<double>(focusItemArray.size());
    // Left of element 1 the sentinel is in view, so the last dot lights. Elsewhere element 2 at
    // offset 640 gives dot 1; the added 0.5 lets 959.5, set by the wrap below, count as element 3.
    if (x < width) pageControl->setCurrentPage(pageControl->numberOfPages() - 1);
    else pageControl->setCurrentPage(static_cast<int>(std::floor((x + 0.5) / w)) - 1);
    // Both ends show the same picture, so a drag can swap one for the other. Landing half a point
    // inside, at 959.5 or 0.5 for 320-point pages and four elements, keeps the opposite test from
    // matching and sending the strip straight back.
    if (x == 0 && view->isDragging()) view->setContentOffset({width * (elements - 1) - 0.5, 0});
    else if (x == width * (elements - 1) && view->isDragging()) view->setContentOffset({0.5, 0});
    if (isAutoWheel) scheduleStep();
}

void QLWheelImageView::scrollViewDidEndDragging(pf::ui::ScrollView*, bool) {
    cancelStep();
    if (isAutoWheel) scheduleStep();
}

void QLWheelImageView::clickPageImage() {
    if (!scrollView) return;
    const auto index = static_cast<long>(scrollView->contentOffset().x / scrollView->frame().width());
    if (index < 0 || index >= static_cast<long>(focusItemArray.size())) return;
    // The page comes from the scroll offset, not the button's tag; at offset 0 the sentinel yields
    // the last item. The local shared pointer keeps the item alive during the call even if the
    // delegate replaces the list.
    auto item = focusItemArray[static_cast<std::size_t>(index)];
    if (auto d = delegate.lock()) d->foucusImageView_didSelectItem(*this, *item);
}
