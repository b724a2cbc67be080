#pragma once
// Replays a laid-out page's drawing with cairo and Pango (internal to platform/render): the items
// that reach `visible` (page coordinates, as is the context's user space), in their order.
#include <cairo.h>

#include "platform/ui/HtmlDrawing.h"

namespace pf::render {

void paintHtml(cairo_t* cr, const ui::HtmlDrawing& drawing, const ui::Rect& visible);

}  // namespace pf::render
