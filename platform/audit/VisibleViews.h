#pragma once
// The views a screen shows, in the order they are drawn (a view before its subviews, a later
// sibling over an earlier one), each with its place in the window and the part of it that the
// views clipping it leave visible. Hidden and transparent views are left out with their subviews,
// and so is a view that its clipping ancestors hide entirely (a row scrolled out of its list).
// A view over the whole root that paints (a screen's background, a guide's shade, a sheet's
// backdrop) leaves out what is drawn before it but holds it: a person sees only what is above it.
#include <vector>

#include "platform/ui/Geometry.h"

namespace pf::ui {
class ScrollView;
class View;
}  // namespace pf::ui

namespace pf::audit {

struct VisibleView {
    ui::View* view = nullptr;
    ui::Rect frame;               // its bounds in the root's coordinates
    ui::Rect clip;                // the part that clipping ancestors (and itself) leave
    ui::ScrollView* scroller = nullptr;  // the nearest scroll view around it
    bool touchable = true;        // it and every ancestor take touches
};

class VisibleViews {
public:
    // Texts and controls whose centre lies in one of `coveredAreas` are left out.
    explicit VisibleViews(ui::View& root, const std::vector<ui::Rect>& coveredAreas = {});

    const std::vector<VisibleView>& all() const { return views_; }
    ui::Rect rootBounds() const { return rootBounds_; }
    // Whether a view drawn after the one at `index`, and not inside it, paints a background over
    // the point (root coordinates): what that view shows there is hidden or veiled.
    bool coveredAt(std::size_t index, ui::Point point) const;

private:
    void collect(const ui::View& root, ui::View& view, ui::Rect clip, ui::ScrollView* scroller, bool touchable);
    void dropWhatTheTopVeilHides();
    void dropWhatIsCovered(const std::vector<ui::Rect>& areas);

    std::vector<VisibleView> views_;
    ui::Rect rootBounds_;
};

}  // namespace pf::audit
