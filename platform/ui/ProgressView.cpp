/*
 * Holds a bar's progress and derives its filled part from the current bounds.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>

namespace pf::ui {

// A zero or negative height becomes kHeight, so a bar given only a width is still 2 high.
ProgressView::ProgressView(Rect frame) : View(Rect(frame.origin, {frame.width(), frame.height() > 0 ? frame.height() : kHeight})) {}

void ProgressView::setProgress(double progress, bool) {
    progress_ = std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

Rect ProgressView::progressRect() const {
    Rect b = bounds();
    return Rect(b.origin, {b.width() * progress_, b.height()});
}

pf::Value ProgressView::inspect() const {
    pf::Value out = View::inspect();
    out.set("progress", progress_);
    return out;
}

}  // namespace pf::ui
