#pragma once
// Input as a person gives it: touches hit-tested in a window (or any root view), delivered to the
// recognisers of the hit view and its superviews first, then to the view's responder chain. A
// finger that moves on the content of a scroll view, unclaimed by a recogniser or a slider's
// thumb, drags the scroll view from there on (FingerScroll). Time between steps passes on the main
// loop's clock (advance on the manual clock); a desktop gives each step the time it happened.
#include <memory>
#include <vector>

#include "platform/ui/FingerScroll.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace pf::ui {

class View;
class GestureRecognizer;

enum SwipeDirection : unsigned { SwipeRight = 1, SwipeLeft = 2, SwipeUp = 4, SwipeDown = 8 };

// One finger's journey: down, moves, up (or cancel).
class TouchSimulator {
public:
    explicit TouchSimulator(View& root);
    ~TouchSimulator();
    TouchSimulator(const TouchSimulator&) = delete;
    TouchSimulator& operator=(const TouchSimulator&) = delete;

    // Points are in the root's coordinates. Returns the view the touch landed on (or null).
    View* down(Point p, int tapCount = 1);
    void move(Point p);
    void up();
    void cancel();
    // The same at a time on the loop clock (a desktop event's), which the finger's speed reads.
    View* downAt(Point p, double time, int tapCount = 1);
    void moveAt(Point p, double time);
    void upAt(double time);
    View* hitView() const { return hit_; }
    // Whether a scroll view has taken the touch.
    bool scrolling() const { return scroll_ != nullptr; }

private:
    // A recogniser that has begun or recognised takes the touch from the view.
    bool claimed() const;
    void cancelViewTouchesIfClaimed();
    void handToScrollView(Point p, double time);
    bool keptByControl() const;
    void finish();

    View& root_;
    std::unique_ptr<Touch> touch_;
    View* hit_ = nullptr;
    std::shared_ptr<View> keepHit_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool viewCancelled_ = false;
    Point start_;
    std::unique_ptr<FingerScroll> scroll_;
};

// Seconds between the two taps of a double tap and the hold of a simulated tap.
inline constexpr double kSimulatedTapHold = 0.05;
inline constexpr double kSimulatedDoubleTapGap = 0.1;

// Taps the centre of a view (in its root); answers the view the tap landed on, which is not
// `view` when something covers it.
View* tap(View& view, int taps = 1);
View* tapAt(View& root, Point p, int taps = 1);
void longPress(View& view, double seconds = 1.0);
// Drags from `from` to `to` (the view's coordinates) in `steps` moves over `duration` seconds.
void pan(View& view, Point from, Point to, double duration = 0.3, int steps = 10);
void swipe(View& view, SwipeDirection direction, double distance = 120);

// The root of the tree a view is in (its window when it is in one).
View& rootOf(View& view);

}  // namespace pf::ui
