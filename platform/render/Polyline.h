#pragma once
// Round-capped, round-joined polylines, as the table's accessories and the small glyphs of controls
// draw them (internal to platform/render).
#include <cairo.h>

#include <initializer_list>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace pf::render {

// Strokes the polyline through `points` (user space) in `color` at `width`.
void strokePolyline(cairo_t* cr, std::initializer_list<ui::Point> points, const ui::Color& color, double width);

}  // namespace pf::render
