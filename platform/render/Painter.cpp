/*
 * Draws a view tree recursively: drawRoot and drawView set up the coordinate space, drawLayer
 * paints one view in it, and drawSubviews leads back to drawView for the children. The context's
 * matrix and clip are the shared state, so every level restores them before its next sibling is
 * drawn. Geometry is checked before cairo sees it, because an invalid matrix leaves the context in
 * a lasting error state. Backgrounds and children that would not show are skipped along the way.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/OpaqueCover.h"
#include "platform/render/Paint.h"

namespace pf::render {

using ui::Rect;
using ui::View;

namespace {

struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

double shadowReach(const View& view) {
    const auto& layer = view.layer();
    if (layer.shadowOpacity <= 0) return 0;
    // Matches the margin fillShadow puts around its shape, plus the larger offset on every side;
    // the two must change together. Radius 4 with offset (0, 3) reaches 13.
    return 2 * layer.shadowRadius + 2 + std::max(std::fabs(layer.shadowOffset.width), std::fabs(layer.shadowOffset.height));
}

void strokeBorder(cairo_t* cr, const View& view) {
    const auto& layer = view.layer();
    if (layer.borderWidth <= 0 || layer.borderColor.isClear()) return;
    double w = layer.borderWidth;
    cairo_save(cr);
    cairo_new_path(cr);
    // A stroke is centred on its path, so half the width of inset keeps it inside the bounds.
    // Width 2 on corner radius 8 strokes at radius 7, and its outer edge has radius 8.
    roundedRect(cr, view.bounds().insetBy(w / 2, w / 2), std::max(0.0, layer.cornerRadius - w / 2));
    setSource(cr, layer.borderColor);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Leaves its line settings and source on the context; drawLayer calls it between a save and a
// restore. The fill covers just the part of the arc that strokeEnd leaves, closed by a straight
// line.
void strokeShape(cairo_t* cr, const ui::ShapeLayer& shape) {
    const auto& arc = shape.path;
    double end = std::clamp(shape.strokeEnd, 0.0, 1.0);
    if (arc.radius <= 0 || end <= 0) return;
    double sweep = (arc.endAngle - arc.startAngle) * end;
    cairo_new_path(cr);
    if (arc.clockwise)
        cairo_arc(cr, arc.center.x, arc.center.y, arc.radius, arc.startAngle, arc.startAngle + sweep);
    else
        cairo_arc_negative(cr, arc.center.x, arc.center.y, arc.radius, arc.startAngle, arc.startAngle + sweep);
    if (!shape.fillColor.isClear()) {
        setSource(cr, shape.fillColor);
        cairo_fill_preserve(cr);
    }
    cairo_set_line_width(cr, shape.lineWidth);
    cairo_set_line_cap(cr, shape.roundCaps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    setSource(cr, shape.strokeColor);
    cairo_stroke(cr);
}

// Takes `matrix` from the superview's bounds space into the view's, as cairo would step by step;
// false when the result has flattened or overflowed, which cairo refuses for the rest of the frame.
bool placeInto(cairo_matrix_t& matrix, const View& view) {
    Rect b = view.bounds();
    ui::Point anchor = view.layer().anchorPoint;
    // Later steps act on points first: the anchor moves to the origin, the transform turns about
    // it, then it lands on the centre. With centre (50, 50), bounds of 20 by 10 at zero and anchor
    // (0.5, 0.5), the top left corner lands at (40, 45).
    cairo_matrix_translate(&matrix, view.center().x, view.center().y);
    if (const auto& t = view.transform(); !t.isIdentity()) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_matrix_multiply(&matrix, &m, &matrix);
    }
    cairo_matrix_translate(&matrix, -anchor.x * b.width() - b.x(), -anchor.y * b.height() - b.y());
    const double det = matrix.xx * matrix.yy - matrix.xy * matrix.yx;
    return std::isfinite(matrix.x0) && std::isfinite(matrix.y0) && std::isfinite(det) && det != 0;
}

}  // namespace

bool clipsSubviews(const View& view) {
    return view.clipsToBounds() || view.layer().masksToBounds || clipsContent(view);
}

double clipRadius(const View& view) {
    // A view that clips only through clipsContent gets square corners, even when its background is
    // rounded.
    return view.clipsToBounds() || view.layer().masksToBounds ? view.layer().cornerRadius : 0;
}

bool isFinite(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

bool coversArea(const View& view) {
    const auto& t = view.transform();
    const double det = t.a * t.d - t.b * t.c;
    return std::isfinite(view.center().x) && std::isfinite(view.center().y) && isFinite(view.bounds()) &&
           std::isfinite(t.tx) && std::isfinite(t.ty) && std::isfinite(det) && det != 0;
}

void Painter::drawRoot(const View& root) {
    if (!isFinite(root.bounds())) return;
    cairo_save(cr_);
    cairo_translate(cr_, -root.bounds().origin.x, -root.bounds().origin.y);
    drawLayer(root);
    cairo_restore(cr_);
}

void Painter::drawView(const View& view) {
    if (view.hidden() || view.alpha() <= 0 || !coversArea(view)) return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr_, &matrix);
    // The view's own transform passed coversArea, but combined with those above it the matrix can
    // still flatten or overflow.
    if (!placeInto(matrix, view)) return;
    cairo_save(cr_);
    cairo_set_matrix(cr_, &matrix);
    drawLayer(view);
    cairo_restore(cr_);
}

void Painter::drawLayer(const View& view) {
    const auto& layer = view.layer();
    double alpha = std::clamp(view.alpha(), 0.0, 1.0);
    // A group flattens the view with its subviews first, so overlapping parts fade as one instead
    // of showing through each other.
    bool group = alpha < 1 || layer.mask;
    if (group) cairo_push_group(cr_);

    Rect b = view.bounds();
    const ui::Color& background = view.backgroundColor();
    // The shadow is cast by the bounds, not by the content, so a view without a background gets
    // none.
    if (layer.shadowOpacity > 0 && !background.isClear())
        fillShadow(cr_, b, layer.cornerRadius, layer.shadowColor.withAlpha(layer.shadowColor.a * layer.shadowOpacity),
                   layer.shadowOffset, layer.shadowRadius);
    fillBackground(view);

    cairo_save(cr_);
    if (clipsSubviews(view)) {
        cairo_new_path(cr_);
        roundedRect(cr_, b, clipRadius(view));
        cairo_clip(cr_);
    }
    double pixel = 1 / scale_;
    if (layer.contents && layer.contents->hasPixels()) drawImageInRect(cr_, *layer.contents, b);
    paintContent(cr_, view, pixel);
    for (const auto& shape : layer.sublayers)
        if (shape && !shape->hidden) strokeShape(cr_, *shape);
    drawSubviews(view);
    paintOverlay(cr_, view, pixel);
    cairo_restore(cr_);
    // Drawn after the clip is lifted, so the border lies over the subviews and its outer edge is
    // not cut by the clip.
    strokeBorder(cr_, view);

    if (layer.mask) {
        PatternPtr content(cairo_pop_group(cr_));
        cairo_push_group(cr_);
        // The mask is placed like a subview, in this view's bounds space, and its alpha decides
        // what shows; a hidden mask leaves an empty group, and so nothing.
        drawView(*layer.mask);
        PatternPtr mask(cairo_pop_group(cr_));
        // cairo_mask takes no opacity, so the masked result needs a further group to be faded.
        if (alpha < 1) cairo_push_group(cr_);
        cairo_set_source(cr_, content.get());
        cairo_mask(cr_, mask.get());
        if (alpha < 1) {
            cairo_pop_group_to_source(cr_);
            cairo_paint_with_alpha(cr_, alpha);
        }
    } else if (group) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
}

// Only the pixels that no opaque subview paints over whole.
void Painter::fillBackground(const View& view) {
    const auto& layer = view.layer();
    const ui::Color& background = view.backgroundColor();
    if (background.isClear() || view.subviews().empty()) return fillRect(cr_, view.bounds(), background, layer.cornerRadius);
    Rect b = view.bounds();
    // A rounded clip cuts the subviews at the corners, so none of them is counted as cover there.
    OpaqueCover cover =
        clipRadius(view) > 0 ? OpaqueCover() : OpaqueCover::ofSubviews(cr_, view, clipsSubviews(view) ? &b : nullptr);
    if (cover.covers(cr_, b)) return;
    if (cover.empty() || layer.cornerRadius > 0 || !OpaqueCover::onWholePixels(cr_, b))
        return fillRect(cr_, b, background, layer.cornerRadius);
    cairo_save(cr_);
    cover.clipOut(cr_);
    fillRect(cr_, b, background, 0);
    cairo_restore(cr_);
}

void Painter::drawSubviews(const View& view) {
    for (const auto& child : view.subviews())
        if (visibleInClip(*child)) drawView(*child);
}

// A child whose frame misses the clip draws nothing, unless subviews it does not clip stick out.
bool Painter::visibleInClip(const View& child) const {
    if (!clipsSubviews(child) && !child.subviews().empty()) return true;
    double reach = shadowReach(child);
    Rect f = child.frame().insetBy(-reach, -reach);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    // Frame and clip extents are both in the superview's bounds space. The extents are a bounding
    // box, so a child may pass and still paint nothing, while one that merely touches the edge is
    // skipped.
    return f.maxX() > x1 && f.minX() < x2 && f.maxY() > y1 && f.minY() < y2;
}

}  // namespace pf::render
