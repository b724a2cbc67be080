/*
 * Derives the arc's sweep from the current progress on each call, so nothing stored can go stale.
 */
#include "app/screen/refresh/CircleLoadView.h"

#include <numbers>

CircleLoadView::CircleLoadView(pf::ui::Rect frame) : pf::ui::View(frame) {
    setBackgroundColor(pf::ui::Color::clear());
}

// Progress 0.5 gives about 2.88 radians, which is 165 degrees.
double CircleLoadView::sweepDegrees() const { return (endAngle() - startAngle()) * 180 / std::numbers::pi; }
