/*
 * Sets a run-loop timer against movement and lifting: the timer takes the gesture from Possible to
 * Began, while moving too far or lifting first cancels it and fails the gesture.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace pf::ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { cancelTimer(); }

void LongPressGestureRecognizer::cancelTimer() {
    if (timer_) RunLoop::main().cancel(*timer_);
    timer_.reset();
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    // With too few fingers down it keeps waiting, and the press is timed from the touch that
    // completes the number.
    if (this->touches().size() != static_cast<std::size_t>(numberOfTouchesRequired)) {
        if (this->touches().size() > static_cast<std::size_t>(numberOfTouchesRequired)) setState(GestureState::Failed);
        return;
    }
    start_ = touches.front()->rootLocation();
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = RunLoop::main().schedule(minimumPressDuration, [this, weak] {
        // Checked before any member is used, since the recognizer may be gone when the timer
        // fires.
        if (!weak.lock()) return;
        timer_.reset();
        if (state() == GestureState::Possible) setState(GestureState::Began);
    }, RunLoopMode::Common);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    if (isActive()) return setState(GestureState::Changed);
    Point p = touches.front()->rootLocation();
    // Measured from the starting point: with the default of 10, a shift of 6 across and 8 down is
    // exactly 10 and still passes.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement) {
        cancelTimer();
        setState(GestureState::Failed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&) {
    cancelTimer();
    setState(isActive() ? GestureState::Ended : GestureState::Failed);
}

void LongPressGestureRecognizer::reset() { cancelTimer(); }

}  // namespace pf::ui
