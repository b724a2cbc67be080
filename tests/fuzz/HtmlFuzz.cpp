// Web pages as articles and notices bring them: any bytes lay out at a phone's width and at none
// with a finite, non-negative size, and what the layout records draws onto a small surface.
#include <cairo.h>

#include <cmath>
#include <string>

#include "platform/render/HtmlPainter.h"
#include "platform/ui/HtmlLayout.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(fuzz::text(data, size));
    for (double width : {320.0, 0.0}) {
        const auto laid = pf::ui::HtmlLayout::layout(html, width, "http://server/");
        fuzz::check(std::isfinite(laid.height) && laid.height >= 0, "a layout's height is a size");
        fuzz::check(std::isfinite(laid.width) && laid.width >= 0, "a layout's width is a size");
        if (!laid.drawing) continue;
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 60);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 0.25, 0.25);
        pf::render::paintHtml(cr, *laid.drawing, pf::ui::Rect(0, 0, 320, 240));
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    return 0;
}
