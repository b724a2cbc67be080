#pragma once
// A finger moving on the content of a scroll view drags the scroll view, as on the phone: once
// it has moved kSlop points, the nearest scroll view that can move along the stroke's main axis
// takes the touch (the touch simulator hands it over). The content follows the finger; on
// lifting it goes on at the speed the finger had over its last kSpeedWindow seconds, so a finger
// that rested before it lifted leaves the content where it is (a page view settles on the
// nearest page, a fling turns to the next).
#include <deque>
#include <memory>

#include "platform/ui/Geometry.h"

namespace pf::ui {

class ScrollView;
class View;

class FingerScroll {
public:
    static constexpr double kSlop = 10;
    static constexpr double kSpeedWindow = 0.1;

    // The scroll view that a stroke of `moved` points starting on `hit` drags, if any.
    static std::shared_ptr<ScrollView> scrollViewFor(View* hit, Point moved);
    // A movement on the window (root points) in the view's own directions.
    static Point alongView(const View& view, Point moved);

    // Points are in the root's coordinates, times on the loop clock.
    FingerScroll(std::shared_ptr<ScrollView> view, Point at, double time);
    ~FingerScroll();
    FingerScroll(const FingerScroll&) = delete;
    FingerScroll& operator=(const FingerScroll&) = delete;

    void moveTo(Point at, double time);
    void lift(Point at, double time);
    // The touch was taken away: the content rests where it is (a page view on its nearest page).
    void cancel();

    // Points per second the content moves at (positive: the offset grows).
    Point contentSpeed(double time) const;

private:
    struct Sample {
        Point at;
        double time;
    };
    void end(Point speed);

    std::shared_ptr<ScrollView> view_;
    std::deque<Sample> samples_;
    bool down_ = true;
};

}  // namespace pf::ui
