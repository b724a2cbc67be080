#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace pf::ui {

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
    if (this->touches().size() > static_cast<std::size_t>(numberOfTouchesRequired)) return setState(GestureState::Failed);
    start_ = touches.front()->rootLocation();
    startTime_ = event.timestamp;
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event) {
    if (event.timestamp - startTime_ > kMaximumDuration) return setState(GestureState::Failed);
    Point p = touches.front()->rootLocation();
    double dx = p.x - start_.x, dy = p.y - start_.y;
    bool horizontal = std::fabs(dx) >= std::fabs(dy);
    double along = horizontal ? std::fabs(dx) : std::fabs(dy);
    double across = horizontal ? std::fabs(dy) : std::fabs(dx);
    if (along < kMinimumDistance) return;
    unsigned stroke = horizontal ? (dx > 0 ? SwipeRight : SwipeLeft) : (dy > 0 ? SwipeDown : SwipeUp);
    setState((stroke & direction) && across <= along / 2 ? GestureState::Ended : GestureState::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) { setState(GestureState::Failed); }

}  // namespace pf::ui
