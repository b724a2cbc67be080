#pragma once
// The on-screen keyboard while it is up (internal to platform/render): the phone's light keyboard,
// key caps on a grey panel in the keyboard's frame, so the screen above it is seen as on the phone.
#include <cairo.h>

#include "platform/ui/Geometry.h"

namespace pf::render {

void paintKeyboard(cairo_t* cr, const ui::Rect& frame);

}  // namespace pf::render
