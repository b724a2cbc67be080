#pragma once
// The surface a screen is drawn into frame after frame. A full screen at scale 2 spans some 700
// pages of 4 KiB, and filling its background each frame walks their page tables as often: under a
// virtual machine's nested paging that walk costs more than the fill. The memory of a surface of
// that size is asked for in huge pages, a hint the system may decline; the surface is the same
// either way.
#include "platform/render/Paint.h"

namespace pf::render {

// A 32-bit premultiplied ARGB image surface of width x height pixels, transparent black, as
// cairo_image_surface_create makes it.
SurfacePtr frameSurface(int width, int height);

}  // namespace pf::render
