/*
 * Plain value types for layout and drawing, compared field by field and exactly. A rectangle may
 * carry a negative size: its edges are then read in sorted order, while isEmpty still calls it
 * empty. Transforms act on points; rectangles go through them by way of their corners and come
 * back as an upright bounding box.
 */
#pragma once
// Points, sizes, rectangles, insets and affine transforms in points.
#include <algorithm>
#include <cmath>

namespace pf::ui {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Sorted edges: origin 10 with width -4 spans 6 to 10, so code built on the min and max edges
    // works for either sign.
    double minX() const { return std::fmin(origin.x, origin.x + size.width); }
    double minY() const { return std::fmin(origin.y, origin.y + size.height); }
    double maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    double maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // The far edges are outside, so a point at x = 10 belongs to the span 10 to 20 and not to its
    // neighbour 0 to 10.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& o) const;
    Rect intersection(const Rect& o) const;
    Rect unionWith(const Rect& o) const;
    Rect offsetBy(double dx, double dy) const { return Rect(origin.x + dx, origin.y + dy, size.width, size.height); }
    Rect insetBy(double dx, double dy) const {
        // Nothing stops at zero: a width of 10 inset by 6 becomes -2, which isEmpty reports.
        // Negative insets grow the rectangle.
        return Rect(origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy);
    }
    Rect inset(const EdgeInsets& e) const {
        return Rect(origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// [a b 0; c d 0; tx ty 1], applied as x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform rotation(double radians);
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    bool isIdentity() const { return *this == AffineTransform{}; }
    // Order matters: scale 2 then translation 10 takes x = 1 to 12, the other way round to 22.
    AffineTransform concat(const AffineTransform& o) const;  // this, then o
    AffineTransform inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect applyToRect(const Rect& r) const;  // the bounding box
    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

// The smallest rectangle holding the rectangle's four corners, each taken through `map`.
template <class Map>
Rect boundingBoxOfCorners(const Rect& r, Map map) {
    // All four corners are needed, since after a rotation any of them can be the outermost.
    const Point corners[4] = {map(Point{r.minX(), r.minY()}), map(Point{r.maxX(), r.minY()}),
                              map(Point{r.minX(), r.maxY()}), map(Point{r.maxX(), r.maxY()})};
    // Starts from a real corner; starting from zero would pull the box out to the origin.
    double x1 = corners[0].x, x2 = x1, y1 = corners[0].y, y2 = y1;
    for (const Point& q : corners) {
        x1 = std::min(x1, q.x), x2 = std::max(x2, q.x);
        y1 = std::min(y1, q.y), y2 = std::max(y2, q.y);
    }
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

}  // namespace pf::ui
