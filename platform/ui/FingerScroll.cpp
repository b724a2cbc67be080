#include "platform/ui/FingerScroll.h"

#include <cmath>

#include "platform/ui/ScrollView.h"

namespace pf::ui {

namespace {

bool movesHorizontally(const ScrollView& s) {
    return s.maximumContentOffset().x > s.minimumContentOffset().x || s.bouncesHorizontally();
}

bool movesVertically(const ScrollView& s) {
    return s.maximumContentOffset().y > s.minimumContentOffset().y || s.bouncesVertically();
}

}  // namespace

// A view turned a quarter (a player held sideways) scrolls along what the learner sees as its
// length.
Point FingerScroll::alongView(const View& view, Point moved) {
    const Point from = view.convertPointFrom({0, 0}, nullptr), to = view.convertPointFrom(moved, nullptr);
    return {to.x - from.x, to.y - from.y};
}

std::shared_ptr<ScrollView> FingerScroll::scrollViewFor(View* hit, Point moved) {
    for (View* v = hit; v; v = v->superview()) {
        auto* scroll = dynamic_cast<ScrollView*>(v);
        if (!scroll || !scroll->scrollEnabled) continue;
        const Point own = alongView(*scroll, moved);
        const bool across = std::fabs(own.x) > std::fabs(own.y);
        if (across ? movesHorizontally(*scroll) : movesVertically(*scroll))
            return std::static_pointer_cast<ScrollView>(scroll->shared_from_this());
    }
    return nullptr;
}

FingerScroll::FingerScroll(std::shared_ptr<ScrollView> view, Point at, double time) : view_(std::move(view)) {
    samples_.push_back({at, time});
    view_->beginTracking();
}

FingerScroll::~FingerScroll() { cancel(); }

void FingerScroll::moveTo(Point at, double time) {
    if (!down_) return;
    const Point last = samples_.back().at;
    view_->trackBy(alongView(*view_, {at.x - last.x, at.y - last.y}));
    samples_.push_back({at, time});
    // Samples older than the window are no longer needed for the speed, but the newest stays.
    while (samples_.size() > 1 && samples_.front().time < time - kSpeedWindow) samples_.pop_front();
}

void FingerScroll::lift(Point at, double time) {
    if (!down_) return;
    moveTo(at, time);
    end(contentSpeed(time));
}

void FingerScroll::cancel() {
    if (down_) end({});
}

void FingerScroll::end(Point speed) {
    down_ = false;
    view_->endTracking(speed);
}

Point FingerScroll::contentSpeed(double time) const {
    const Sample* from = nullptr;
    for (const Sample& s : samples_)
        if (s.time >= time - kSpeedWindow) {
            from = &s;
            break;
        }
    const Sample& to = samples_.back();
    if (!from || to.time - from->time <= 0) return {};
    const double seconds = to.time - from->time;
    // The content moves against the finger: a finger going left shows what lies to the right.
    const Point moved = alongView(*view_, {to.at.x - from->at.x, to.at.y - from->at.y});
    return {-moved.x / seconds, -moved.y / seconds};
}

}  // namespace pf::ui
