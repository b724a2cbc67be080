#include "platform/render/Polyline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/Paint.h"

namespace pf::render {

using ui::Point;

namespace {

void tracePolyline(cairo_t* cr, std::initializer_list<Point> points, Point origin) {
    cairo_new_path(cr);
    bool first = true;
    for (Point p : points) {
        if (first) cairo_move_to(cr, p.x - origin.x, p.y - origin.y);
        else cairo_line_to(cr, p.x - origin.x, p.y - origin.y);
        first = false;
    }
}

void strokeRound(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Stroking a small round-joined polyline costs cairo about 14 µs, more than a table row's text,
// and every row of a list draws its chevron. Its coverage is the same wherever it lands at the
// same offset within a device pixel, so it is stroked once into an alpha mask per shape, width,
// scale and sub-pixel offset, and painted through that mask in whole device pixels.
class StrokeMasks {
public:
    static StrokeMasks& forThisThread() {
        thread_local StrokeMasks masks;
        return masks;
    }

    // False when the user space is turned or skewed: the caller strokes the path itself.
    bool paint(cairo_t* cr, std::initializer_list<Point> points, const ui::Color& color, double width) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0 || points.size() == 0) return false;
        const Point anchor = *points.begin();
        double x = anchor.x, y = anchor.y;
        cairo_user_to_device(cr, &x, &y);
        const double wholeX = std::floor(x), wholeY = std::floor(y);
        Key key{m.xx, m.yy, x - wholeX, y - wholeY, width, {}};
        for (Point p : points) key.shape.insert(key.shape.end(), {p.x - anchor.x, p.y - anchor.y});
        // A shape off every finite place has no mask (and no order among the kept ones).
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) ||
            !std::all_of(key.shape.begin(), key.shape.end(), [](double v) { return std::isfinite(v); }))
            return false;
        const Mask& mask = maskFor(key, points, anchor);
        cairo_new_path(cr);  // as a stroke leaves it
        cairo_save(cr);
        setSource(cr, color);  // a pattern keeps the user space it was set in
        cairo_identity_matrix(cr);
        cairo_mask_surface(cr, mask.surface.get(), wholeX + mask.left, wholeY + mask.top);
        cairo_restore(cr);
        return true;
    }

private:
    struct Key {
        double scaleX, scaleY, fractionX, fractionY, width;
        std::vector<double> shape;  // the points after the first, from the first
        bool operator<(const Key& o) const {
            return std::tie(scaleX, scaleY, fractionX, fractionY, width, shape) <
                   std::tie(o.scaleX, o.scaleY, o.fractionX, o.fractionY, o.width, o.shape);
        }
    };
    struct Mask {
        SurfacePtr surface;
        double left = 0, top = 0;  // of the mask, in device pixels from the anchor's whole pixel
    };
    static constexpr std::size_t kLimit = 64;
    std::map<Key, Mask> masks_;

    const Mask& maskFor(const Key& key, std::initializer_list<Point> points, Point anchor) {
        if (auto it = masks_.find(key); it != masks_.end()) return it->second;
        if (masks_.size() >= kLimit) masks_.clear();
        // The stroke's box in device pixels from the anchor's whole pixel, a pixel to spare.
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (Point p : points) {
            minX = std::min(minX, p.x - anchor.x), maxX = std::max(maxX, p.x - anchor.x);
            minY = std::min(minY, p.y - anchor.y), maxY = std::max(maxY, p.y - anchor.y);
        }
        const double reach = key.width / 2;
        Mask mask;
        mask.left = std::floor(key.fractionX + (minX - reach) * key.scaleX) - 1;
        mask.top = std::floor(key.fractionY + (minY - reach) * key.scaleY) - 1;
        const int w = static_cast<int>(std::ceil(key.fractionX + (maxX + reach) * key.scaleX - mask.left)) + 1;
        const int h = static_cast<int>(std::ceil(key.fractionY + (maxY + reach) * key.scaleY - mask.top)) + 1;
        mask.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
        cairo_t* cr = cairo_create(mask.surface.get());
        cairo_translate(cr, key.fractionX - mask.left, key.fractionY - mask.top);
        cairo_scale(cr, key.scaleX, key.scaleY);
        tracePolyline(cr, points, anchor);
        strokeRound(cr, key.width);
        cairo_destroy(cr);
        return masks_.emplace(key, std::move(mask)).first->second;
    }
};

}  // namespace

void strokePolyline(cairo_t* cr, std::initializer_list<Point> points, const ui::Color& color, double width) {
    if (StrokeMasks::forThisThread().paint(cr, points, color, width)) return;
    cairo_save(cr);
    tracePolyline(cr, points, Point{0, 0});
    setSource(cr, color);
    strokeRound(cr, width);
    cairo_restore(cr);
}

}  // namespace pf::render
