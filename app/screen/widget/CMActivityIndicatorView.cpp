#include "app/screen/widget/CMActivityIndicatorView.h"

#include "platform/ui/Animation.h"

using pf::ui::LayerAnimation;

namespace {

// The turn's angles are the constants 3.14 and 6.28 as the spinner has always used them, not
// exact multiples of pi.
constexpr double kHalfTurn = 3.14;
constexpr double kDegreesToRadians = 3.14 / 180;

// A key-frame rotation about the z axis; each value is the angle in radians.
LayerAnimation rotation(double from, double middle, double to, double seconds) {
    auto animation = LayerAnimation::keyframe("transform");
    animation.values = {pf::Value(from), pf::Value(middle), pf::Value(to)};
    animation.keyTimes = {0, 0.5, 1};
    animation.calculationMode = "linear";
    animation.timing = pf::ui::AnimationCurve::Linear;
    animation.duration = seconds;
    return animation;
}

}  // namespace

CMActivityIndicatorView::CMActivityIndicatorView(pf::ui::Rect frame) : View(frame) { setHidden(true); }

std::shared_ptr<CMActivityIndicatorView> CMActivityIndicatorView::initWithActivityIndicatorStyle(
    std::shared_ptr<pf::ui::Image> image) {
    auto spinner = pf::ui::make<CMActivityIndicatorView>();
    spinner->setBackgroundColor(pf::ui::Color::clear());
    spinner->setImage(std::move(image));
    return spinner;
}

void CMActivityIndicatorView::setImage(std::shared_ptr<pf::ui::Image> image) {
    activityImg_ = std::move(image);
    const pf::ui::Size size = activityImg_ ? activityImg_->size() : pf::ui::Size{};
    const pf::ui::Point origin = frame().origin;
    setFrame(pf::ui::Rect(origin, size));
    if (!activityView_) {
        activityView_ = pf::ui::make<pf::ui::ImageView>();
        addSubview(activityView_);
    }
    activityView_->setFrame(pf::ui::Rect(0, 0, size.width, size.height));
    activityView_->setImage(activityImg_);
}

bool CMActivityIndicatorView::beginAnimating() {
    if (animating_) return false;
    animating_ = true;
    setHidden(false);
    return true;
}

void CMActivityIndicatorView::startAnimating() {
    if (!beginAnimating() || !activityView_) return;
    auto turn = rotation(0, kHalfTurn, 2 * kHalfTurn, 1.0);
    turn.repeatCount = LayerAnimation::forever;
    pf::ui::addAnimation(*activityView_, std::move(turn), kRotationKey);
}

void CMActivityIndicatorView::animating_angleStart(int angleStart, int angleEnd, int milliSecond) {
    if (!beginAnimating() || !activityView_) return;
    const double from = angleStart * kDegreesToRadians;
    const double to = angleEnd * kDegreesToRadians;
    pf::ui::addAnimation(*activityView_, rotation(from, (from + to) / 2, to, milliSecond / 1000.0), kRotationKey);
}

void CMActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    setHidden(hidesWhenStopped_);
    if (activityView_) pf::ui::removeAllAnimations(*activityView_);
}
