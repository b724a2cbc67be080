#pragma once
// A finger on the screen and the event that carries it. Locations are kept in the coordinates of
// the root of the touched tree (the window) and converted on request.
#include <vector>

#include "platform/ui/Geometry.h"

namespace pf::ui {

class View;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
public:
    Touch(View* view, Point rootLocation, double timestamp, int tapCount = 1)
        : view_(view), location_(rootLocation), previous_(rootLocation), timestamp_(timestamp), tapCount_(tapCount) {}

    View* view() const { return view_; }  // the view hit when the touch began
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    // In the view's bounds space; a null view means the root.
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    Point rootLocation() const { return location_; }

    // The simulator moves the touch along.
    void moveTo(Point rootLocation, double timestamp, TouchPhase phase);

private:
    View* view_;
    Point location_, previous_;
    double timestamp_;
    int tapCount_;
    TouchPhase phase_ = TouchPhase::Began;
};

using TouchSet = std::vector<Touch*>;

struct Event {
    double timestamp = 0;
    TouchSet allTouches;
};

}  // namespace pf::ui
