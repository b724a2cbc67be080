/*
 * Keeps a current page within a page count, spaces one dot per page, and turns a tap into a step
 * of one page. Both setters end in the same clamp, so a smaller count pulls the current page back.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace pf::ui {

void PageControl::setNumberOfPages(int pages) {
    pages_ = std::max(0, pages);
    setCurrentPage(current_);
}

void PageControl::setCurrentPage(int page) {
    current_ = std::clamp(page, 0, std::max(0, pages_ - 1));
    setNeedsDisplay();
}

std::vector<Point> PageControl::dotCentres() const {
    std::vector<Point> out;
    Rect b = bounds();
    // Three dots about a middle of 50 start at 50 - 2 * 16 / 2 = 34.
    double first = b.midX() - (pages_ - 1) * kDotSpacing / 2;
    for (int i = 0; i < pages_; ++i) out.push_back({first + i * kDotSpacing, b.midY()});
    return out;
}

void PageControl::endTrackingWithTouch(const Touch* touch, const Event&) {
    if (!touch || pages_ == 0) return;
    Point p = touch->locationInView(this);
    if (!pointInside(p)) return;
    double currentX = dotCentres()[static_cast<std::size_t>(current_)].x;
    int next = std::clamp(p.x < currentX ? current_ - 1 : current_ + 1, 0, pages_ - 1);
    // At either end the clamp gives the current page back, so no event goes out.
    if (next == current_) return;
    setCurrentPage(next);
    sendActionsForControlEvents(ControlEventValueChanged);
}

pf::Value PageControl::inspect() const {
    pf::Value out = Control::inspect();
    out.set("numberOfPages", pages_);
    out.set("currentPage", current_);
    return out;
}

}  // namespace pf::ui
