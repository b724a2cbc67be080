/*
 * Spares a repeated drawing by copying pixels. paint works out the device box and, if the look,
 * the box and the pixels now in it match the last drawing, writes that drawing's result back.
 * Otherwise it stores those pixels, draws under a clip and stores the outcome, in that order. Both
 * copies hold the box's rows packed, without the surface's stride.
 */
#include "platform/render/KeptPixels.h"

#include <algorithm>
#include <cmath>

namespace pf::render {

namespace {

// Device coordinates serve as indices into the surface's memory, which takes an offset of 0, a
// scale of 1 and four bytes a pixel. Inside a pushed group the drawing would land on another
// surface.
bool drawsStraightOn(cairo_t* cr, cairo_surface_t* target) {
    if (cairo_get_group_target(cr) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    double dx = 0, dy = 0, sx = 0, sy = 0;
    cairo_surface_get_device_offset(target, &dx, &dy);
    cairo_surface_get_device_scale(target, &sx, &sy);
    return (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) && dx == 0 && dy == 0 && sx == 1 && sy == 1;
}

// boxFor turns the shifts into ints, so 12.5 is refused; a negative one would index before the
// surface's pixels.
bool scaledAndShiftedWhole(const cairo_matrix_t& m) {
    return m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0) &&
           m.x0 >= 0 && m.y0 >= 0;
}

// A clip of one rectangle around the box leaves all of it to the drawing; any other clip could
// leave out pixels that a copy would overwrite.
bool unclipped(cairo_t* cr, int x, int y, int width, int height) {
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool whole = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1;
    if (whole) {
        // cairo lists the clip in user space. Two corners are enough to convert it, as boxFor has
        // already ruled out rotation and flips.
        const cairo_rectangle_t& r = list->rectangles[0];
        double x1 = r.x, y1 = r.y, x2 = r.x + r.width, y2 = r.y + r.height;
        cairo_user_to_device(cr, &x1, &y1);
        cairo_user_to_device(cr, &x2, &y2);
        whole = x1 <= x && y1 <= y && x2 >= x + width && y2 >= y + height;
    }
    cairo_rectangle_list_destroy(list);
    return whole;
}

void drawClipped(cairo_t* cr, int x, int y, int width, int height, const std::function<void(cairo_t*)>& draw) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_save(cr);
    // The box is in device pixels, so its clip is set without the matrix; `draw` then gets the
    // caller's matrix back.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_matrix(cr, &m);
    draw(cr);
    cairo_restore(cr);
}

}  // namespace

std::uint32_t* KeptPixels::Box::row(int i) const {
    unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride counts bytes, so it applies before the cast; x counts pixels and comes after.
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y + i) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<std::uint32_t*>(data + offset) + x;
}

std::optional<KeptPixels::Box> KeptPixels::boxFor(cairo_t* cr, ui::Size size) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (!drawsStraightOn(cr, target) || !scaledAndShiftedWhole(m)) return std::nullopt;
    Box box{target, static_cast<int>(m.x0), static_cast<int>(m.y0), 0, 0, m.xx, m.yy};
    // Rounded up to take in pixels reached in part: 50.3 at scale 2 is 100.6, so 101. The 1e-9
    // stops a product a hair above 240 from becoming 241.
    box.width = std::min(static_cast<int>(std::ceil(size.width * m.xx - 1e-9)), cairo_image_surface_get_width(target) - box.x);
    box.height = std::min(static_cast<int>(std::ceil(size.height * m.yy - 1e-9)), cairo_image_surface_get_height(target) - box.y);
    if (box.width <= 0 || box.height <= 0 || !unclipped(cr, box.x, box.y, box.width, box.height)) return std::nullopt;
    return box;
}

// `sameLook` has to compare with the last call that returned true, since a refused one keeps
// nothing.
bool KeptPixels::paint(cairo_t* cr, ui::Size size, bool sameLook, const std::function<void(cairo_t*)>& draw) {
    std::optional<Box> box = boxFor(cr, size);
    if (!box) return false;
    cairo_surface_flush(box->surface);
    // Before the first drawing at_ has a null surface and can't match. The box is compared first
    // because holds reads as many kept pixels as the box has.
    if (sameLook && *box == at_ && holds(*box, beneath_)) {
        put(*box, drawn_);
        cairo_surface_mark_dirty_rectangle(box->surface, box->x, box->y, box->width, box->height);
        return true;
    }
    take(*box, beneath_);
    drawClipped(cr, box->x, box->y, box->width, box->height, draw);
    cairo_surface_flush(box->surface);
    take(*box, drawn_);
    at_ = *box;
    return true;
}

bool KeptPixels::holds(const Box& box, const std::vector<std::uint32_t>& kept) {
    for (int i = 0; i < box.height; ++i) {
        auto from = kept.begin() + static_cast<std::ptrdiff_t>(i) * box.width;
        if (!std::equal(box.row(i), box.row(i) + box.width, from)) return false;
    }
    return true;
}

void KeptPixels::take(const Box& box, std::vector<std::uint32_t>& into) {
    into.resize(static_cast<std::size_t>(box.width) * box.height);
    for (int i = 0; i < box.height; ++i)
        std::copy_n(box.row(i), box.width, into.begin() + static_cast<std::ptrdiff_t>(i) * box.width);
}

// Writes to memory without cairo knowing, so paint flushes the surface before and marks the box
// dirty after.
void KeptPixels::put(const Box& box, const std::vector<std::uint32_t>& from) {
    for (int i = 0; i < box.height; ++i)
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(i) * box.width, box.width, box.row(i));
}

}  // namespace pf::render
