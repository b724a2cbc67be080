#include "app/screen/refresh/QLTableViewActivityIndicatorView.h"

#include <numbers>

#include "platform/ui/Animation.h"

namespace {

using pf::ui::LayerAnimation;

// A key-frame turn about the z axis through three angles (radians) at key times 0, 0.5 and 1.
LayerAnimation turn(double from, double middle, double to, double seconds) {
    auto animation = LayerAnimation::keyframe("transform");
    animation.values = {pf::Value(from), pf::Value(middle), pf::Value(to)};
    animation.keyTimes = {0, 0.5, 1};
    animation.calculationMode = "linear";
    animation.timing = pf::ui::AnimationCurve::Linear;
    animation.duration = seconds;
    return animation;
}

}  // namespace

std::shared_ptr<QLTableViewActivityIndicatorView> QLTableViewActivityIndicatorView::initWithActivityIndicatorStyle(
    std::shared_ptr<pf::ui::Image> image) {
    auto view = pf::ui::make<QLTableViewActivityIndicatorView>();
    view->activityImg_ = std::move(image);
    view->initUI();
    return view;
}

QLTableViewActivityIndicatorView::QLTableViewActivityIndicatorView(pf::ui::Rect frame) : View(frame) {}

void QLTableViewActivityIndicatorView::initUI() {
    setBackgroundColor(pf::ui::Color::clear());
    if (!activityImg_) return;
    pf::ui::Size size = activityImg_->size();
    setFrame(pf::ui::Rect(frame().origin, size));
    activityView_ = pf::ui::make<pf::ui::ImageView>(pf::ui::Rect(0, 0, size.width, size.height));
    activityView_->setImage(activityImg_);
    addSubview(activityView_);
}

void QLTableViewActivityIndicatorView::setImage(std::shared_ptr<pf::ui::Image> image) {
    pf::ui::Size size = image ? image->size() : pf::ui::Size{};
    setFrame(pf::ui::Rect(frame().origin, size));
    activityImg_ = std::move(image);
    if (!activityView_) {
        activityView_ = pf::ui::make<pf::ui::ImageView>();
        addSubview(activityView_);
    }
    activityView_->setFrame(pf::ui::Rect(0, 0, size.width, size.height));
    activityView_->setImage(activityImg_);
}

void QLTableViewActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    if (!activityView_) return;
    auto forever = turn(0, 3.14, 6.28, 1.0);
    forever.repeatCount = LayerAnimation::forever;
    pf::ui::addAnimation(*activityView_, std::move(forever), kRotationKey);
}

void QLTableViewActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    setHidden(hidesWhenStopped);
    if (activityView_) pf::ui::removeAllAnimations(*activityView_);
}

void QLTableViewActivityIndicatorView::animating_angleStart(double angleStart, double angleEnd,
                                                                               int milliSecond) {
    if (animating_ || !activityView_) return;
    double from = angleStart * std::numbers::pi / 180, to = angleEnd * std::numbers::pi / 180;
    pf::ui::addAnimation(*activityView_, turn(from, (from + to) / 2, to, milliSecond / 1000.0), kRotationKey);
}
