#pragma once
// A three-dot indicator: the dots darken and lighten in turn, pass after pass, while animating.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

class ActivityView : public pf::ui::View {
public:
    explicit ActivityView(pf::ui::Rect frame = {});
    std::string className() const override { return "ActivityView"; }

    // Pulses the dots after 2, 3 and 4 intervals; further passes follow while animating.
    void startAnimate();
    // Off ends the pulsing after the running pass.
    void setAnimating(bool animating) { animating_ = animating; }
    bool animating() const { return animating_; }

    int pointDiameter() const { return pointDiameter_; }
    float interval() const { return interval_; }
    // The dots, left to right.
    const std::vector<std::shared_ptr<pf::ui::View>>& thePoint() const { return thePoint_; }

private:
    void pass(double firstDelay, double secondDelay, double thirdDelay);
    void pulse(std::size_t dot, double delay);

    int pointDiameter_ = 10;
    float interval_ = 0.25f;
    bool animating_ = true;
    std::vector<std::shared_ptr<pf::ui::View>> thePoint_;
};
