/*
 * Spins an image either endlessly, tracked by a flag, or once between two angles without touching
 * that flag.
 */
#include "app/screen/refresh/QLTableViewActivityIndicatorView.h"

#include <numbers>

std::shared_ptr<QLTableViewActivityIndicatorView> QLTableViewActivityIndicatorView::initWithActivityIndicatorStyle(
    std::shared_ptr<pf::ui::Image> image) {
    auto view = pf::ui::make<QLTableViewActivityIndicatorView>();
    view->setBackgroundColor(pf::ui::Color::clear());
    if (image) view->setImage(std::move(image));
    return view;
}

QLTableViewActivityIndicatorView::QLTableViewActivityIndicatorView(pf::ui::Rect frame) : SpinningImageView(frame) {}

void QLTableViewActivityIndicatorView::startAnimating() {
    if (animating_) return;
    animating_ = true;
    setHidden(false);
    // 6.28 radians is just under a full turn (about 6.2832).
    spin(0, 6.28, 1.0, true);
}

void QLTableViewActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    setHidden(hidesWhenStopped);
    stopSpinning();
}

void QLTableViewActivityIndicatorView::animating_angleStart(double angleStart, double angleEnd, int milliSecond) {
    if (animating_) return;
    // Angles 0 and 180 with 500 become 0 to 3.14 radians over 0.5 seconds. Since animating_ stays
    // false, stopAnimating does not end this turn.
    spin(angleStart * std::numbers::pi / 180, angleEnd * std::numbers::pi / 180, milliSecond / 1000.0, false);
}
