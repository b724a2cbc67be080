/*
 * Walks a drawing's items in order and paints them with cairo. Each goes through Replay, which
 * drops a shape or text that misses the visible box and hands the rest to the painter of its kind.
 * A fill, picture, border or marker is painted between a save and a restore of its own, while a
 * clip's beginning saves state that stays until its end restores it. paintHtml counts the open
 * clips to keep the two in balance.
 */
#include "platform/render/HtmlPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Paint.h"
#include "platform/render/TextPainter.h"

namespace pf::render {

using namespace pf::ui;

namespace {

// A box with a radius per corner as the current path (radii cut to half the box).
void cornersPath(cairo_t* cr, const Rect& r, const HtmlCorners& c) {
    // With no radius above half the shorter side, neighbouring arcs can't overlap: in a box of 100
    // x 20 a radius of 15 becomes 10.
    double most = std::min(r.width(), r.height()) / 2;
    double tl = std::min(c.topLeft, most), tr = std::min(c.topRight, most);
    double br = std::min(c.bottomRight, most), bl = std::min(c.bottomLeft, most);
    cairo_new_path(cr);
    cairo_move_to(cr, r.minX() + tl, r.minY());
    // cairo_arc joins the current point to the arc's start with a straight line, which gives the
    // box its edges. A radius of 0 adds just the corner point.
    cairo_arc(cr, r.maxX() - tr, r.minY() + tr, tr, -M_PI / 2, 0);
    cairo_arc(cr, r.maxX() - br, r.maxY() - br, br, 0, M_PI / 2);
    cairo_arc(cr, r.minX() + bl, r.maxY() - bl, bl, M_PI / 2, M_PI);
    cairo_arc(cr, r.minX() + tl, r.minY() + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void paintFill(cairo_t* cr, const HtmlFill& fill) {
    cairo_save(cr);
    cornersPath(cr, fill.rect, fill.corners);
    setSource(cr, fill.color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintPicture(cairo_t* cr, const HtmlPicture& picture) {
    cairo_save(cr);
    cornersPath(cr, picture.clip, picture.corners);
    cairo_clip(cr);
    if (!picture.repeatX && !picture.repeatY) {
        drawImageInRect(cr, *picture.image, picture.tile);
    } else if (SurfacePtr s = surfaceOf(*picture.image)) {
        const Rect& t = picture.tile;
        cairo_matrix_t m;
        // A pattern's matrix leads from user space to picture pixels, and the shift applies before
        // the scale. For a picture 200 pixels wide in a tile 50 wide at x = 10 the scale is 4: x =
        // 10 reads pixel 0, and x = 60 pixel 200, where the repeat begins.
        cairo_matrix_init_scale(&m, picture.image->pixelWidth() / t.width(), picture.image->pixelHeight() / t.height());
        cairo_matrix_translate(&m, -t.x(), -t.y());
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(s.get());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, pattern);
        // A picture repeated along one axis only covers its own row or column.
        Rect band = picture.clip;
        if (!picture.repeatX) band = Rect(t.x(), band.y(), t.width(), band.height());
        if (!picture.repeatY) band = Rect(band.x(), t.y(), band.width(), t.height());
        cairo_rectangle(cr, band.x(), band.y(), band.width(), band.height());
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
}

void setLineStyle(cairo_t* cr, const HtmlBorderSide& side) {
    // One length serves for both dash and gap: at width 2, dotted is 2 on and 2 off, dashed 6 on
    // and 6 off.
    double dash = side.style == HtmlLineStyle::Dotted ? side.width : 3 * side.width;
    // The sides in paintBorder's loop share one saved state, so a solid side has to clear the
    // dashes an earlier one may have set.
    if (side.style == HtmlLineStyle::Solid) cairo_set_dash(cr, nullptr, 0, 0);
    else cairo_set_dash(cr, &dash, 1, 0);
    cairo_set_line_width(cr, side.width);
    setSource(cr, side.color);
}

bool sameSide(const HtmlBorderSide& a, const HtmlBorderSide& b) {
    return a.width == b.width && a.color == b.color && a.style == b.style;
}

// Each side stroked along the middle of its own width; four like sides go round the corners.
void paintBorder(cairo_t* cr, const HtmlBorder& border) {
    const Rect& r = border.rect;
    cairo_save(cr);
    if (sameSide(border.left, border.top) && sameSide(border.top, border.right) && sameSide(border.right, border.bottom)) {
        double half = border.top.width / 2;
        // The stroke's middle runs half a width inside the box, so the radii shrink by as much:
        // radius 8 at width 4 gives 6, and the stroke's outer edge is back at 8.
        HtmlCorners inner{std::max(0.0, border.corners.topLeft - half), std::max(0.0, border.corners.topRight - half),
                          std::max(0.0, border.corners.bottomRight - half), std::max(0.0, border.corners.bottomLeft - half)};
        cornersPath(cr, r.insetBy(half, half), inner);
        setLineStyle(cr, border.top);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // Unlike sides run straight along the whole box, without corner radii. They overlap in the
    // corners, where left and right, drawn last, lie over top and bottom.
    struct Line {
        const HtmlBorderSide& side;
        double x0, y0, x1, y1;
    } lines[] = {
        {border.top, r.minX(), r.minY() + border.top.width / 2, r.maxX(), r.minY() + border.top.width / 2},
        {border.bottom, r.minX(), r.maxY() - border.bottom.width / 2, r.maxX(), r.maxY() - border.bottom.width / 2},
        {border.left, r.minX() + border.left.width / 2, r.minY(), r.minX() + border.left.width / 2, r.maxY()},
        {border.right, r.maxX() - border.right.width / 2, r.minY(), r.maxX() - border.right.width / 2, r.maxY()},
    };
    for (const Line& line : lines) {
        if (line.side.width <= 0) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, line.x0, line.y0);
        cairo_line_to(cr, line.x1, line.y1);
        setLineStyle(cr, line.side);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintMarker(cairo_t* cr, const HtmlMarker& marker) {
    const Rect& r = marker.rect;
    cairo_save(cr);
    cairo_new_path(cr);
    setSource(cr, marker.color);
    if (marker.shape == HtmlMarkerShape::Square) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        cairo_fill(cr);
    } else {
        double radius = std::min(r.width(), r.height()) / 2;
        if (marker.shape == HtmlMarkerShape::Circle) {
            cairo_set_line_width(cr, 1);
            // Half the line's width inward keeps the ring within its box: a box of 6 gives radius
            // 2.5, inked from 2 to 3.
            radius -= 0.5;
        }
        cairo_arc(cr, r.midX(), r.midY(), std::max(0.0, radius), 0, 2 * M_PI);
        if (marker.shape == HtmlMarkerShape::Circle) cairo_stroke(cr);
        else cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A line as thick as the font is large, at `y`.
void paintTextLine(cairo_t* cr, const HtmlText& run, double y) {
    double thickness = std::max(1.0, run.font.pointSize() / 16);
    fillRect(cr, Rect(run.origin.x, y - thickness / 2, run.width, thickness), run.color);
}

// The run's one line drawn with its baseline on the run's; no face of the family leans, so italic
// is the upright face slanted about the baseline, as a browser synthesises it.
void paintText(cairo_t* cr, const HtmlText& run) {
    TextLayout layout = TextMetrics::layout(run.text, run.font, TextLayoutOptions{});
    if (layout.lines.empty()) return;
    const double baseline = layout.lines.front().baseline;
    cairo_save(cr);
    if (run.italic) {
        cairo_translate(cr, 0, run.origin.y);
        cairo_matrix_t slant;
        // x moves by -0.2 times y, with y counted from the baseline thanks to the shifts around
        // this: a point 10 above it moves 2 to the right, the baseline stays.
        cairo_matrix_init(&slant, 1, 0, -0.2, 1, 0, 0);
        cairo_transform(cr, &slant);
        cairo_translate(cr, 0, -run.origin.y);
    }
    drawTextLayout(cr, layout, run.font, run.color, TextLayoutOptions{}, Point{run.origin.x, run.origin.y - baseline});
    cairo_restore(cr);
    // Drawn after the restore, so the slant doesn't reach these lines.
    if (run.underline) paintTextLine(cr, run, run.origin.y + run.descent / 2);
    if (run.lineThrough) paintTextLine(cr, run, run.origin.y - run.ascent / 3);
}

// Serves the visibility test alone, so upright runs can have the extra width too: at worst one is
// painted that doesn't show.
Rect textArea(const HtmlText& run) {
    // Italic leans past the run's right end by a fifth of its height.
    return Rect(run.origin.x, run.origin.y - run.ascent, run.width + (run.ascent + run.descent) / 5,
                run.ascent + run.descent);
}

struct Replay {
    cairo_t* cr;
    const Rect& visible;

    void operator()(const HtmlFill& f) const {
        if (f.rect.intersects(visible)) paintFill(cr, f);
    }
    void operator()(const HtmlPicture& p) const {
        if (p.clip.intersects(visible)) paintPicture(cr, p);
    }
    void operator()(const HtmlBorder& b) const {
        if (b.rect.intersects(visible)) paintBorder(cr, b);
    }
    void operator()(const HtmlMarker& m) const {
        if (m.rect.intersects(visible)) paintMarker(cr, m);
    }
    void operator()(const HtmlText& t) const {
        if (textArea(t).intersects(visible)) paintText(cr, t);
    }
    // Not skipped even when out of sight: the matching end restores regardless, and would then
    // undo some other save.
    void operator()(const HtmlClipBegin& c) const {
        cairo_save(cr);
        cornersPath(cr, c.rect, c.corners);
        cairo_clip(cr);
    }
    void operator()(const HtmlClipEnd&) const { cairo_restore(cr); }
};

}  // namespace

void paintHtml(cairo_t* cr, const HtmlDrawing& drawing, const Rect& visible) {
    cairo_save(cr);
    int open = 0;
    for (const HtmlPaint& item : drawing.items) {
        // An end with no beginning would undo the caller's own state.
        if (std::holds_alternative<HtmlClipEnd>(item) && open == 0) continue;
        if (std::holds_alternative<HtmlClipBegin>(item)) ++open;
        if (std::holds_alternative<HtmlClipEnd>(item)) --open;
        std::visit(Replay{cr, visible}, item);
    }
    // Clips left open still hold their saves; these go first, so that the last restore meets the
    // save at the top.
    for (; open > 0; --open) cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace pf::render
