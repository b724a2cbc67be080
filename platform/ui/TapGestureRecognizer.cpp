/*
 * Counts finished taps: a touch going down stops the wait begun by the last lift, and a finished
 * tap either ends the gesture or starts a timer that fails it.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace pf::ui {

// The timer's task holds a bare this, so it must not outlast the recognizer.
TapGestureRecognizer::~TapGestureRecognizer() { cancelTimer(); }

void TapGestureRecognizer::cancelTimer() {
    if (failTimer_) RunLoop::main().cancel(*failTimer_);
    failTimer_.reset();
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    cancelTimer();
    if (fingers_ == 0) start_ = touches.front()->rootLocation();
    // Fingers may land in separate events, so the peak is kept until the tap is over.
    fingers_ = std::max(fingers_, this->touches().size());
    if (fingers_ > static_cast<std::size_t>(numberOfTouchesRequired)) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    Point p = touches.front()->rootLocation();
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kAllowableMovement) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) {
    // The tap is judged only when its last finger lifts.
    if (touches.size() < this->touches().size()) return;  // fingers still down
    if (fingers_ < static_cast<std::size_t>(numberOfTouchesRequired)) return setState(GestureState::Failed);
    fingers_ = 0;
    if (++taps_ >= numberOfTapsRequired) return setState(GestureState::Ended);
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    failTimer_ = RunLoop::main().schedule(kTapInterval, [this, weak] {
        if (!weak.lock()) return;
        failTimer_.reset();
        setState(GestureState::Failed);
    }, RunLoopMode::Common);
}

void TapGestureRecognizer::reset() {
    cancelTimer();
    taps_ = 0;
    fingers_ = 0;
}

}  // namespace pf::ui
