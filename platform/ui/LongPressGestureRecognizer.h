#pragma once
// A long press: begins once a finger has been held for the minimum duration without moving more
// than the allowable distance; changes as it moves; ends when it lifts.
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace pf::ui {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;
    const char* className() const override { return "LongPressGestureRecognizer"; }

    double minimumPressDuration = 0.5;
    double allowableMovement = 10;
    int numberOfTouchesRequired = 1;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    void cancelTimer();
    Point start_;
    std::optional<RunLoop::TaskId> timer_;
};

}  // namespace pf::ui
