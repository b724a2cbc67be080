/*
 * Plays one finger through a view tree. Touch-down hit-tests the root and fixes the hit view and
 * its recognisers for the whole sequence; each later step goes to those recognisers, then to the
 * view unless one of them has claimed the touch, or to the FingerScroll alone once a scroll view
 * has taken over. Lift and cancel both end in finish, which clears the state for the next touch.
 * The free functions below drive this class and let loop time pass between steps, so timers can
 * fire while the finger is down.
 */
#include "platform/ui/TouchSimulator.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace pf::ui {

namespace {

double now() { return RunLoop::main().now(); }

void pass(double seconds) {
    // Zero or less returns without running the loop, so nothing that is due fires here.
    if (seconds <= 0) return;
    if (RunLoop::main().isManual())
        RunLoop::main().advance(seconds);
    else
        RunLoop::main().runFor(seconds);
}

// Recognisers of the hit view and its superviews, nearest first. Taps on a control belong to it.
std::vector<std::shared_ptr<GestureRecognizer>> recognizersFor(View* hit) {
    std::vector<std::shared_ptr<GestureRecognizer>> out;
    bool insideControl = false;
    for (View* v = hit; v; v = v->superview()) {
        for (const auto& g : v->gestureRecognizers()) {
            bool tapOverControl = insideControl && dynamic_cast<TapGestureRecognizer*>(g.get());
            if (g->enabled() && !tapOverControl) out.push_back(g);
        }
        // Set after this view's own recognisers were gathered, so a tap recogniser on the control
        // itself stays and only those further up are left out.
        if (auto* c = dynamic_cast<Control*>(v); c && c->blocksAncestorTap()) insideControl = true;
    }
    return out;
}

}  // namespace

TouchSimulator::TouchSimulator(View& root) : root_(root) {}

TouchSimulator::~TouchSimulator() {
    if (touch_) cancel();
}

// A recogniser with cancelsTouchesInView off never claims, so it can recognise while the view goes
// on getting its touches.
bool TouchSimulator::claimed() const {
    return std::any_of(recognizers_.begin(), recognizers_.end(), [](const auto& g) {
        return g->cancelsTouchesInView && (g->isActive() || g->state() == GestureState::Ended);
    });
}

void TouchSimulator::cancelViewTouchesIfClaimed() {
    if (viewCancelled_ || !hit_ || !claimed()) return;
    // Stays set until the next touch-down: the view hears of the cancellation once and then
    // nothing more of this touch.
    viewCancelled_ = true;
    Event event{now(), {touch_.get()}};
    hit_->touchesCancelled({touch_.get()}, event);
}

// A control that follows the finger (a slider's thumb) keeps the touch from the scroll view.
bool TouchSimulator::keptByControl() const {
    for (View* v = hit_; v; v = v->superview())
        if (auto* c = dynamic_cast<Control*>(v); c && c->keepsDraggingTouch()) return true;
    return false;
}

// Past the slop the scroll view takes the touch: the view and the recognisers lose it, as they
// would to the phone's own scroll gesture.
void TouchSimulator::handToScrollView(Point p, double time) {
    if (scroll_ || !hit_ || claimed() || keptByControl()) return;
    Point moved{p.x - start_.x, p.y - start_.y};
    const double length = std::hypot(moved.x, moved.y);
    if (length < FingerScroll::kSlop) return;
    auto scrollView = FingerScroll::scrollViewFor(hit_, moved);
    if (!scrollView) return;
    TouchSet touches{touch_.get()};
    Event event{time, touches};
    // The recognisers and the view must drop the touch before the scroll view starts on it, or
    // both would act on the same finger.
    for (auto& g : recognizers_) g->deliverCancelled(touches, event);
    if (!viewCancelled_) hit_->touchesCancelled(touches, event);
    viewCancelled_ = true;
    // The content follows from where the finger crossed the slop, so it neither jumps nor lags.
    const double f = FingerScroll::kSlop / length;
    // Were the slop 10, a first move of (30, 40) is 50 long, f is 0.2 and the drag starts (6, 8)
    // from the touch-down; the moveTo below then scrolls by the remaining (24, 32).
    scroll_ = std::make_unique<FingerScroll>(std::move(scrollView), Point{start_.x + moved.x * f, start_.y + moved.y * f}, time);
    scroll_->moveTo(p, time);
}

View* TouchSimulator::down(Point p, int tapCount) { return downAt(p, now(), tapCount); }
void TouchSimulator::move(Point p) { moveAt(p, now()); }
void TouchSimulator::up() { upAt(now()); }

View* TouchSimulator::downAt(Point p, double time, int tapCount) {
    if (touch_) cancel();
    hit_ = root_.hitTest(p);
    // Holds the hit view until finish, since a handler may take it out of the tree. weak_from_this
    // gives null instead of throwing when no shared_ptr owns the view.
    keepHit_ = hit_ ? hit_->weak_from_this().lock() : nullptr;
    touch_ = std::make_unique<Touch>(hit_, p, time, tapCount);
    start_ = p;
    viewCancelled_ = false;
    recognizers_ = recognizersFor(hit_);
    // A miss still leaves touch_ set, so the moves and the lift that follow do nothing until
    // finish clears it.
    if (!hit_) return nullptr;
    TouchSet touches{touch_.get()};
    Event event{time, touches};
    for (auto& g : recognizers_) g->deliverBegan(touches, event);
    cancelViewTouchesIfClaimed();
    if (!viewCancelled_) hit_->touchesBegan(touches, event);
    return hit_;
}

