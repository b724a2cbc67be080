/*
 * Follows the first touch of each event in root coordinates and drives the recognizer's state from
 * it. A touch down sets the start, each move shifts the last sample into previous before storing
 * the new one, and translation and velocity are read from those samples.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

namespace pf::ui {

// Views convert by translation only, so a distance reads the same in every view.
Point PanGestureRecognizer::translationInView(const View*) const { return {last_.x - start_.x, last_.y - start_.y}; }

void PanGestureRecognizer::setTranslation(Point translation, const View*) {
    // Moves the start instead of storing an offset: with last_.x at 50, a translation of 20 puts
    // start_.x at 30.
    start_ = {last_.x - translation.x, last_.y - translation.y};
}

Point PanGestureRecognizer::velocityInView(const View*) const {
    double dt = lastTime_ - previousTime_;
    // Right after a touch down both times are equal, so the velocity is zero and nothing is
    // divided by zero.
    if (dt <= 0) return {};
    return {(last_.x - previous_.x) / dt, (last_.y - previous_.y) / dt};
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    if (touches.size() == this->touches().size()) {
        start_ = last_ = previous_ = touches.front()->rootLocation();
        lastTime_ = previousTime_ = event.timestamp;
    }
    if (this->touches().size() > static_cast<std::size_t>(maximumNumberOfTouches) && !isActive())
        setState(GestureState::Failed);
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    previous_ = last_;
    previousTime_ = lastTime_;
    last_ = touches.front()->rootLocation();
    lastTime_ = event.timestamp;
    if (isActive()) return setState(GestureState::Changed);
    bool enough = this->touches().size() >= static_cast<std::size_t>(minimumNumberOfTouches);
    if (enough && std::hypot(last_.x - start_.x, last_.y - start_.y) >= kHysteresis) setState(GestureState::Began);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    // While other fingers stay down the state is left alone.
    if (touches.size() < this->touches().size()) return;
    setState(isActive() ? GestureState::Ended : GestureState::Failed);
}

void PanGestureRecognizer::reset() {
    start_ = last_ = previous_ = {};
    lastTime_ = previousTime_ = 0;
}

}  // namespace pf::ui
