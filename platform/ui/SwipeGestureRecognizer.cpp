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
    // The stroke in the view's own directions (a view turned a quarter turns its swipes too),
    // both ends taken through the view as it is now, so its own scrolling does not count.
    const Point from = view()->convertPointFrom(start_, nullptr);
    const Point p = view()->convertPointFrom(touches.front()->rootLocation(), nullptr);
    double dx = p.x - from.x, dy = p.y - from.y;
    bool horizontal = std::fabs(dx) >= std::fabs(dy);
    double along = horizontal ? std::fabs(dx) : std::fabs(dy);
    double across = horizontal ? std::fabs(dy) : std::fabs(dx);
    if (along < kMinimumDistance) return;
    unsigned stroke = horizontal ? (dx > 0 ? SwipeRight : SwipeLeft) : (dy > 0 ? SwipeDown : SwipeUp);
    setState((stroke & direction) && across <= along / 2 ? GestureState::Ended : GestureState::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&) { setState(GestureState::Failed); }

}  // namespace pf::ui