void TouchSimulator::moveAt(Point p, double time) {
    if (!touch_) return;
    touch_->moveTo(p, time, TouchPhase::Moved);
    if (scroll_) return scroll_->moveTo(p, time);
    if (!hit_) return;
    TouchSet touches{touch_.get()};
    Event event{time, touches};
    for (auto& g : recognizers_) g->deliverMoved(touches, event);
    cancelViewTouchesIfClaimed();
    if (!viewCancelled_) hit_->touchesMoved(touches, event);
    // Comes last, so a recogniser that begins on this very move keeps the touch from the scroll
    // view.
    handToScrollView(p, time);
}

void TouchSimulator::upAt(double time) {
    if (!touch_) return;
    // A lift carries no point of its own: it ends where the last move left the finger.
    touch_->moveTo(touch_->rootLocation(), time, TouchPhase::Ended);
    if (scroll_) {
        scroll_->lift(touch_->rootLocation(), time);
    } else if (hit_) {
        TouchSet touches{touch_.get()};
        Event event{time, touches};
        for (auto& g : recognizers_) g->deliverEnded(touches, event);
        cancelViewTouchesIfClaimed();
        if (!viewCancelled_) hit_->touchesEnded(touches, event);
    }
    finish();
}

void TouchSimulator::cancel() {
    if (!touch_) return;
    touch_->moveTo(touch_->rootLocation(), now(), TouchPhase::Cancelled);
    if (scroll_) {
        scroll_->cancel();
    } else if (hit_) {
        TouchSet touches{touch_.get()};
        Event event{now(), touches};
        for (auto& g : recognizers_) g->deliverCancelled(touches, event);
        if (!viewCancelled_) hit_->touchesCancelled(touches, event);
    }
    finish();
}

void TouchSimulator::finish() {
    // Told while touch_ still exists, and after the ended or cancelled calls, also when a scroll
    // view took the touch midway.
    for (auto& g : recognizers_) g->sequenceEnded();
    recognizers_.clear();
    scroll_.reset();
    touch_.reset();
    hit_ = nullptr;
    keepHit_.reset();
}

View& rootOf(View& view) {
    View* v = &view;
    while (v->superview()) v = v->superview();
    return *v;
}

namespace {
Point centreInRoot(View& view) {
    // The bounds' middle includes the scroll offset, so a scrolled view still gives the centre of
    // what it shows.
    Rect b = view.bounds();
    return view.convertPointTo({b.midX(), b.midY()}, nullptr);
}
}  // namespace

View* tapAt(View& root, Point p, int taps) {
    // Handlers run inside the taps and may let go of the root, which the simulator holds only by
    // reference.
    auto keep = root.weak_from_this().lock();
    TouchSimulator sim(root);
    View* first = nullptr;
    for (int i = 0; i < taps; ++i) {
        View* hit = sim.down(p, i + 1);
        // A first tap can change the screen under the second, so the answer is the view hit first.
        // Two taps go down at 0 and 0.15 s and up at 0.05 and 0.2 s.
        if (i == 0) first = hit;
        pass(kSimulatedTapHold);
        sim.up();
        if (i + 1 < taps) pass(kSimulatedDoubleTapGap);
    }
    return first;
}

View* tap(View& view, int taps) { return tapAt(rootOf(view), centreInRoot(view), taps); }

void longPress(View& view, double seconds) {
    View& root = rootOf(view);
    auto keep = root.weak_from_this().lock();
    TouchSimulator sim(root);
    sim.down(centreInRoot(view));
    pass(seconds);
    sim.up();
}

void pan(View& view, Point from, Point to, double duration, int steps) {
    View& root = rootOf(view);
    auto keep = root.weak_from_this().lock();
    // Both ends are converted before the touch starts, so the path stays straight in the root even
    // when the view scrolls or moves under the finger.
    Point a = view.convertPointTo(from, nullptr), b = view.convertPointTo(to, nullptr);
    TouchSimulator sim(root);
    sim.down(a);
    // Fewer than one step counts as one: a single move straight to the end.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        pass(duration / steps);
        double f = static_cast<double>(i) / steps;
        sim.move({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
    }
    sim.up();
}

// Directions are bits, so right and down together give a diagonal. The default 120 points become
// six moves of 20, 0.025 s apart, or 800 points a second.
void swipe(View& view, SwipeDirection direction, double distance) {
    Rect bounds = view.bounds();
    Point c{bounds.midX(), bounds.midY()};
    Point to = c;
    if (direction & SwipeRight) to.x += distance;
    if (direction & SwipeLeft) to.x -= distance;
    if (direction & SwipeDown) to.y += distance;
    if (direction & SwipeUp) to.y -= distance;
    pan(view, c, to, 0.15, 6);
}

}  // namespace pf::ui
