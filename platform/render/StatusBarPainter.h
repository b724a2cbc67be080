#pragma once
// The status bar across the top of the screen (internal to platform/render): signal dots and the
// data-network kind on the left, the wall-clock time in the middle, the battery on the right, in
// black or, for the light-content style, white.
#include <cairo.h>

#include "platform/ui/StatusBar.h"

namespace pf::render {

void paintStatusBar(cairo_t* cr, const ui::StatusBar& bar, double width);

}  // namespace pf::render
