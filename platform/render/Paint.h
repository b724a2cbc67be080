#pragma once
// Drawing primitives shared by the renderer's painters (internal to platform/render). All take a
// cairo context whose user space is the view's bounds space in points.
#include <cairo.h>

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace pf::render {

// The platform's default tint when a view has none of its own.
inline const ui::Color kSystemTint = ui::Color::hex(0x007AFF);
ui::Color tintOf(const ui::View& view);

// A plain colour, or the tiled image of a pattern colour, as the context's source.
void setSource(cairo_t* cr, const ui::Color& color);
void roundedRect(cairo_t* cr, const ui::Rect& r, double radius);
void fillRect(cairo_t* cr, const ui::Rect& r, const ui::Color& color, double radius = 0);
void fillCircle(cairo_t* cr, ui::Point centre, double radius, const ui::Color& color);

// An image's raster as a cairo surface (premultiplied); null without pixels.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
SurfacePtr surfaceOf(const ui::Image& image);

// Draws the image filling `rect` (its cap insets honoured); with a tint, its coverage in that colour.
void drawImageInRect(cairo_t* cr, const ui::Image& image, const ui::Rect& rect, double alpha = 1);
// Where an image of `size` lands in `bounds` under a content mode.
ui::Rect contentRect(ui::Size size, const ui::Rect& bounds, ui::ContentMode mode);
void drawImage(cairo_t* cr, const std::shared_ptr<ui::Image>& image, const ui::Rect& bounds, ui::ContentMode mode,
               const ui::Color& tint);

// A blurred copy of the current path filled in `color`, offset by `offset` (device pixels scale
// the blur so it looks the same at any output scale).
void fillShadow(cairo_t* cr, const ui::Rect& shape, double radius, const ui::Color& color, ui::Size offset,
                double blur);

// Converts a rendered ARGB32 surface into a straight-alpha RGBA image at `scale`.
std::shared_ptr<ui::Image> imageFromSurface(cairo_surface_t* surface, double scale);
void copySurfaceInto(cairo_surface_t* surface, ui::Image& into);

}  // namespace pf::render
