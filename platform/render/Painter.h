#pragma once
// Walks a view tree and draws it onto a cairo context (internal to platform/render): per view its
// shadow, background, content, subviews and border, under its transform, alpha, clip and mask.
// Subviews outside the current clip are skipped, so a scroll view costs only what it shows.
#include <cairo.h>

#include "platform/ui/View.h"

namespace pf::ui {
class RichTextLabel;
}

namespace pf::render {

class Painter {
public:
    // `scale` is device pixels per point, for hairlines.
    Painter(cairo_t* cr, double scale) : cr_(cr), scale_(scale) {}

    // Draws `root` with its bounds at the context's origin.
    void drawRoot(const ui::View& root);
    // Draws a view in its superview's bounds space (the context's current user space).
    void drawView(const ui::View& view);

private:
    void drawLayer(const ui::View& view);
    void fillBackground(const ui::View& view);
    void drawSubviews(const ui::View& view);
    bool visibleInClip(const ui::View& child) const;

    cairo_t* cr_;
    double scale_;
};

// What a view kind draws itself, over its background and under its subviews, in its bounds space.
void paintContent(cairo_t* cr, const ui::View& view, double pixel);
// What a view kind draws over its subviews (table separators).
void paintOverlay(cairo_t* cr, const ui::View& view, double pixel);
// Scroll views always clip their content, as the platform's do.
bool clipsContent(const ui::View& view);
// Whether a view's subviews are drawn within its bounds, and the corner radius of that clip.
bool clipsSubviews(const ui::View& view);
double clipRadius(const ui::View& view);

// Whether a view placed by its centre, bounds and transform covers any area at all. The rest draw
// nothing and count as covering nothing: cairo, handed their geometry, would stop drawing the frame.
bool coversArea(const ui::View& view);
bool isFinite(const ui::Rect& r);

// The control kinds (ControlPainters.cpp); other views draw nothing here.
void paintControl(cairo_t* cr, const ui::View& view, double pixel);
// The rich-text label's drawn lines (RichTextPainter.cpp).
void paintRichTextLabel(cairo_t* cr, const ui::RichTextLabel& label);

}  // namespace pf::render
