/*
 * Runs the state machine that turns touches into a gesture. The deliver methods pick out the
 * touches this recogniser tracks and pass them to the subclass hooks, whose verdict comes back
 * through setState. That asks the delegate and the required recognisers, then enter changes the
 * state, fires the actions and tells the dependents. A finished recogniser handles no further
 * touches until backToPossible runs.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace pf::ui {

void GestureRecognizer::addTarget(const void* target, Action action) {
    if (action) actions_.emplace_back(target, std::move(action));
}

void GestureRecognizer::removeTarget(const void* target) {
    std::erase_if(actions_, [target](const auto& a) { return !target || a.first == target; });
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Cancelling comes before the reset, so targets of a gesture under way hear that it stopped.
    // The reset also drops a pending recognition.
    if (!enabled && isActive()) enter(GestureState::Cancelled);
    if (!enabled) backToPossible();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (!other || other.get() == this) return;
    // Both ends hold weak links: required_ is asked whether to wait, dependents_ is told of the
    // outcome.
    required_.push_back(other);
    other->dependents_.push_back(weak_from_this());
}

Point GestureRecognizer::locationInView(const View* view) const {
    Point root = lastLocation_;
    if (!touches_.empty()) {
        // The middle of the tracked touches: x = 10 and x = 30 give 20. With none left, the last
        // known location stands in.
        root = {};
        for (Touch* t : touches_) {
            root.x += t->rootLocation().x / static_cast<double>(touches_.size());
            root.y += t->rootLocation().y / static_cast<double>(touches_.size());
        }
    }
    return view ? view->convertPointFrom(root, nullptr) : root;
}

bool GestureRecognizer::isFinished() const {
    return state_ == GestureState::Ended || state_ == GestureState::Failed || state_ == GestureState::Cancelled;
}

void GestureRecognizer::deliverBegan(const TouchSet& touches, const Event& event) {
    if (!enabled_ || isFinished() || pending_) return;
    TouchSet accepted;
    for (Touch* t : touches)
        if (!delegate || delegate->gestureRecognizerShouldReceiveTouch(*this, *t)) accepted.push_back(t);
    if (accepted.empty()) return;
    for (Touch* t : accepted) {
        touches_.push_back(t);
        lastLocation_ = t->rootLocation();
    }
    touchesBegan(accepted, event);
}

namespace {
TouchSet mine(const std::vector<Touch*>& tracked, const TouchSet& touches) {
    TouchSet out;
    for (Touch* t : touches)
        if (std::find(tracked.begin(), tracked.end(), t) != tracked.end()) out.push_back(t);
    return out;
}
}  // namespace

void GestureRecognizer::deliverMoved(const TouchSet& touches, const Event& event) {
    TouchSet own = mine(touches_, touches);
    if (!enabled_ || own.empty() || isFinished()) return;
    lastLocation_ = own.back()->rootLocation();
    touchesMoved(own, event);
}

void GestureRecognizer::deliverEnded(const TouchSet& touches, const Event& event) {
    TouchSet own = mine(touches_, touches);
    if (own.empty()) return;
    lastLocation_ = own.back()->rootLocation();
    // The hook runs while the lifted touches are still tracked, so actions can locate them, and
    // enter sees touches_ filled and keeps the end state until sequenceEnded.
    if (enabled_ && !isFinished()) touchesEnded(own, event);
    for (Touch* t : own) std::erase(touches_, t);
}

void GestureRecognizer::deliverCancelled(const TouchSet& touches, const Event& event) {
    TouchSet own = mine(touches_, touches);
    if (own.empty()) return;
    if (enabled_ && !isFinished()) touchesCancelled(own, event);
    for (Touch* t : own) std::erase(touches_, t);
}

void GestureRecognizer::sequenceEnded() {
    touches_.clear();
    if (isFinished() && !pending_) backToPossible();
}

void GestureRecognizer::backToPossible() {
    if (state_ == GestureState::Possible && !pending_) return;
    state_ = GestureState::Possible;
    pending_.reset();
    touches_.clear();
    reset();
}

bool GestureRecognizer::waitingForRequired() const {
    return std::any_of(required_.begin(), required_.end(), [](const auto& w) {
        auto other = w.lock();
        // A required recogniser that is gone, disabled, detached from its view or finished holds
        // nobody back.
        return other && other->enabled_ && other->view_ && !other->isFinished();
    });
}

void GestureRecognizer::setState(GestureState state) {
    bool starting = state_ == GestureState::Possible &&
                    (state == GestureState::Began || state == GestureState::Ended);
    if (starting) {
        if (delegate && !delegate->gestureRecognizerShouldBegin(*this)) return enter(GestureState::Failed);
        if (waitingForRequired()) {
            // state_ stays Possible while the wished-for state waits here for requiredChanged to
            // enter or drop it.
            pending_ = state;
            return;
        }
    }
    enter(state);
}

void GestureRecognizer::enter(GestureState state) {
    // Read before state_ is overwritten: a cancel is reported only if the gesture had begun.
    bool wasActive = isActive();
    state_ = state;
    if (state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended ||
        (state == GestureState::Cancelled && wasActive))
        fire();
    if (state == GestureState::Began || state == GestureState::Ended || state == GestureState::Failed) {
        // Copied, since what the dependents run may change the list. They are told before the
        // reset below: back in Possible, this recogniser would count as undecided and keep them
        // waiting.
        auto dependents = dependents_;
        for (auto& w : dependents)
            if (auto d = w.lock()) d->requiredChanged(state);
    }
    // Outside a touch sequence (a timer decided) nothing else will reset it.
    if (touches_.empty() && isFinished() && !pending_) backToPossible();
}

void GestureRecognizer::requiredChanged(GestureState requiredState) {
    if (requiredState != GestureState::Failed) {
        // The required gesture won. A single tap waiting on a double tap fails here; had the
        // double tap failed, the tap would enter its pending Ended below.
        if (pending_ || state_ == GestureState::Possible) {
            pending_.reset();
            enter(GestureState::Failed);
        }
        return;
    }
    if (!pending_ || waitingForRequired()) return;
    GestureState target = *pending_;
    pending_.reset();
    enter(target);
}

void GestureRecognizer::fire() {
    auto self = shared_from_this();  // an action may remove this recogniser from its view
    // Copied, so an action may add or remove targets during the loop.
    auto actions = actions_;
    for (auto& a : actions) a.second(*this);
}

}  // namespace pf::ui
