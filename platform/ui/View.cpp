/*
 * Holds a view's geometry, its place in the tree, point conversion and hit-testing. Only bounds,
 * centre and transform are stored; the frame is worked out from them, and conversion climbs to the
 * root and down again one superview at a time. Views are inserted and reordered through attach and
 * removed through detachFromSuperview, which call the hooks in a fixed order. Setters end in
 * touch(), which moves the shared change stamp, and a new size also resizes the subviews by their
 * masks and marks the view for layoutIfNeeded.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"

namespace pf::ui {

namespace {
std::uint64_t& stamp() {
    // A static inside the function is ready at first use, even for a view built during static
    // initialisation. It is a plain integer, so views belong to one thread.
    static std::uint64_t value = 0;
    return value;
}
}  // namespace

std::uint64_t View::changeStamp() { return stamp(); }
void View::touch() { ++stamp(); }

View::View(Rect frame) { setFrame(frame); }

View::~View() {
    // Subviews and recognisers may be held elsewhere and outlive this view, so their link back to
    // it is cut here. No removal hook runs.
    for (auto& v : subviews_) v->superview_ = nullptr;
    for (auto& g : gestures_) g->attachTo(nullptr);
    forgetAnimations(*this);
}

Rect View::frame() const {
    // The bounds are laid around the anchor at the origin, transformed, then moved to the centre.
    // A 100 by 50 view centred on (60, 45) has its frame at (10, 20); turned a quarter, the frame
    // is 50 by 100 at (35, -5).
    Rect local(Point{-bounds_.size.width * layer_.anchorPoint.x, -bounds_.size.height * layer_.anchorPoint.y},
               bounds_.size);
    if (!transform_.isIdentity()) local = transform_.applyToRect(local);
    return local.offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& f) {
    Size old = bounds_.size;
    if (transform_.isIdentity()) {
        // Only the size is taken, so the bounds origin, the scroll offset, survives a new frame.
        bounds_.size = f.size;
        center_ = {f.origin.x + f.size.width * layer_.anchorPoint.x, f.origin.y + f.size.height * layer_.anchorPoint.y};
    } else {
        // With a transform the frame only moves the view; its size stays.
        Rect current = frame();
        center_.x += f.origin.x - current.origin.x;
        center_.y += f.origin.y - current.origin.y;
    }
    if (!(old == bounds_.size)) {
        resizeSubviews(old);
        needsLayout_ = true;
    }
    touch();
}

void View::setBounds(const Rect& b) {
    // The centre stays, so a new size grows about the anchor: from 100 to 120 wide with the anchor
    // in the middle, the frame's left edge moves 10 to the left. A change of origin alone, as in
    // scrolling, asks for no layout.
    Size old = bounds_.size;
    bounds_ = b;
    if (!(old == b.size)) {
        resizeSubviews(old);
        needsLayout_ = true;
    }
    touch();
}

void View::setCenter(Point c) {
    center_ = c;
    touch();
}

void View::setTransform(const AffineTransform& t) {
    transform_ = t;
    touch();
}

void View::resizeSubviews(Size old) {
    // From an empty size there are no proportions to keep, so the first real size leaves the
    // subviews where they were put.
    if (!autoresizesSubviews || (old.width == 0 && old.height == 0)) return;
    double dw = bounds_.size.width - old.width, dh = bounds_.size.height - old.height;
    for (auto& v : subviews_) {
        unsigned m = v->autoresizingMask;
        if (m == AutoresizingNone) continue;
        Rect f = v->frame();
        auto share = [](double delta, bool a, bool b, bool c) {
            int n = a + b + c;
            return n ? delta / n : 0.0;
        };
        // The change is split evenly among the flexible parts. If the superview grows from 100 to
        // 160 wide, a subview with flexible left margin and width moves by 30 and widens by 30; a
        // right margin's share needs no step, as it is the space left over.
        double hx = share(dw, m & FlexibleLeftMargin, m & FlexibleWidth, m & FlexibleRightMargin);
        double hy = share(dh, m & FlexibleTopMargin, m & FlexibleHeight, m & FlexibleBottomMargin);
        if (m & FlexibleLeftMargin) f.origin.x += hx;
        if (m & FlexibleWidth) f.size.width += hx;
        if (m & FlexibleTopMargin) f.origin.y += hy;
        if (m & FlexibleHeight) f.size.height += hy;
        // Goes through setFrame so that the subview resizes its own subviews in turn.
        v->setFrame(f);
    }
}

// ---- hierarchy ----

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    // Read before the move, because window() climbs the superview links that change below.
    Window* oldWindow = view->window();
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        std::size_t from = static_cast<std::size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // The index counts places before the removal. Moving A to 3 in A, B, C, D takes it out,
        // lowers the index to 2 and gives B, C, A, D: still just before D. Such a reorder calls no
        // hooks.
        if (index > from) --index;
        subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
        touch();
        return;
    }
    view->willMoveToSuperview(this);
    // Quiet for the view: its superview and window hooks run once for the whole move, and it never
    // sees a null window in between. The old superview still gets willRemoveSubview.
    if (view->superview_) view->detachFromSuperview(false);
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    view->superview_ = this;
    view->didMoveToSuperview();
    didAddSubview(view.get());
    // Needs superview_ set, as window() and the hooks read the new tree.
    view->notifyWindowChange(oldWindow, window());
    touch();
}

void View::addSubview(const std::shared_ptr<View>& view) { attach(view, subviews_.size()); }

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) { attach(view, index); }

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling) {
    for (std::size_t i = 0; i < subviews_.size(); ++i)
        if (subviews_[i].get() == sibling) return attach(view, i);
    // With no such sibling here, the view goes on top.
    addSubview(view);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling) {
    for (std::size_t i = 0; i < subviews_.size(); ++i)
        if (subviews_[i].get() == sibling) return attach(view, i + 1);
    addSubview(view);
}

void View::detachFromSuperview(bool notify) {
    View* parent = superview_;
    if (!parent) return;
    auto self = shared_from_this();  // keep alive through the hooks
    Window* oldWindow = window();
    // Called while the view is still in the list and still linked, so the hook sees the tree as it
    // was.
    parent->willRemoveSubview(this);
    if (notify) willMoveToSuperview(nullptr);
    auto& list = parent->subviews_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    superview_ = nullptr;
    if (notify) {
        didMoveToSuperview();
        notifyWindowChange(oldWindow, nullptr);
    }
    touch();
}

void View::removeFromSuperview() { detachFromSuperview(true); }

void View::notifyWindowChange(Window* oldWindow, Window* newWindow) {
    // A move within one window, or between trees without one, tells the views nothing.
    if (oldWindow == newWindow) return;
    willMoveToWindow(newWindow);
    // Iterates over a copy, since a hook may add or remove subviews. The will hooks run from the
    // top down, the did hooks from the bottom up.
    auto children = subviews_;
    for (auto& v : children) v->notifyWindowChange(oldWindow, newWindow);
    didMoveToWindow();
    if (!newWindow) Keyboard::shared().viewLeftWindow(*this);
    else Keyboard::shared().viewEnteredWindow(*this);
}

void View::bringSubviewToFront(const View* view) {
    for (auto& v : subviews_)
        if (v.get() == view) {
            // attach erases the list entry that v refers to, so it needs a pointer of its own, and
            // the loop must end right after.
            auto keep = v;
            attach(keep, subviews_.size());
            return;
        }
}

void View::sendSubviewToBack(const View* view) {
    for (auto& v : subviews_)
        if (v.get() == view) {
            auto keep = v;
            attach(keep, 0);
            return;
        }
}

void View::exchangeSubviews(std::size_t i, std::size_t j) {
    if (i >= subviews_.size() || j >= subviews_.size()) return;
    std::swap(subviews_[i], subviews_[j]);
    touch();
}

bool View::isDescendantOf(const View* other) const {
    // A view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_)
        if (v == other) return true;
    return false;
}

std::shared_ptr<View> View::viewWithTag(int t) {
    // Tags start at 0, so a search for 0 stops at the first untagged view, often this one.
    if (tag == t) return shared_from_this();
    for (auto& v : subviews_)
        if (auto found = v->viewWithTag(t)) return found;
    return nullptr;
}

Window* View::window() const {
    const View* v = this;
    while (v->superview_) v = v->superview_;
    return const_cast<View*>(v)->asWindow();
}

// ---- appearance ----

void View::setHidden(bool h) {
    hidden_ = h;
    touch();
}

void View::setAlpha(double a) {
    alpha_ = std::clamp(a, 0.0, 1.0);
    touch();
}

void View::setBackgroundColor(const Color& c) {
    backgroundColor_ = c;
    touch();
}

void View::setClipsToBounds(bool c) {
    clipsToBounds_ = c;
    touch();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared first, so a setNeedsLayout made inside layoutSubviews holds for the next pass.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copied after layoutSubviews, so subviews it has just added are laid out too.
    auto children = subviews_;
    for (auto& v : children) v->layoutIfNeeded();
}

void View::sizeToFit() {
    Size s = sizeThatFits(Size{0, 0});
    Rect f = frame();
    setFrame(Rect(f.origin, s));
}

// ---- conversion ----

Point View::pointToSuperview(Point p) const {
    // Takes off the scroll offset and measures from the anchor, about which the transform turns.
    // With bounds origin (0, 200), size 100 by 100 and centre (50, 50), the point (10, 210)
    // becomes (-40, -40) and lands at (10, 10).
    const Point anchored{p.x - bounds_.origin.x - bounds_.size.width * layer_.anchorPoint.x,
                         p.y - bounds_.origin.y - bounds_.size.height * layer_.anchorPoint.y};
    const Point turned = transform_.isIdentity() ? anchored : transform_.apply(anchored);
    return {turned.x + center_.x, turned.y + center_.y};
}

Point View::pointFromSuperview(Point p) const {
    // Undoes pointToSuperview in the opposite order: centre, transform, then anchor and scroll
    // offset.
    const Point offset{p.x - center_.x, p.y - center_.y};
    const Point anchored = transform_.isIdentity() ? offset : transform_.inverted().apply(offset);
    return {anchored.x + bounds_.origin.x + bounds_.size.width * layer_.anchorPoint.x,
            anchored.y + bounds_.origin.y + bounds_.size.height * layer_.anchorPoint.y};
}

namespace {
// A point of view v's bounds space in the coordinates of the root of its tree, and back.
Point toRoot(const View* v, Point p) {
    // Stops at the root without applying the root's own centre or transform, so root coordinates
    // are the root's bounds space.
    for (; v && v->superview(); v = v->superview()) p = v->pointToSuperview(p);
    return p;
}

Point fromRoot(const View* v, Point p) {
    // Links lead only upwards while the conversion runs downwards, so the path is gathered first
    // and walked in reverse.
    std::vector<const View*> chain;
    for (; v && v->superview(); v = v->superview()) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->pointFromSuperview(p);
    return p;
}

}  // namespace

Point View::convertPointTo(Point p, const View* to) const {
    // Both views should be in one tree: the root point is handed on as it is, whichever root it
    // came from.
    const Point root = toRoot(this, p);
    return to ? fromRoot(to, root) : root;
}

Point View::convertPointFrom(Point p, const View* from) const { return fromRoot(this, from ? toRoot(from, p) : p); }

Rect View::convertRectTo(const Rect& r, const View* to) const {
    return boundingBoxOfCorners(r, [&](Point p) { return convertPointTo(p, to); });
}

Rect View::convertRectFrom(const Rect& r, const View* from) const {
    return boundingBoxOfCorners(r, [&](Point p) { return convertPointFrom(p, from); });
}

// ---- hit-testing ----

View* View::hitTest(Point p) {
    // Any of these shuts out the whole subtree, not just this view.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled) return nullptr;
    bool inside = pointInside(p);
    // Without clipping the search goes on, so a subview that sticks out of its superview can still
    // be hit there.
    if (!inside && clipsToBounds_) return nullptr;
    auto children = subviews_;
    // Later subviews lie on top, so they are asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        View* child = it->get();
        if (View* hit = child->hitTest(child->pointFromSuperview(p))) return hit;
    }
    return inside ? this : nullptr;
}

// ---- gestures ----

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g) {
    if (!g) return;
    g->attachTo(this);
    gestures_.push_back(g);
}

void View::removeGestureRecognizer(const GestureRecognizer* g) {
    // Detached before it leaves the list, since the list may hold the last reference.
    for (auto& item : gestures_)
        if (item.get() == g) item->attachTo(nullptr);
    std::erase_if(gestures_, [g](const auto& item) { return item.get() == g; });
}

}  // namespace pf::ui

namespace pf::ui {

// ---- responder chain, inspection, copies ----

Responder* View::nextResponder() const {
    if (ownerController_) return ownerController_;
    return superview_;
}

ViewController* View::viewController() const {
    for (Responder* r = nextResponder(); r; r = r->nextResponder())
        if (ViewController* c = r->asViewController()) return c;
    return nullptr;
}

pf::Value View::inspect() const {
    // Reported in root coordinates, unlike frame(), which is in the superview's.
    Rect f = convertRectTo(bounds_, nullptr);
    pf::Value out;
    out.set("class", className());
    out.set("frame", pf::Value::object({{"x", f.x()}, {"y", f.y()}, {"width", f.width()}, {"height", f.height()}}));
    out.set("hidden", hidden_);
    out.set("alpha", alpha_);
    // Tag, labels and texts are written only when set, so a reader must take a missing key as 0 or
    // empty.
    if (tag) out.set("tag", tag);
    if (!accessibilityLabel.empty()) out.set("accessibilityLabel", accessibilityLabel);
    if (!accessibilityIdentifier.empty()) out.set("accessibilityIdentifier", accessibilityIdentifier);
    auto shown = texts();
    if (!shown.empty()) {
        pf::ValueList list;
        for (auto& t : shown) list.emplace_back(t);
        out.set("texts", pf::Value(std::move(list)));
    }
    return out;
}

std::shared_ptr<View> View::clone() const {
    // Makes a plain View, so a subclass that must keep its kind in a copy has to override this.
    auto copy = std::make_shared<View>();
    copyPropertiesTo(*copy);
    return copy;
}

void View::copyPropertiesTo(View& copy) const {
    // Written straight to the fields, as the setters would resize subviews or depend on the order
    // of the calls. Recognisers and the owning controller are not copied.
    copy.bounds_ = bounds_;
    copy.center_ = center_;
    copy.transform_ = transform_;
    copy.hidden_ = hidden_;
    copy.alpha_ = alpha_;
    copy.backgroundColor_ = backgroundColor_;
    copy.clipsToBounds_ = clipsToBounds_;
    // The mask, sublayers and contents are shared pointers, so the copy shows the same objects and
    // a change to one of them reaches both views.
    copy.layer_ = layer_;
    copy.opaque = opaque;
    copy.contentMode = contentMode;
    copy.tintColor = tintColor;
    copy.tag = tag;
    copy.userInteractionEnabled = userInteractionEnabled;
    copy.exclusiveTouch = exclusiveTouch;
    copy.multipleTouchEnabled = multipleTouchEnabled;
    copy.accessibilityLabel = accessibilityLabel;
    copy.accessibilityIdentifier = accessibilityIdentifier;
    copy.autoresizingMask = autoresizingMask;
    copy.autoresizesSubviews = autoresizesSubviews;
    // Each subview is copied by its own clone, so overrides apply all the way down.
    for (auto& v : subviews_) copy.addSubview(v->clone());
    touch();
}

}  // namespace pf::ui
