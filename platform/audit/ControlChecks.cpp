// The checks of what a person can reach: covered controls, views the window cuts off, small targets.
#include "platform/audit/AuditChecks.h"
#include "platform/audit/ShownText.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"

namespace pf::audit {

namespace {

// A control a person could use now.
const ui::Control* liveControl(const VisibleView& seen) {
    const auto* control = dynamic_cast<const ui::Control*>(seen.view);
    // A disabled control is no candidate, nor is one with an ancestor that refuses touches, since
    // `touchable` is handed down the tree.
    return control && control->enabled() && seen.touchable ? control : nullptr;
}

// The walk starts at the superview, so a control does not count as being inside itself.
bool insideAControl(const ui::View& view) {
    for (const ui::View* v = view.superview(); v; v = v->superview())
        if (dynamic_cast<const ui::Control*>(v)) return true;
    return false;
}

// Rounding leaves a view a fraction of a point over an edge.
constexpr double edgeSlack = 1;

// The slack is granted on each edge separately: against an outer right edge of 390, an inner one
// at 390.8 passes and one at 391.5 does not.
bool within(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.minX() >= outer.minX() - edgeSlack && inner.minY() >= outer.minY() - edgeSlack &&
           inner.maxX() <= outer.maxX() + edgeSlack && inner.maxY() <= outer.maxY() + edgeSlack;
}

// Whether scrolling the view's scroll view brings the whole view in: it lies in the content.
bool scrollsIntoView(const VisibleView& seen) {
    const ui::ScrollView* scroller = seen.scroller;
    if (!scroller || !scroller->scrollEnabled) return false;
    // The whole bounds are tested, not the clipped part, because scrolling can uncover what is
    // clipped now. Only the nearest scroll view is asked; one further out is not considered.
    const ui::Rect inContent = seen.view->convertRectTo(seen.view->bounds(), scroller);
    const ui::EdgeInsets inset = scroller->contentInset();
    const ui::Size content = scroller->contentSize();
    // Insets widen the reachable area on both sides: content 900 high with insets of 20 above and
    // 30 below reaches from -20 to 930, hence a height of 950.
    const ui::Rect reach(-inset.left, -inset.top, content.width + inset.left + inset.right,
                         content.height + inset.top + inset.bottom);
    return within(inContent, reach);
}

std::string size(const ui::Rect& r) { return points(r.width()) + " x " + points(r.height()) + " pt"; }

}  // namespace

// Aims a hit test at each live control and reports those it does not reach. It needs the live root
// besides the collected views, because the answer must come from the tree's own touch handling and
// not from what is painted.
void checkCoveredControls(const VisibleViews& views, ui::View& root, std::vector<Finding>& found) {
    for (const VisibleView& seen : views.all()) {
        const ui::Control* control = liveControl(seen);
        if (!control) continue;
        // The centre is that of the part left visible, so a control half scrolled out of its list
        // is tried where a person would tap it, not at a point its list has clipped away.
        const ui::Rect shown = seen.frame.intersection(seen.clip).intersection(views.rootBounds());
        if (shown.isEmpty()) continue;
        const ui::Point centre{shown.midX(), shown.midY()};
        const ui::View* hit = root.hitTest(centre);
        // A hit on a view inside the control, such as its title, still counts as reaching it.
        if (hit && hit->isDescendantOf(control)) continue;
        const auto texts = hit ? hit->texts() : std::vector<std::string>{};
        found.push_back(findingOn(seen, Check::CoveredControl,
                                  hit ? "its centre is covered by " + hit->className() +
                                            (texts.empty() ? std::string() : " \"" + texts.front() + "\"")
                                      : std::string("a tap on its centre reaches nothing")));
    }
}

void checkOffScreen(const VisibleViews& views, std::vector<Finding>& found) {
    const ui::Rect screen = views.rootBounds();
    for (const VisibleView& seen : views.all()) {
        // A control's own title and picture go with it.
        const bool text = textLabel(*seen.view) && !insideAControl(*seen.view);
        if (!liveControl(seen) && !text) continue;
        const ui::Rect shown = seen.frame.intersection(seen.clip);
        // A view wholly outside the window is passed over: only one that straddles an edge is
        // reported. Since `shown` is already clipped, parts hidden by an ancestor do not count as
        // cut off by the window.
        if (!shown.intersects(screen) || within(shown, screen) || scrollsIntoView(seen)) continue;
        const ui::Rect inside = shown.intersection(screen);
        found.push_back(findingOn(seen, Check::OffScreen,
                                  "the screen shows " + size(inside) + " of its " + size(shown)));
    }
}

// Probes the corners of a square of the minimum size centred on the control, and reports the
// control if it refuses any of them. With a minimum of 44 the probes lie 21.5 points from the
// centre: a control 44 wide is asked at 0.5 and 43.5, one 40 wide at -1.5 and 41.5, which it
// passes only if pointInside reaches beyond its bounds.
void checkSmallTargets(const VisibleViews& views, const AuditOptions& options, std::vector<Finding>& found) {
    const double half = options.minimumTarget / 2;
    for (const VisibleView& seen : views.all()) {
        const ui::Control* control = liveControl(seen);
        if (!control) continue;
        // A control may take touches beyond its bounds: its touch area is what pointInside takes.
        const ui::Rect b = control->bounds();
        // Keeps the probes off the exact edge, where a control of just the minimum size could
        // refuse a point on its border.
        const double inset = 0.5;
        const ui::Point corners[] = {{b.midX() - half + inset, b.midY() - half + inset},
                                     {b.midX() + half - inset, b.midY() - half + inset},
                                     {b.midX() - half + inset, b.midY() + half - inset},
                                     {b.midX() + half - inset, b.midY() + half - inset}};
        bool large = true;
        for (const ui::Point& corner : corners) large = large && control->pointInside(corner);
        if (!large)
            found.push_back(findingOn(seen, Check::SmallTarget,
                                      "its touch area is " + size(b) + ", under " + points(options.minimumTarget) +
                                          " x " + points(options.minimumTarget)));
    }
}

}  // namespace pf::audit
