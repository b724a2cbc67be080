#pragma once
// A swipe: one quick stroke of at least kMinimumDistance points in an allowed direction, mostly
// along its axis; recognised as soon as the stroke is long enough.
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TouchSimulator.h"

namespace pf::ui {

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "SwipeGestureRecognizer"; }

    unsigned direction = SwipeRight;  // SwipeDirection flags
    int numberOfTouchesRequired = 1;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    Point start_;
    double startTime_ = 0;
};

}  // namespace pf::ui
