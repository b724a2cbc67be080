#pragma once
// A view whose bounds origin is its content offset. Every offset change reports did-scroll once;
// animated changes and decelerations step at 1/60 s on the loop clock (in the common modes, so
// they run during a drag too). Drags come from ScrollDrag (below) as a finger would give them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace pf::ui {

class ScrollView;

// Every operation is optional; the defaults do nothing.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    // `target` may be changed to where the content should come to rest.
    virtual void scrollViewWillEndDragging(ScrollView*, Point /*velocity*/, Point* /*target*/) {}
    virtual void scrollViewDidEndDragging(ScrollView*, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
    virtual void scrollViewDidScrollToTop(ScrollView*) {}
    // No view (the default) means the scroll view does not zoom.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView*) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView*) {}
};

enum class ScrollIndicatorStyle { Default, Black, White };

class ScrollView : public View {
public:
    // Animated offset changes last this long and step once per frame.
    static constexpr double animationDuration = 0.3;
    static constexpr double frameInterval = 1.0 / 60;
    // A paging deceleration snaps to its page in this time; a free one takes decelerationDuration.
    static constexpr double pagingDuration = 0.3;
    static constexpr double decelerationDuration = 0.5;
    // A released drag travels velocity * decelerationDistanceFactor points before it rests
    // (velocity in points per second).
    static constexpr double decelerationDistanceFactor = 0.5;

    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;
    std::string className() const override { return "ScrollView"; }

    // Held weakly.
    void setDelegate(std::weak_ptr<ScrollViewDelegate> d) { delegate_ = std::move(d); }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: one did-scroll per 1/60 s step, then did-end-scrolling-animation.
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);
    EdgeInsets scrollIndicatorInsets;

    bool pagingEnabled = false;
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    bool directionalLockEnabled = false;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    ScrollIndicatorStyle indicatorStyle = ScrollIndicatorStyle::Default;
    bool scrollEnabled = true;
    bool scrollsToTop = true;
    bool delaysContentTouches = true;
    bool canCancelContentTouches = true;
    // Recorded only: insets are never adjusted for bars here.
    bool automaticallyAdjustsInsets = true;

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isAnimatingScroll() const { return animation_ != 0; }

    // The offsets the content may rest at, insets included.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    Point clampedOffset(Point p) const;
    // Whether a drag may pull the content past its edges on each axis.
    bool bouncesVertically() const;
    bool bouncesHorizontally() const;

    // Scrolls just enough that `rect` (content coordinates) is inside the bounds.
    void scrollRectToVisible(const Rect& rect, bool animated);

    // Zooming scales the delegate's view for zooming; without one nothing happens.
    double minimumZoomScale = 1;
    double maximumZoomScale = 1;
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    void zoomToRect(const Rect& rect, bool animated);

    // Key observers ("contentOffset", "contentSize"), told after each change.
    using KeyObserver = std::function<void(ScrollView&, const std::string& key)>;
    void addObserver(const void* observer, const std::string& key, KeyObserver handler);
    void removeObserver(const void* observer, const std::string& key = {});

    // Stops an offset animation or deceleration where it is.
    void stopScrolling();

    // For the drag driver.
    void beginTracking();
    void trackBy(Point translation);
    void endTracking(Point velocity);
    // Ends a running deceleration at once, at `offset` when given, else at its target.
    void finishDeceleration(std::optional<Point> offset = std::nullopt);

protected:
    // Runs after every offset change, before the delegate hears of it (tables tile here).
    virtual void contentOffsetChanged() {}

private:
    struct Observer {
        const void* owner;
        std::string key;
        KeyObserver handler;
    };
    void applyOffset(Point p);
    void notify(const std::string& key);
    void animateTo(Point target, double duration, bool deceleration);
    void stepAnimation();
    void finishAnimation();
    Point pagedTarget(Point release, Point velocity) const;

    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    EdgeInsets contentInset_;
    double zoomScale_ = 1;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    std::vector<Observer> observers_;

    RunLoop::TaskId animation_ = 0;
    Point animFrom_, animTo_;
    double animStart_ = 0, animDuration_ = 0;
    bool animDecelerates_ = false;
};

// Drives a scroll view as a finger would: touch down enters the loop's tracking mode, moves pull
// the content (a finger moving down by dy shows content above: the offset goes down by dy), touch
// up leaves tracking mode and lets the content decelerate to rest on the loop clock.
class ScrollDrag {
public:
    explicit ScrollDrag(std::shared_ptr<ScrollView> view);
    ~ScrollDrag();
    ScrollDrag(const ScrollDrag&) = delete;
    ScrollDrag& operator=(const ScrollDrag&) = delete;

    // Moves the finger by (dx, dy) in one step.
    void move(double dx, double dy);
    // Lifts the finger; velocity is the content's speed in points per second (positive = offset
    // growing). Zero velocity on a resting offset means no deceleration.
    void release(Point velocity = {});

private:
    std::shared_ptr<ScrollView> view_;
    bool released_ = false;
};

// A whole drag: finger moves (dx, dy) in steps of at most 10 points, one frame of loop time per
// step, then lifts with `velocity`. The deceleration, if any, still needs the clock to advance.
void drag(const std::shared_ptr<ScrollView>& view, double dx, double dy, Point velocity = {});

}  // namespace pf::ui
