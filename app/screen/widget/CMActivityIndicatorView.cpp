/*
 * Shows and spins an image while a flag says it is animating. Both ways of starting pass through
 * one gate that sets the flag and unhides the view; the stop clears the flag before it ends the
 * spin.
 */
#include "app/screen/widget/CMActivityIndicatorView.h"

namespace {

// The turn's angles are the constants 3.14 and 6.28 as the spinner has always used them, not
// exact multiples of pi.
constexpr double kHalfTurn = 3.14;
constexpr double kDegreesToRadians = 3.14 / 180;

}  // namespace

CMActivityIndicatorView::CMActivityIndicatorView(pf::ui::Rect frame) : SpinningImageView(frame) { setHidden(true); }

std::shared_ptr<CMActivityIndicatorView> CMActivityIndicatorView::initWithActivityIndicatorStyle(
    std::shared_ptr<pf::ui::Image> image) {
    auto spinner = pf::ui::make<CMActivityIndicatorView>();
    spinner->setBackgroundColor(pf::ui::Color::clear());
    spinner->setImage(std::move(image));
    return spinner;
}

// False means the spinner already counts as animating, so the callers start no second spin.
bool CMActivityIndicatorView::beginAnimating() {
    if (animating_) return false;
    animating_ = true;
    setHidden(false);
    return true;
}

void CMActivityIndicatorView::startAnimating() {
    if (beginAnimating()) spin(0, 2 * kHalfTurn, 1.0, true);
}

void CMActivityIndicatorView::animating_angleStart(int angleStart, int angleEnd, int milliSecond) {
    // 90 degrees become 1.57 radians, and 500 ms become 0.5 s.
    if (beginAnimating()) spin(angleStart * kDegreesToRadians, angleEnd * kDegreesToRadians, milliSecond / 1000.0, false);
}

void CMActivityIndicatorView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    setHidden(hidesWhenStopped_);
    stopSpinning();
}
