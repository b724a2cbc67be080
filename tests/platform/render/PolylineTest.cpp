// A polyline drawn through its kept mask covers the pixels a direct stroke covers, by no more than
// a rounding step apart, at any scale and offset within a pixel, drawn once or again; a turned user
// space strokes directly.
#include "platform/render/Polyline.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>

#include "platform/render/Paint.h"

using pf::render::strokePolyline;
using pf::render::SurfacePtr;
using pf::ui::Color;
using pf::ui::Point;

namespace {

// The surface is declared before the context because members are initialised in that order and the
// context is created on it.
struct Canvas {
    SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 120, 120)};
    cairo_t* cr = cairo_create(surface.get());
    Canvas(double scale, double angle) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        cairo_rotate(cr, angle);
    }
    // The body runs before the members are released, so the context goes first and the surface
    // after it.
    ~Canvas() { cairo_destroy(cr); }
};

void strokeDirectly(cairo_t* cr, std::initializer_list<Point> points, const Color& color, double width) {
    cairo_new_path(cr);
    // With no current point after cairo_new_path, the first cairo_line_to acts as a move, so the
    // first point needs no case of its own.
    for (Point p : points) cairo_line_to(cr, p.x, p.y);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The largest difference of one channel between the two canvases.
int largestDifference(const Canvas& a, const Canvas& b) {
    // Cairo may hold drawing back, so a surface has to be flushed before its bytes are read
    // directly.
    cairo_surface_flush(a.surface.get());
    cairo_surface_flush(b.surface.get());
    const unsigned char* pa = cairo_image_surface_get_data(a.surface.get());
    const unsigned char* pb = cairo_image_surface_get_data(b.surface.get());
    // Stride times height covers the buffer, and both canvases have the same size and format, so
    // one count serves both.
    const int bytes = cairo_image_surface_get_stride(a.surface.get()) * cairo_image_surface_get_height(a.surface.get());
    int largest = 0;
    // The bytes are promoted to int before the subtraction, so 3 - 5 gives -2 and not a wrapped
    // value.
    for (int i = 0; i < bytes; ++i) largest = std::max(largest, std::abs(pa[i] - pb[i]));
    return largest;
}

}  // namespace

TEST(Polyline, DrawsAsADirectStrokeAtAnyScaleAndOffset) {
    const Color grey = Color::rgb255(199, 199, 204);
    const Color halfBlue = Color::rgba(0, 0, 1, 0.5);
    struct Case {
        double scale, angle, x, y, width;
        Color color;
    } cases[] = {
        {2, 0, 20, 22, 2, grey},       {2, 0, 20.25, 22.5, 2, grey},    {3, 0, 13.3, 9.7, 2, grey},
        {1, 0, 30.5, 30.5, 1.5, halfBlue}, {2, 0.3, 30, 10, 2, grey},   {2.5, 0, 7.1, 11.9, 1.5, halfBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " angle " << c.angle << " at " << c.x << "," << c.y);
        Canvas masked(c.scale, c.angle), direct(c.scale, c.angle);
        // Rows 10.25 apart also change the place within a pixel: at scale 2 a step is 20.5 pixels,
        // so the middle row lies half a pixel off the others. The arrows are 14 high, so
        // neighbours cross, and with the half-transparent colour the crossing is blended twice on
        // both canvases.
        for (int row = 0; row < 3; ++row) {
            const double y = c.y + row * 10.25;
            strokePolyline(masked.cr, {{c.x - 4, y - 7}, {c.x + 3, y}, {c.x - 4, y + 7}}, c.color, c.width);
            strokeDirectly(direct.cr, {{c.x - 4, y - 7}, {c.x + 3, y}, {c.x - 4, y + 7}}, c.color, c.width);
        }
        EXPECT_LE(largestDifference(masked, direct), 1);
    }
}

// The same two contexts go on to a finite line after the one that starts at a NaN. If the first
// stroke left just one of them unable to draw, the second line would appear on one canvas alone
// and the difference would be large.
TEST(Polyline, APointOffEveryFinitePlaceIsStrokedAsCairoStrokesIt) {
    Canvas masked(2, 0), direct(2, 0);
    const double nowhere = std::numeric_limits<double>::quiet_NaN();
    strokePolyline(masked.cr, {{nowhere, 5}, {20, 20}}, Color::black(), 2);
    strokeDirectly(direct.cr, {{nowhere, 5}, {20, 20}}, Color::black(), 2);
    strokePolyline(masked.cr, {{5, 5}, {20, 20}}, Color::black(), 2);
    strokeDirectly(direct.cr, {{5, 5}, {20, 20}}, Color::black(), 2);
    EXPECT_LE(largestDifference(masked, direct), 1);
}
