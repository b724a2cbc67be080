#pragma once
// A tap: the required number of taps, each with the required number of fingers, no finger moving
// more than 10 points, each next tap within kTapInterval of the last lift.
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace pf::ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    // The documented wait on the loop clock: a tap that may become a double tap fails after it.
    static constexpr double kTapInterval = 0.35;
    static constexpr double kAllowableMovement = 10;

    using GestureRecognizer::GestureRecognizer;
    ~TapGestureRecognizer() override;
    const char* className() const override { return "TapGestureRecognizer"; }

    int numberOfTapsRequired = 1;
    int numberOfTouchesRequired = 1;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void cancelTimer();

    int taps_ = 0;
    std::size_t fingers_ = 0;  // most fingers down at once in this tap
    Point start_;
    std::optional<RunLoop::TaskId> failTimer_;
};

}  // namespace pf::ui
