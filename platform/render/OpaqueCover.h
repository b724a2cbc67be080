#pragma once
// The device pixels that views drawn later are sure to paint opaquely, so that what lies under
// them is not painted first (internal to platform/render). A full screen of background costs as
// much as all its text, and a screen's window, table and cells each fill the same pixels.
// A pixel counts only when it lies wholly inside the view's frame and inside the clip the view is
// drawn under: a pixel covered in part blends with what lies beneath it, and is painted as before,
// so a frame reads the same to the last bit as with every background painted whole.
#include <cairo.h>

#include <memory>

#include "platform/ui/View.h"

namespace pf::render {

class OpaqueCover {
public:
    OpaqueCover() = default;
    // What the subviews of `view` cover, in `cr` as `view`'s background is drawn (its bounds
    // space, before its own clip). `childClip` is the rectangle the subviews are clipped to, if any.
    static OpaqueCover ofSubviews(cairo_t* cr, const ui::View& view, const ui::Rect* childClip);
    // What `root`'s own background covers, drawn with its bounds at the context's origin.
    static OpaqueCover ofRoot(cairo_t* cr, const ui::View& root);

    bool empty() const;
    // Whether every pixel that `r` (user space) touches is covered.
    bool covers(cairo_t* cr, const ui::Rect& r) const;
    // Narrows the clip of `cr` to the pixels not covered. A fill whose edges cross pixels is
    // rounded apart at those pixels under such a clip, so only one whose edges lie between
    // whole pixels (onWholePixels) is clipped: the rest are painted whole, unless covered whole.
    void clipOut(cairo_t* cr) const;
    static bool onWholePixels(cairo_t* cr, const ui::Rect& r);

private:
    struct RegionDeleter {
        void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
    };
    std::unique_ptr<cairo_region_t, RegionDeleter> region_;

    static void addSubviews(cairo_t* cr, const ui::View& view, cairo_region_t* into);
};

}  // namespace pf::render
