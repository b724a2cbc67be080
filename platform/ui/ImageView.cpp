/*
 * Works out which image a view shows from the run loop's clock, with no timer of its own. Starting
 * an animation only stores a start time; each later question derives the state and the frame from
 * the time elapsed. A finite animation therefore ends by itself, and the view falls back to its
 * highlighted or plain image.
 */
#include "platform/ui/ImageView.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace pf::ui {

ImageView::ImageView(Rect frame) : View(frame) { userInteractionEnabled = false; }

ImageView::ImageView(std::shared_ptr<Image> image) : ImageView(Rect{}) {
    // Must come before sizeToFit, since sizeThatFits measures image_.
    setImage(std::move(image));
    sizeToFit();
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool h) {
    highlighted_ = h;
    setNeedsDisplay();
}

double ImageView::cycleDuration() const {
    // Without a set duration, 15 images make a cycle of 0.5 s.
    return animationDuration > 0 ? animationDuration : static_cast<double>(animationImages.size()) / 30.0;
}

void ImageView::startAnimating() {
    // A running animation keeps its start time, but a finite one that has run out can be started
    // again without stopAnimating.
    if (animationImages.empty() || isAnimating()) return;
    animationStart_ = pf::RunLoop::main().now();
    setNeedsDisplay();
}

void ImageView::stopAnimating() {
    animationStart_.reset();
    setNeedsDisplay();
}

bool ImageView::isAnimating() const {
    if (!animationStart_ || animationImages.empty()) return false;
    if (animationRepeatCount <= 0) return true;
    return pf::RunLoop::main().now() - *animationStart_ < cycleDuration() * animationRepeatCount;
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    if (isAnimating()) {
        double elapsed = pf::RunLoop::main().now() - *animationStart_;
        double perFrame = cycleDuration() / static_cast<double>(animationImages.size());
        // The remainder wraps later cycles: 4 images over 2 s last 0.5 s each, so at 3.2 s the
        // frame is 6 % 4 = 2. isAnimating has already ruled out an empty list and a missing start
        // time.
        auto index = static_cast<std::size_t>(std::floor(elapsed / perFrame)) % animationImages.size();
        return animationImages[index];
    }
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size{}; }

pf::Value ImageView::inspect() const {
    pf::Value out = View::inspect();
    auto shown = displayedImage();
    if (shown && !shown->name().empty()) out.set("image", shown->name());
    out.set("hasImage", shown != nullptr);
    return out;
}

// The images are shared with the original. The start time is not carried over, so the copy stands
// still until startAnimating.
std::shared_ptr<View> ImageView::clone() const {
    auto copy = std::make_shared<ImageView>();
    copyPropertiesTo(*copy);
    copy->image_ = image_;
    copy->highlightedImage_ = highlightedImage_;
    copy->highlighted_ = highlighted_;
    copy->animationImages = animationImages;
    copy->animationDuration = animationDuration;
    copy->animationRepeatCount = animationRepeatCount;
    return copy;
}

}  // namespace pf::ui
