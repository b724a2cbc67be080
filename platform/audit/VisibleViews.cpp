/*
 * Flattens the view tree into a list in drawing order, then thins it to what a person can see.
 * Collecting runs first and fixes each view's frame, clip and scroll view; the two drop passes
 * only remove entries and keep the order. coveredAt depends on that order, taking a higher index
 * to mean drawn later.
 */
#include "platform/audit/VisibleViews.h"

#include <algorithm>
#include <limits>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace pf::audit {

namespace {

// A transparent ancestor hides its subviews; one nearly so hit-testing treats as gone too.
constexpr double invisibleAlpha = 0.01;

// Whether the view draws over its whole bounds: a background, layer contents or a picture (a
// guide drawn over a blurred picture of the screen under it).
bool paints(const ui::View& view) {
    const auto* picture = dynamic_cast<const ui::ImageView*>(&view);
    return !view.backgroundColor().isClear() || view.layer().contents || (picture && picture->image());
}

bool covers(const ui::Rect& frame, const ui::Rect& area) {
    return frame.minX() <= area.minX() && frame.minY() <= area.minY() && frame.maxX() >= area.maxX() &&
           frame.maxY() >= area.maxY();
}

}  // namespace

VisibleViews::VisibleViews(ui::View& root, const std::vector<ui::Rect>& coveredAreas) : rootBounds_(root.bounds()) {
    // A quarter of the largest double keeps the unbounded starting clip finite: its width of 2 *
    // far and its edges at -far and far do not overflow.
    const double far = std::numeric_limits<double>::max() / 4;
    collect(root, root, ui::Rect(-far, -far, 2 * far, 2 * far), nullptr, true);
    // The veil is sought before covered areas are applied, so a full-screen control can still act
    // as one when its own centre lies in such an area.
    dropWhatTheTopVeilHides();
    dropWhatIsCovered(coveredAreas);
}

void VisibleViews::collect(const ui::View& root, ui::View& view, ui::Rect clip, ui::ScrollView* scroller,
                           bool touchable) {
    if (view.hidden() || view.alpha() < invisibleAlpha) return;
    const ui::Rect frame = view.convertRectTo(view.bounds(), &root);
    // The clip is passed by value, so narrowing it here affects this view and its subviews but not
    // its siblings.
    if (view.clipsToBounds() || view.layer().masksToBounds) clip = clip.intersection(frame);
    if (clip.isEmpty()) return;
    touchable = touchable && view.userInteractionEnabled;
    views_.push_back({&view, frame, clip, scroller, touchable});
    auto* asScroller = dynamic_cast<ui::ScrollView*>(&view);
    const auto subviews = view.subviews();
    // A scroll view becomes the scroller of what it holds, while its own entry keeps the one
    // around it.
    for (const auto& subview : subviews)
        collect(root, *subview, clip, asScroller ? asScroller : scroller, touchable);
}

void VisibleViews::dropWhatTheTopVeilHides() {
    // Goes from the last drawn view down to index 1, so the topmost veil wins; nothing is drawn
    // before index 0.
    for (std::size_t i = views_.size(); i-- > 1;) {
        const VisibleView& veil = views_[i];
        if (!covers(veil.frame.intersection(veil.clip), rootBounds_) || !paints(*veil.view))
            continue;
        std::vector<VisibleView> kept;
        // Ancestors of the veil stay although they are drawn earlier. `veil` refers into views_,
        // so the kept list is built aside and moved in after its last use.
        for (std::size_t j = 0; j < views_.size(); ++j)
            if (j >= i || veil.view->isDescendantOf(views_[j].view)) kept.push_back(views_[j]);
        views_ = std::move(kept);
        return;
    }
}

void VisibleViews::dropWhatIsCovered(const std::vector<ui::Rect>& areas) {
    std::erase_if(views_, [&](const VisibleView& seen) {
        // Other views stay even inside a covered area, so they can still count as painting over
        // something in coveredAt.
        if (!dynamic_cast<const ui::Label*>(seen.view) && !dynamic_cast<const ui::Control*>(seen.view)) return false;
        const ui::Rect shown = seen.frame.intersection(seen.clip);
        const ui::Point centre{shown.midX(), shown.midY()};
        return std::any_of(areas.begin(), areas.end(), [&](const ui::Rect& area) { return area.contains(centre); });
    });
}

bool VisibleViews::coveredAt(std::size_t index, ui::Point point) const {
    const ui::View* under = views_[index].view;
    for (std::size_t i = index + 1; i < views_.size(); ++i) {
        const VisibleView& above = views_[i];
        if (above.view->isDescendantOf(under)) continue;
        // Both tests are needed: the clip of a view that does not clip itself can be larger than
        // its frame.
        if (paints(*above.view) && above.clip.contains(point) && above.frame.contains(point)) return true;
    }
    return false;
}

}  // namespace pf::audit
