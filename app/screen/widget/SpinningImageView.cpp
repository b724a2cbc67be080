/*
 * Shows an image in a child view that setImage creates on first use, and turns that child rather
 * than the view itself. Until then, spin and stopSpinning do nothing.
 */
#include "app/screen/widget/SpinningImageView.h"

#include "platform/ui/Animation.h"

void SpinningImageView::setImage(std::shared_ptr<pf::ui::Image> image) {
    activityImg_ = std::move(image);
    const pf::ui::Size size = activityImg_ ? activityImg_->size() : pf::ui::Size{};
    // The origin stays and the size follows the image; a null image shrinks the view to zero.
    setFrame(pf::ui::Rect(frame().origin, size));
    if (!activityView_) {
        activityView_ = pf::ui::make<pf::ui::ImageView>();
        addSubview(activityView_);
    }
    activityView_->setFrame(pf::ui::Rect(0, 0, size.width, size.height));
    activityView_->setImage(activityImg_);
}

void SpinningImageView::spin(double from, double to, double seconds, bool forever) {
    if (!activityView_) return;
    auto animation = pf::ui::LayerAnimation::keyframe("transform");
    // A turn from 0 to 6.28 ends where it began; the middle value, 3.14 at half time, gives it an
    // angle to pass through.
    animation.values = {pf::Value(from), pf::Value((from + to) / 2), pf::Value(to)};
    animation.keyTimes = {0, 0.5, 1};
    animation.calculationMode = "linear";
    animation.timing = pf::ui::AnimationCurve::Linear;
    animation.duration = seconds;
    if (forever) animation.repeatCount = pf::ui::LayerAnimation::forever;
    pf::ui::addAnimation(*activityView_, std::move(animation), kRotationKey);
}

void SpinningImageView::stopSpinning() {
    // This clears every animation on the image view, not just the rotation.
    if (activityView_) pf::ui::removeAllAnimations(*activityView_);
}
