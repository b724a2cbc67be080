/*
 * Moves a view's bounds origin as its content offset, whether the change comes from a direct set,
 * a timed animation, a deceleration or a finger. Each of these paths ends in applyOffset, which
 * tells the subclass, the key observers and the delegate. Animations and decelerations share one
 * scheduled step and one set of start, target and time fields, so starting a movement first stops
 * the one before it. A drag runs beginTracking, trackBy and endTracking in that order, and may
 * hand over to a deceleration.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace pf::ui {

ScrollView::ScrollView(Rect frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() {
    if (animation_) RunLoop::main().cancel(animation_);
}

// ---- offset and size ----

void ScrollView::applyOffset(Point p) {
    Rect b = bounds();
    // An unchanged offset stays silent: no hook, observer or delegate call.
    if (b.origin == p) return;
    b.origin = p;
    setBounds(b);
    contentOffsetChanged();
    notify("contentOffset");
    if (auto d = delegate()) d->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Point offset) {
    // Stopping first keeps a pending step from pulling the content back onto its old path.
    stopScrolling();
    applyOffset(offset);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) return setContentOffset(offset);
    stopScrolling();
    animateTo(offset, animationDuration, false);
}

void ScrollView::setContentSize(Size size) {
    if (contentSize_ == size) return;
    contentSize_ = size;
    touch();
    notify("contentSize");
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    contentInset_ = inset;
    touch();
}

Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

Point ScrollView::maximumContentOffset() const {
    Point min = minimumContentOffset();
    Size b = bounds().size;
    // The maximum never falls below the minimum, as std::clamp requires. Without insets, content
    // 1000 high in bounds of 400 gives 600, while content 100 high gives 0 rather than -300.
    return {std::max(min.x, contentSize_.width + contentInset_.right - b.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clampedOffset(Point p) const {
    Point min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y)};
}

bool ScrollView::bouncesVertically() const {
    return bounces && (alwaysBounceVertical || contentSize_.height > bounds().size.height);
}

bool ScrollView::bouncesHorizontally() const {
    return bounces && (alwaysBounceHorizontal || contentSize_.width > bounds().size.width);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect b = bounds();
    Point p = b.origin;
    if (rect.maxX() > b.maxX()) p.x = rect.maxX() - b.width();
    // The near edge is tested last, against the already moved offset, so it wins when the rect is
    // larger than the bounds. With bounds 0 to 100 and a rect from 150 to 300, x becomes 200, then
    // 150.
    if (rect.minX() < p.x) p.x = rect.minX();
    if (rect.maxY() > b.maxY()) p.y = rect.maxY() - b.height();
    if (rect.minY() < p.y) p.y = rect.minY();
    setContentOffset(clampedOffset(p), animated);
}

// ---- observers ----

void ScrollView::addObserver(const void* observer, const std::string& key, KeyObserver handler) {
    observers_.push_back({observer, key, std::move(handler)});
}

void ScrollView::removeObserver(const void* observer, const std::string& key) {
    // An empty key drops all of this observer's registrations.
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == observer && (key.empty() || o.key == key); });
}

void ScrollView::notify(const std::string& key) {
    auto copy = observers_;  // handlers may remove themselves
    for (auto& o : copy)
        if (o.key == key) o.handler(*this, key);
}

// ---- animation and deceleration ----

void ScrollView::animateTo(Point target, double duration, bool deceleration) {
    animFrom_ = contentOffset();
    animTo_ = target;
    animStart_ = RunLoop::main().now();
    animDuration_ = duration;
    animDecelerates_ = deceleration;
    decelerating_ = deceleration;
    // The task holds the view weakly, so a pending step doesn't keep it alive. shared_from_this
    // needs the view to be owned by a shared_ptr.
    std::weak_ptr<View> weak = shared_from_this();
    animation_ = RunLoop::main().schedule(frameInterval, [weak] {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->stepAnimation();
    }, RunLoopMode::Common);
}

void ScrollView::stepAnimation() {
    animation_ = 0;
    // Progress comes from the clock and not from a count of steps, so a late frame jumps ahead
    // instead of lengthening the movement.
    double t = std::min(1.0, (RunLoop::main().now() - animStart_) / animDuration_);
    if (t >= 1 - 1e-9) return finishAnimation();
    // Decelerations slow down towards rest; offset animations ease in and out.
    double e = animDecelerates_ ? 1 - (1 - t) * (1 - t) : t * t * (3 - 2 * t);
    applyOffset({animFrom_.x + (animTo_.x - animFrom_.x) * e, animFrom_.y + (animTo_.y - animFrom_.y) * e});
    std::weak_ptr<View> weak = shared_from_this();
    animation_ = RunLoop::main().schedule(frameInterval, [weak] {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->stepAnimation();
    }, RunLoopMode::Common);
}

void ScrollView::finishAnimation() {
    // A step is still scheduled when finishDeceleration leads here; stepAnimation has already
    // cleared its own.
    if (animation_) RunLoop::main().cancel(animation_);
    animation_ = 0;
    applyOffset(animTo_);
    bool wasDeceleration = animDecelerates_;
    // Both flags are reset before the delegate is told, so a movement it starts from the callback
    // keeps its own state.
    decelerating_ = false;
    animDecelerates_ = false;
    if (auto d = delegate()) {
        if (wasDeceleration) d->scrollViewDidEndDecelerating(this);
        else d->scrollViewDidEndScrollingAnimation(this);
    }
}

void ScrollView::stopScrolling() {
    // The delegate gets no end callback for a movement stopped this way.
    if (animation_) RunLoop::main().cancel(animation_);
    animation_ = 0;
    decelerating_ = false;
    animDecelerates_ = false;
}

void ScrollView::finishDeceleration(std::optional<Point> offset) {
    // A plain offset animation is left running.
    if (!decelerating_) return;
    if (offset) animTo_ = *offset;
    finishAnimation();
}

// ---- dragging ----

void ScrollView::beginTracking() {
    // With scrolling disabled tracking_ stays false, which turns the later trackBy and endTracking
    // calls into no-ops.
    if (!scrollEnabled) return;
    stopScrolling();
    tracking_ = true;
    dragging_ = true;
    RunLoop::main().setTracking(true);
    if (auto d = delegate()) d->scrollViewWillBeginDragging(this);
}

void ScrollView::trackBy(Point translation) {
    if (!tracking_) return;
    Point p = contentOffset();
    p.x -= translation.x;
    p.y -= translation.y;
    Point min = minimumContentOffset(), max = maximumContentOffset();
    // Past an edge the content follows the finger only when it may bounce on that axis.
    if (!bouncesHorizontally()) p.x = std::clamp(p.x, min.x, max.x);
    if (!bouncesVertically()) p.y = std::clamp(p.y, min.y, max.y);
    // The lock is decided anew for each move, and a tie keeps the vertical part.
    if (directionalLockEnabled) {
        if (std::fabs(translation.x) > std::fabs(translation.y)) p.y = contentOffset().y;
        else p.x = contentOffset().x;
    }
    applyOffset(p);
}

Point ScrollView::pagedTarget(Point release, Point velocity) const {
    Size page = bounds().size;
    auto snap = [](double offset, double size, double v, double start) {
        if (size <= 0) return offset;
        double current = (offset - start) / size;
        // The direction of the velocity picks the page. At offset 400 with pages of 320 the
        // position is 1.25: a positive velocity goes to 640, a negative one or none to 320.
        double index = v > 0 ? std::ceil(current) : v < 0 ? std::floor(current) : std::round(current);
        return start + index * size;
    };
    Point min = minimumContentOffset();
    return clampedOffset({snap(release.x, page.width, velocity.x, min.x), snap(release.y, page.height, velocity.y, min.y)});
}

void ScrollView::endTracking(Point velocity) {
    if (!tracking_) return;
    Point here = contentOffset();
    // Clamping also brings overscrolled content back: released at y -30 without velocity or
    // insets, the target is 0, so a deceleration runs.
    Point target = pagingEnabled
        ? pagedTarget(here, velocity)
        : clampedOffset({here.x + velocity.x * decelerationDistanceFactor, here.y + velocity.y * decelerationDistanceFactor});
    auto d = delegate();
    if (d) d->scrollViewWillEndDragging(this, velocity, &target);
    tracking_ = false;
    dragging_ = false;
    RunLoop::main().setTracking(false);
    // Compared only after the delegate had its chance to change the target, so setting it to the
    // current offset means no deceleration.
    bool decelerate = !(target == here);
    if (d) d->scrollViewDidEndDragging(this, decelerate);
    if (!decelerate) return;
    if (d) d->scrollViewWillBeginDecelerating(this);
    animateTo(target, pagingEnabled ? pagingDuration : decelerationDuration, true);
}

// ---- zoom ----

void ScrollView::setZoomScale(double scale, bool animated) {
    (void)animated;  // the final scale applies at once, as animated changes do here
    auto d = delegate();
    auto target = d ? d->viewForZoomingInScrollView(this) : nullptr;
    if (!target) return;
    zoomScale_ = std::clamp(scale, minimumZoomScale, maximumZoomScale);
    target->setTransform(AffineTransform::scale(zoomScale_, zoomScale_));
    // The bounds size is unscaled, so repeated zooms don't compound.
    Size s = target->bounds().size;
    // Half the scaled size as center keeps the view's top left corner at the content origin: 200
    // by 100 at scale 2 is centered at (200, 100).
    target->setCenter({s.width * zoomScale_ / 2, s.height * zoomScale_ / 2});
    setContentSize({s.width * zoomScale_, s.height * zoomScale_});
    d->scrollViewDidZoom(this);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
    if (rect.isEmpty()) return;
    Size b = bounds().size;
    // The smaller ratio makes the whole rect fit: 100 by 200 in bounds of 300 by 400 gives 2, not
    // 3. The offset below uses zoomScale_, which holds the scale after clamping.
    setZoomScale(std::min(b.width / rect.width(), b.height / rect.height()), animated);
    setContentOffset(clampedOffset({rect.x() * zoomScale_, rect.y() * zoomScale_}));
}

// ---- driver ----

ScrollDrag::ScrollDrag(std::shared_ptr<ScrollView> view) : view_(std::move(view)) {
    if (view_) view_->beginTracking();
}

// A drag dropped without a release still ends here with zero velocity, so the loop leaves tracking
// mode.
ScrollDrag::~ScrollDrag() { release(); }

void ScrollDrag::move(double dx, double dy) {
    if (view_ && !released_) view_->trackBy({dx, dy});
}

void ScrollDrag::release(Point velocity) {
    if (!view_ || released_) return;
    released_ = true;
    view_->endTracking(velocity);
}

void drag(const std::shared_ptr<ScrollView>& view, double dx, double dy, Point velocity) {
    ScrollDrag finger(view);
    // A move of 25 points takes three steps of about 8.3; a zero move still takes one step and one
    // frame.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / 10)));
    for (int i = 0; i < steps; ++i) {
        finger.move(dx / steps, dy / steps);
        RunLoop::main().runFor(ScrollView::frameInterval);
    }
    finger.release(velocity);
}

}  // namespace pf::ui
