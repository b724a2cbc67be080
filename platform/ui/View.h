#pragma once
// The headless view tree. Frames and bounds are in points; a view's bounds origin is its scroll
// offset. Views are owned by their superview (shared), and know it weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace pf::ui {

class Window;
class GestureRecognizer;

// A stroked arc over the view's own drawing and below its subviews (a progress ring). Angles are
// in radians from the positive x axis; clockwise on the screen is the growing angle. Only the part
// up to `strokeEnd` (0 to 1) of the arc is stroked.
struct ShapeLayer {
    struct Arc {
        Point center;  // in the view's bounds
        double radius = 0;
        double startAngle = 0;
        double endAngle = 0;
        bool clockwise = true;
    };
    Arc path;
    Color strokeColor = Color::black();
    Color fillColor = Color::clear();
    double lineWidth = 1;
    bool roundCaps = false;
    double strokeEnd = 1;
    bool hidden = false;
};

// The layer's drawing properties that screens set directly.
struct Layer {
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    bool masksToBounds = false;
    Color shadowColor = Color::black();
    Size shadowOffset{0, -3};
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Point anchorPoint{0.5, 0.5};
    std::shared_ptr<class View> mask;  // alpha of the mask view's drawing limits this layer
    std::vector<std::shared_ptr<ShapeLayer>> sublayers;  // in drawing order
    // A picture drawn over the background, stretched to the bounds, under the view's own content
    // (the media engine puts the current video frame here).
    std::shared_ptr<const class Image> contents;
};

enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

enum class ContentMode {
    ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right,
    TopLeft, TopRight, BottomLeft, BottomRight
};

class View : public Responder, public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name that inspection and the JSON dump report.
    virtual std::string className() const { return "View"; }

    // Inspection: the texts this view shows (label text, current title, field text) and its
    // description for the JSON dump. Subclasses add their own members after View::inspect()'s.
    virtual std::vector<std::string> texts() const { return {}; }
    virtual pf::Value inspect() const;

    // A copy of this view and its subviews, in no superview. Subclasses copy their own state
    // after copyPropertiesTo.
    virtual std::shared_ptr<View> clone() const;

    // The responder chain: the owning controller for a controller's root view, else the superview.
    Responder* nextResponder() const override;
    // Set by the controller whose root view this is; held as a plain pointer, cleared by it.
    void setOwnerController(Responder* controller) { ownerController_ = controller; }
    ViewController* viewController() const;  // the first controller up the chain

    // Geometry. The frame reads as the bounding box of the transformed bounds.
    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    const AffineTransform& transform() const { return transform_; }
    void setTransform(const AffineTransform& t);

    // Hierarchy.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View* sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t i, std::size_t j);
    bool isDescendantOf(const View* other) const;
    // Depth-first, this view included.
    std::shared_ptr<View> viewWithTag(int tag);
    Window* window() const;
    virtual Window* asWindow() { return nullptr; }  // the window class answers itself
    std::shared_ptr<View> shared() { return shared_from_this(); }

    // Appearance.
    bool hidden() const { return hidden_; }
    void setHidden(bool h);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool c);
    bool opaque = false;
    ContentMode contentMode = ContentMode::ScaleToFill;
    Layer& layer() { touch(); return layer_; }
    const Layer& layer() const { return layer_; }
    Color tintColor;

    int tag = 0;
    bool userInteractionEnabled = true;
    bool exclusiveTouch = false;
    bool multipleTouchEnabled = false;
    std::string accessibilityLabel;
    std::string accessibilityIdentifier;

    unsigned autoresizingMask = AutoresizingNone;
    bool autoresizesSubviews = true;

    // Layout.
    virtual void layoutSubviews() {}
    void setNeedsLayout() { needsLayout_ = true; touch(); }
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();  // this view and its subviews, top down
    virtual Size sizeThatFits(Size size) const { return bounds_.size.width || bounds_.size.height ? bounds_.size : size; }
    void sizeToFit();
    virtual void setNeedsDisplay() { touch(); }
    // Drawing, called by the renderer only; behaviour never depends on it.
    virtual void drawRect(const Rect&) {}

    // Coordinate conversion; a null view means the window (or the root of this tree). Each step
    // up the tree honours the view's transform about its anchor, as the renderer draws it, so a
    // point keeps its place on the screen; a rectangle converts to the bounding box of its corners.
    Point convertPointTo(Point p, const View* to) const;
    Point convertPointFrom(Point p, const View* from) const;
    Rect convertRectTo(const Rect& r, const View* to) const;
    Rect convertRectFrom(const Rect& r, const View* from) const;
    // One step of that: a point of this view's bounds space in its superview's, and back.
    Point pointToSuperview(Point p) const;
    Point pointFromSuperview(Point p) const;

    // Hit-testing honours hidden, alpha under 0.01, user interaction and clipping superviews.
    virtual View* hitTest(Point p);
    virtual bool pointInside(Point p) const { return bounds_.contains(p); }

    // Gesture recognisers attached to this view.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g);
    void removeGestureRecognizer(const GestureRecognizer* g);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

    // Hooks.
    virtual void willMoveToSuperview(View*) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window*) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View*) {}
    virtual void willRemoveSubview(View*) {}
    // Set-up of a view made by a layout, once the whole load is made and wired (LayoutLoad.h);
    // a view made in code never runs it.
    virtual void awakeFromNib() {}

    // A counter bumped by every change to any view: the renderer redraws when it moved.
    static std::uint64_t changeStamp();
    static void touch();

protected:
    // Copies the View members and clones of the subviews into `copy`.
    void copyPropertiesTo(View& copy) const;

private:
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview(bool notify);
    void notifyWindowChange(Window* oldWindow, Window* newWindow);
    void resizeSubviews(Size oldSize);

    Rect bounds_;
    Point center_;
    AffineTransform transform_;
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_;
    bool clipsToBounds_ = false;
    Layer layer_;
    bool needsLayout_ = true;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    Responder* ownerController_ = nullptr;
};

// Makes a view of any kind: auto label = make<Label>(Rect(0, 0, 100, 20));
template <typename T, typename... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace pf::ui
