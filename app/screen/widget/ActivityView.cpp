/*
 * Draws three dots and pulses them by chaining animations, without a timer. A pass gives each dot
 * its own delay, and a pulse darkens a dot and then lightens it. Once the third dot has lightened,
 * it schedules the next pass, as long as the view lives and is still animating.
 */
#include "app/screen/widget/ActivityView.h"

#include "platform/ui/Animation.h"

using pf::ui::Color;

namespace {
const Color kRestGrey = Color::white(161 / 225.0);
const Color kPulseGrey = Color::white(0.36);
constexpr double kDotSpacing = 18;
}  // namespace

ActivityView::ActivityView(pf::ui::Rect frame) : View(frame) {
    // The dots are placed on the view's centre point, which is in the superview's coordinates:
    // the indicator has always drawn them that way.
    const pf::ui::Point middle = center();
    for (double shift : {-kDotSpacing, 0.0, kDotSpacing}) {
        auto dot = pf::ui::make<View>(pf::ui::Rect(0, 0, pointDiameter_, pointDiameter_));
        dot->setBackgroundColor(kRestGrey);
        dot->setCenter({middle.x + shift, middle.y});
        addSubview(dot);
        thePoint_.push_back(dot);
    }
}

void ActivityView::startAnimate() { pass(2 * interval_, 3 * interval_, 4 * interval_); }

void ActivityView::pass(double firstDelay, double secondDelay, double thirdDelay) {
    pulse(0, firstDelay);
    pulse(1, secondDelay);
    pulse(2, thirdDelay);
}

void ActivityView::pulse(std::size_t index, double delay) {
    // The callbacks hold the view weakly, so the chain ends with it. A shared_ptr must own the
    // view before the start, or no second pass follows.
    std::weak_ptr<View> self = weak_from_this();
    auto dot = thePoint_[index];
    pf::ui::View* target = dot.get();
    pf::ui::animate(
        0.2, delay, pf::ui::CurveEaseIn, [dot] { dot->setBackgroundColor(kPulseGrey); },
        [self, dot, index, target](bool) {
            pf::ui::animate(
                0.25, 0, pf::ui::CurveEaseOut, [dot] { dot->setBackgroundColor(kRestGrey); },
                [self, index](bool) {
                    auto view = std::static_pointer_cast<ActivityView>(self.lock());
                    if (!view || index != 2 || !view->animating_) return;
                    const double step = view->interval_;
                    // At an interval of 0.25 the dots start after 0.1, 0.35 and 0.6 s, against
                    // 0.5, 0.75 and 1 s in the first pass.
                    view->pass(0.4 * step, 1.4 * step, 2.4 * step);
                },
                target);
        },
        target);
}
