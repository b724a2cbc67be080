/*
 * Turns a progress value into the angles, radius and percentage text of a ring. Progress has a
 * floor of 0 but no ceiling here, so angles and text can run past a full turn and 100%.
 */
#include "platform/ui/CircularProgressView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pf::ui {

void CircularProgressView::setProgress(double progress) {
    progress_ = std::max(0.0, progress);
    setNeedsDisplay();
}

void CircularProgressView::updateWithTotal(double total, double done) {
    setProgress(total > 0 ? done / total : 0);
}

std::string CircularProgressView::text() const {
    char buffer[32];
    // The cast truncates, so the small addition rescues products that fall just short: 0.29 * 100
    // comes to 28.999999999999996 and would read 28%.
    std::snprintf(buffer, sizeof buffer, "%d%%", static_cast<int>(progress_ * 100 + 1e-9));
    return buffer;
}

namespace {
constexpr double kTop = -90;
}

double CircularProgressView::arcStartAngle() const { return startAngle == endAngle ? kTop : startAngle; }

double CircularProgressView::progressAngle() const {
    // With 90 and 90, progress 1 gives -90 + 180 = 90, half way round at the bottom.
    if (startAngle == endAngle) return kTop + (startAngle + endAngle) * progress_;
    return startAngle + (endAngle - startAngle) * progress_;
}

double CircularProgressView::radius() const {
    return 0.45 * std::min(bounds().width(), bounds().height());
}

std::vector<std::string> CircularProgressView::texts() const {
    if (!showsText) return {};
    return {text()};
}

pf::Value CircularProgressView::inspect() const {
    pf::Value out = View::inspect();
    out.set("progress", progress_);
    return out;
}

}  // namespace pf::ui
