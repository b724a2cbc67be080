/*
 * Rectangle overlap and union, and the matrix arithmetic of the affine transforms.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>

namespace pf::ui {

bool Rect::intersects(const Rect& o) const { return !intersection(o).isEmpty(); }

Rect Rect::intersection(const Rect& o) const {
    double x1 = std::max(minX(), o.minX()), y1 = std::max(minY(), o.minY());
    double x2 = std::min(maxX(), o.maxX()), y2 = std::min(maxY(), o.maxY());
    // Rectangles that only share an edge do not overlap: spans 0 to 10 and 10 to 20 give x1 = x2 =
    // 10 and the empty rectangle.
    if (x2 <= x1 || y2 <= y1) return Rect();
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

Rect Rect::unionWith(const Rect& o) const {
    // An empty rectangle adds nothing, not even its origin, which would otherwise stretch the
    // union towards it.
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double x1 = std::min(minX(), o.minX()), y1 = std::min(minY(), o.minY());
    double x2 = std::max(maxX(), o.maxX()), y2 = std::max(maxY(), o.maxY());
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

AffineTransform AffineTransform::rotation(double r) {
    double c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    // A transform that flattens the plane has no inverse and comes back unchanged. Otherwise scale
    // 2 with tx 10 gives scale 0.5 with tx -5, taking 12 back to 1.
    if (det == 0) return *this;
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
    return boundingBoxOfCorners(r, [this](Point p) { return apply(p); });
}

}  // namespace pf::ui
