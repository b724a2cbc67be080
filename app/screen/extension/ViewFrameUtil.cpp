/*
 * Reads and writes view geometry through a few shared helpers. Frame getters go through frameOf,
 * and setters through changeFrame or changeCenter, which fetch a copy, let a lambda edit it and
 * store it whole. The screen positions come from one walk up the superviews in chainSum. Nothing
 * is cached, so a result holds only until a view in the chain moves or scrolls.
 */
#include "app/screen/extension/ViewFrameUtil.h"

#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace ViewFrameUtil {

namespace {

using pf::ui::Rect;
using pf::ui::View;

// The default Rect is what makes the frame getters answer 0 for an absent view.
Rect frameOf(const View* view) { return view ? view->frame() : Rect(); }

// The lambda gets a local copy by reference, so its edits reach the view only through setFrame, in
// one write even when several fields change.
template <typename Change>
void changeFrame(View* view, Change change) {
    if (!view) return;
    Rect frame = view->frame();
    change(frame);
    view->setFrame(frame);
}

// Works on the view's centre directly, so the centre setters need no arithmetic with the size.
template <typename Change>
void changeCenter(View* view, Change change) {
    if (!view) return;
    pf::ui::Point center = view->center();
    change(center);
    view->setCenter(center);
}

// The sum of one coordinate over a view and its superviews, less scroll offsets when asked.
template <typename Coordinate>
double chainSum(const View* view, Coordinate coordinate, bool lessScrollOffsets) {
    double sum = 0;
    // The walk starts at the view itself. A view at x 10 inside a scroll view at x 5 scrolled by
    // 30 gives 10 + 5 = 15, or -15 when offsets are taken off.
    for (const View* v = view; v; v = v->superview()) {
        sum += coordinate(v->frame().origin);
        // The same coordinate function reads the frame origin and the content offset, so x is
        // never mixed with y.
        if (auto* scroll = dynamic_cast<const pf::ui::ScrollView*>(v); scroll && lessScrollOffsets)
            sum -= coordinate(scroll->contentOffset());
    }
    return sum;
}

double pointX(pf::ui::Point p) { return p.x; }
double pointY(pf::ui::Point p) { return p.y; }

bool statusBarLandscape() {
    return pf::ui::isLandscape(pf::ui::Application::shared().statusBar().orientation);
}

}  // namespace

double left(const View* view) { return frameOf(view).origin.x; }
void setLeft(View* view, double x) { changeFrame(view, [&](Rect& f) { f.origin.x = x; }); }
double top(const View* view) { return frameOf(view).origin.y; }
void setTop(View* view, double y) { changeFrame(view, [&](Rect& f) { f.origin.y = y; }); }
double right(const View* view) { return left(view) + width(view); }
// With a width of 40, a right edge of 100 puts x at 60. To change both width and right edge, set
// the width first, since setWidth keeps x and so moves the right edge.
void setRight(View* view, double r) { changeFrame(view, [&](Rect& f) { f.origin.x = r - f.size.width; }); }
double bottom(const View* view) { return top(view) + height(view); }
// With a height of 20, a bottom of 50 puts y at 30; here too the height has to be set first.
void setBottom(View* view, double b) { changeFrame(view, [&](Rect& f) { f.origin.y = b - f.size.height; }); }
double centerX(const View* view) { return view ? view->center().x : 0; }
void setCenterX(View* view, double x) { changeCenter(view, [&](pf::ui::Point& c) { c.x = x; }); }
double centerY(const View* view) { return view ? view->center().y : 0; }
void setCenterY(View* view, double y) { changeCenter(view, [&](pf::ui::Point& c) { c.y = y; }); }
double width(const View* view) { return frameOf(view).size.width; }
void setWidth(View* view, double w) { changeFrame(view, [&](Rect& f) { f.size.width = w; }); }
double height(const View* view) { return frameOf(view).size.height; }
void setHeight(View* view, double h) { changeFrame(view, [&](Rect& f) { f.size.height = h; }); }
pf::ui::Point origin(const View* view) { return frameOf(view).origin; }
void setOrigin(View* view, pf::ui::Point o) { changeFrame(view, [&](Rect& f) { f.origin = o; }); }
pf::ui::Size size(const View* view) { return frameOf(view).size; }
void setSize(View* view, pf::ui::Size s) { changeFrame(view, [&](Rect& f) { f.size = s; }); }

double screenX(const View* view) { return chainSum(view, pointX, false); }
double screenY(const View* view) { return chainSum(view, pointY, false); }
double screenViewX(const View* view) { return chainSum(view, pointX, true); }
double screenViewY(const View* view) { return chainSum(view, pointY, true); }

// The position allows for scrolling, while the size is the view's own frame size.
Rect screenFrame(const View* view) { return Rect(screenViewX(view), screenViewY(view), width(view), height(view)); }

pf::ui::Point offsetFromView(const View* view, const View* other) {
    pf::ui::Point sum;
    // A view at (10, 20) in a container at (5, 5) directly inside `other` gives (15, 25). Scroll
    // offsets are not taken off, and passing the same view twice gives (0, 0).
    for (const View* v = view; v && v != other; v = v->superview()) {
        sum.x += left(v);
        sum.y += top(v);
    }
    return sum;
}

// A frame 320 wide and 480 high reports a width of 480 while the status bar is in landscape; the
// frame itself is not changed.
double orientationWidth(const View* view) { return statusBarLandscape() ? height(view) : width(view); }
double orientationHeight(const View* view) { return statusBarLandscape() ? width(view) : height(view); }

}  // namespace ViewFrameUtil
