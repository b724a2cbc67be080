#pragma once
// Dots for pages. A tap left of the current dot goes back a page, right of it forward, and
// fires value changed; setting the page by code fires nothing.
#include "platform/ui/Control.h"

namespace pf::ui {

class PageControl : public Control {
public:
    static constexpr double kDotSpacing = 16;  // centre to centre
    static constexpr double kHeight = 37;

    explicit PageControl(Rect frame = {}) : Control(frame) {}
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int pages);
    int currentPage() const { return current_; }
    void setCurrentPage(int page);  // clamped to the pages
    bool hidesForSinglePage = false;
    Color pageIndicatorTintColor = Color::white(1, 0.2);
    Color currentPageIndicatorTintColor = Color::whiteColor();

    // The dots' centres in the bounds, left to right.
    std::vector<Point> dotCentres() const;
    Size sizeForNumberOfPages(int pages) const { return {pages * kDotSpacing, kHeight}; }

    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
    pf::Value inspect() const override;

private:
    int pages_ = 0, current_ = 0;
};

}  // namespace pf::ui
