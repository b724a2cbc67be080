#pragma once
// A pan: begins when a finger has moved 10 points, changes with every move, ends when it lifts.
// Translation is measured from where the finger went down; velocity from the last two samples.
#include "platform/ui/GestureRecognizer.h"

namespace pf::ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kHysteresis = 10;

    using GestureRecognizer::GestureRecognizer;
    const char* className() const override { return "PanGestureRecognizer"; }

    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 1 << 16;

    // Points moved since the start (or since setTranslation), in the view's coordinates.
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second.
    Point velocityInView(const View* view) const;

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    Point start_, last_, previous_;
    double lastTime_ = 0, previousTime_ = 0;
};

}  // namespace pf::ui
