#include "platform/audit/VisibleViews.h"

#include <limits>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace pf::audit {

namespace {

// A transparent ancestor hides its subviews; one nearly so hit-testing treats as gone too.
constexpr double invisibleAlpha = 0.01;

bool paintsOpaque(const ui::View& view) {
    const ui::Color& background = view.backgroundColor();
    return background.pattern || background.a >= 0.99;
}

}  // namespace

VisibleViews::VisibleViews(ui::View& root) : rootBounds_(root.bounds()) {
    const double far = std::numeric_limits<double>::max() / 4;
    collect(root, ui::Rect(-far, -far, 2 * far, 2 * far), nullptr, true);
}

void VisibleViews::collect(ui::View& view, ui::Rect clip, ui::ScrollView* scroller, bool touchable) {
    if (view.hidden() || view.alpha() < invisibleAlpha) return;
    const ui::Rect frame = view.convertRectTo(view.bounds(), nullptr);
    if (view.clipsToBounds() || view.layer().masksToBounds) clip = clip.intersection(frame);
    if (clip.isEmpty()) return;
    touchable = touchable && view.userInteractionEnabled;
    views_.push_back({&view, frame, clip, scroller, touchable});
    auto* asScroller = dynamic_cast<ui::ScrollView*>(&view);
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) collect(*subview, clip, asScroller ? asScroller : scroller, touchable);
}

bool VisibleViews::coveredAt(std::size_t index, ui::Point point) const {
    const ui::View* under = views_[index].view;
    for (std::size_t i = index + 1; i < views_.size(); ++i) {
        const VisibleView& above = views_[i];
        if (above.view->isDescendantOf(under)) continue;
        if (paintsOpaque(*above.view) && above.clip.contains(point) && above.frame.contains(point)) return true;
    }
    return false;
}

}  // namespace pf::audit
