#include "platform/render/OpaqueCover.h"

#include <cmath>
#include <optional>
#include <utility>

#include "platform/render/Painter.h"

namespace pf::render {

namespace {

// Below cairo's fixed-point step (1/256 pixel): an edge this close to a pixel's edge lies on it.
constexpr double kOnEdge = 1e-6;

// A view whose background leaves every pixel of its bounds opaque before anything else of it is
// drawn, when drawn as a root (without its transform).
bool fillsOpaquely(const ui::View& view) {
    const ui::Color& background = view.backgroundColor();
    return isFinite(view.bounds()) && view.alpha() >= 1 && !view.layer().mask && view.layer().cornerRadius <= 0 && !background.pattern &&
           background.a >= 1 && !view.bounds().isEmpty();
}

bool fillsFrameOpaquely(const ui::View& child) {
    return !child.hidden() && coversArea(child) && child.transform().isIdentity() && fillsOpaquely(child);
}

// A user-space box in device space, its corners ordered.
struct DeviceBox {
    double x1, y1, x2, y2;
};

DeviceBox toDevice(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return {x1, y1, x2, y2};
}

cairo_rectangle_int_t pixelRect(double left, double top, double right, double bottom) {
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

// The device pixels wholly inside `r` (user space); none unless user space maps onto device space
// by scale and offset alone.
std::optional<cairo_rectangle_int_t> wholePixelsIn(cairo_t* cr, double x1, double y1, double x2, double y2) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0) return std::nullopt;
    DeviceBox d = toDevice(cr, x1, y1, x2, y2);
    double left = std::ceil(d.x1 - kOnEdge), top = std::ceil(d.y1 - kOnEdge);
    double right = std::floor(d.x2 + kOnEdge), bottom = std::floor(d.y2 + kOnEdge);
    if (right <= left || bottom <= top) return std::nullopt;
    return pixelRect(left, top, right, bottom);
}

std::optional<cairo_rectangle_int_t> wholePixelsIn(cairo_t* cr, const ui::Rect& r) {
    return wholePixelsIn(cr, r.minX(), r.minY(), r.maxX(), r.maxY());
}

// The device pixels that `r` (user space) reaches at all.
cairo_rectangle_int_t touchedPixels(cairo_t* cr, const ui::Rect& r) {
    DeviceBox d = toDevice(cr, r.minX(), r.minY(), r.maxX(), r.maxY());
    return pixelRect(std::floor(d.x1 + kOnEdge), std::floor(d.y1 + kOnEdge), std::ceil(d.x2 - kOnEdge),
                     std::ceil(d.y2 - kOnEdge));
}

void add(cairo_region_t* region, const std::optional<cairo_rectangle_int_t>& pixels) {
    if (pixels) cairo_region_union_rectangle(region, &*pixels);
}

// The pixels wholly inside the current clip, or nothing when the clip is not made of rectangles.
cairo_region_t* clipInterior(cairo_t* cr) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_region_t* interior = nullptr;
    if (list->status == CAIRO_STATUS_SUCCESS) {
        interior = cairo_region_create();
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& r = list->rectangles[i];
            add(interior, wholePixelsIn(cr, r.x, r.y, r.x + r.width, r.y + r.height));
        }
    }
    cairo_rectangle_list_destroy(list);
    return interior;
}

}  // namespace

OpaqueCover OpaqueCover::ofSubviews(cairo_t* cr, const ui::View& view, const ui::Rect* childClip) {
    OpaqueCover cover;
    cover.region_.reset(cairo_region_create());
    addSubviews(cr, view, cover.region_.get());
    if (cover.empty()) return {};
    if (childClip) {
        std::optional<cairo_rectangle_int_t> clip = wholePixelsIn(cr, *childClip);
        if (!clip) return {};
        cairo_region_intersect_rectangle(cover.region_.get(), &*clip);
    }
    std::unique_ptr<cairo_region_t, RegionDeleter> interior(clipInterior(cr));
    if (!interior) return {};
    cairo_region_intersect(cover.region_.get(), interior.get());
    return cover;
}

// A subview without an opaque background covers what its own subviews cover, as long as it
// draws them unchanged: at full alpha, without a mask or a transform, and under no rounded clip.
void OpaqueCover::addSubviews(cairo_t* cr, const ui::View& view, cairo_region_t* into) {
    for (const auto& child : view.subviews()) {
        if (fillsFrameOpaquely(*child)) {
            add(into, wholePixelsIn(cr, child->frame()));
            continue;
        }
        const ui::View& c = *child;
        bool unchanged = !c.hidden() && coversArea(c) && c.alpha() >= 1 && !c.layer().mask && c.transform().isIdentity();
        if (!unchanged || c.subviews().empty() || clipRadius(c) > 0) continue;
        std::unique_ptr<cairo_region_t, RegionDeleter> inner(cairo_region_create());
        cairo_save(cr);
        cairo_translate(cr, c.frame().minX() - c.bounds().minX(), c.frame().minY() - c.bounds().minY());
        addSubviews(cr, c, inner.get());
        std::optional<cairo_rectangle_int_t> clip = clipsSubviews(c) ? wholePixelsIn(cr, c.bounds()) : std::nullopt;
        cairo_restore(cr);
        if (clipsSubviews(c)) {
            if (!clip) continue;
            cairo_region_intersect_rectangle(inner.get(), &*clip);
        }
        cairo_region_union(into, inner.get());
    }
}

OpaqueCover OpaqueCover::ofRoot(cairo_t* cr, const ui::View& root) {
    OpaqueCover cover;
    if (!fillsOpaquely(root)) return cover;
    std::unique_ptr<cairo_region_t, RegionDeleter> interior(clipInterior(cr));
    std::optional<cairo_rectangle_int_t> pixels = wholePixelsIn(cr, ui::Rect(ui::Point(), root.bounds().size));
    if (!interior || !pixels) return cover;
    cover.region_.reset(cairo_region_create_rectangle(&*pixels));
    cairo_region_intersect(cover.region_.get(), interior.get());
    return cover;
}

bool OpaqueCover::empty() const { return !region_ || cairo_region_is_empty(region_.get()); }

bool OpaqueCover::covers(cairo_t* cr, const ui::Rect& r) const {
    if (empty()) return false;
    cairo_rectangle_int_t touched = touchedPixels(cr, r);
    return cairo_region_contains_rectangle(region_.get(), &touched) == CAIRO_REGION_OVERLAP_IN;
}

bool OpaqueCover::onWholePixels(cairo_t* cr, const ui::Rect& r) {
    std::optional<cairo_rectangle_int_t> inside = wholePixelsIn(cr, r);
    cairo_rectangle_int_t touched = touchedPixels(cr, r);
    return inside && inside->x == touched.x && inside->y == touched.y && inside->width == touched.width &&
           inside->height == touched.height;
}

// The clip becomes what lies inside its extents and outside every covered rectangle: the
// rectangles of a region never overlap, so the even-odd rule leaves exactly that.
void OpaqueCover::clipOut(cairo_t* cr) const {
    if (empty()) return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_fill_rule_t rule = cairo_get_fill_rule(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_new_path(cr);
    cairo_rectangle(cr, std::floor(x1) - 1, std::floor(y1) - 1, std::ceil(x2) - std::floor(x1) + 2,
                    std::ceil(y2) - std::floor(y1) + 2);
    for (int i = 0, n = cairo_region_num_rectangles(region_.get()); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region_.get(), i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, rule);
    cairo_set_matrix(cr, &matrix);
}

}  // namespace pf::render
