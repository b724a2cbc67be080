// Switches, sliders, page dots, spinners, progress bars and rings, segmented controls: drawn from
// the state each control exposes, in the platform's flat look.
#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Paint.h"
#include "platform/render/Painter.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"

namespace pf::render {

using namespace pf::ui;

namespace {

// Shared by the painters below: the grey outlines a switch that is off, and the faint black rims
// the round thumbs.
const Color kTrackBorder = Color::rgb255(229, 229, 229);
const Color kThumbEdge = Color::black().withAlpha(0.15);

// Cairo centres a stroke on its path, so the ring covers r - width / 2 to r + width / 2. The path
// is cleared first, since an arc added to a path with a current point is joined to it by a
// straight line.
void strokeCircle(cairo_t* cr, Point c, double r, const Color& color, double width) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    setSource(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The order matters: the shadow lies one point lower and the face covers all of it but a thin
// crescent below. The edge is drawn half a pixel inside r, so its outer rim ends exactly at r.
void paintThumb(cairo_t* cr, Point c, double r, const Color& fill, double pixel) {
    fillCircle(cr, Point{c.x, c.y + 1}, r, Color::black().withAlpha(0.12));
    fillCircle(cr, c, r, fill);
    strokeCircle(cr, c, r - pixel / 2, kThumbEdge, pixel);
}

void paintSwitch(cairo_t* cr, const Switch& s, double pixel) {
    Rect b = s.bounds();
    double h = b.height(), radius = h / 2;
    if (s.isOn()) {
        fillRect(cr, b, s.onTintColor, radius);
    } else {
        fillRect(cr, b, Color::whiteColor(), radius);
        cairo_new_path(cr);
        // Half of the 1.5 line width is taken off each side, so the border stays within the
        // bounds; the radius shrinks by as much to keep the corners concentric.
        roundedRect(cr, b.insetBy(0.75, 0.75), radius - 0.75);
        setSource(cr, kTrackBorder);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Leaves a two-point gap around the thumb: a switch 31 high has a radius of 15.5 and a thumb
    // of 13.5.
    double r = radius - 2;
    // One radius in from the end puts the thumb's centre at the centre of the track's rounded end.
    Point c{s.isOn() ? b.maxX() - radius : b.minX() + radius, b.midY()};
    paintThumb(cr, c, r, s.thumbTintColor, pixel);
}

// An image replaces the tint altogether; without one the part is a bar whose ends are half
// circles.
void paintTrackPart(cairo_t* cr, const Rect& r, const std::shared_ptr<Image>& image, const Color& tint) {
    if (image) drawImageInRect(cr, *image, r);
    else fillRect(cr, r, tint, r.height() / 2);
}

void paintSlider(cairo_t* cr, const Slider& slider, double pixel) {
    Rect b = slider.bounds();
    Rect track = slider.trackRectForBounds(b);
    Rect thumb = slider.thumbRect();
    // Clamping keeps both parts from getting a negative width when the thumb's middle lies beyond
    // an end of the track. std::clamp itself needs minX to be no greater than maxX.
    double split = std::clamp(thumb.midX(), track.minX(), track.maxX());
    paintTrackPart(cr, Rect(split, track.y(), track.maxX() - split, track.height()), slider.maximumTrackImage,
                   slider.maximumTrackTintColor);
    paintTrackPart(cr, Rect(track.x(), track.y(), split - track.x(), track.height()), slider.minimumTrackImage,
                   slider.minimumTrackTintColor);
    // A thumb image stands in for the drawn thumb, shadow and edge included, hence the early
    // return.
    if (auto image = slider.currentThumbImage()) {
        drawImage(cr, image, thumb, ContentMode::Center, tintOf(slider));
        return;
    }
    // One point less than half the thumb leaves room for the shadow, which paintThumb draws one
    // point lower: a thumb 28 high gets a radius of 13, and its shadow reaches the lower edge at
    // 14.
    paintThumb(cr, Point{thumb.midX(), thumb.midY()}, std::min(thumb.width(), thumb.height()) / 2 - 1,
               Color::whiteColor(), pixel);
}

void paintPageControl(cairo_t* cr, const PageControl& pages) {
    if (pages.hidesForSinglePage && pages.numberOfPages() <= 1) return;
    constexpr double kDotRadius = 3.5;
    auto centres = pages.dotCentres();
    // A current page that matches no dot's index leaves them all in the ordinary tint.
    for (std::size_t i = 0; i < centres.size(); ++i)
        fillCircle(cr, centres[i], kDotRadius,
                   static_cast<int>(i) == pages.currentPage() ? pages.currentPageIndicatorTintColor
                                                               : pages.pageIndicatorTintColor);
}

// Twelve spokes fading behind the leading one, which moves a spoke per twelfth of a second.
void paintSpinner(cairo_t* cr, const ActivityIndicator& spinner) {
    Rect b = spinner.bounds();
    bool large = spinner.style() == ActivityIndicatorStyle::WhiteLarge;
    Color color = spinner.color;
    // A clear color counts as none chosen, and the style decides instead.
    if (color.isClear()) color = spinner.style() == ActivityIndicatorStyle::Gray ? Color::gray() : Color::whiteColor();
    double outer = std::min(b.width(), b.height()) / 2, inner = outer * 0.5, width = large ? 4 : 2;
    // The lead comes from the loop's clock, not from a count of frames, so the speed doesn't
    // depend on how often it is drawn: at 2.5 seconds, 30 % 12 gives spoke 6. At rest the top
    // spoke leads.
    int lead = spinner.isAnimating() ? static_cast<int>(std::floor(RunLoop::main().now() * 12)) % 12 : 0;
    cairo_save(cr);
    cairo_translate(cr, b.midX(), b.midY());
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 12; ++i) {
        // Steps behind the leading spoke. Adding 12 keeps the remainder from going negative: with
        // lead 2, spoke 11 gives 5 - 2 = 3 steps, from (2 - 11 + 12) % 12.
        int age = (lead - i + 12) % 12;
        // Spoke 0 points straight up, and as y grows downwards the rest follow clockwise, 30
        // degrees apart.
        double angle = i * M_PI / 6 - M_PI / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, std::cos(angle) * inner, std::sin(angle) * inner);
        // The round cap reaches half a line width past the end, so the line stops that much short
        // of the outer radius.
        cairo_line_to(cr, std::cos(angle) * (outer - width / 2), std::sin(angle) * (outer - width / 2));
        // Dividing by 14, not 12, keeps the oldest spoke visible: at age 11 about a fifth of the
        // alpha is left.
        setSource(cr, color.withAlpha(color.a * (1 - age / 14.0)));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintProgress(cairo_t* cr, const ProgressView& progress) {
    Rect b = progress.bounds();
    if (progress.trackImage) drawImageInRect(cr, *progress.trackImage, b);
    else fillRect(cr, b, progress.trackTintColor);
    // Painted second, over the full-length track, so the track shows only where progress has not
    // reached.
    Rect done = progress.progressRect();
    if (progress.progressImage) drawImageInRect(cr, *progress.progressImage, done);
    else fillRect(cr, done, progress.progressTintColor);
}

double radians(double degrees) { return degrees * M_PI / 180; }

void paintRing(cairo_t* cr, const CircularProgressView& ring) {
    Rect b = ring.bounds();
    Point c{b.midX(), b.midY()};
    double r = ring.radius(), w = ring.lineWidth();
    // The outer disc reaches the ring's outer rim and the inner one is laid over it up to the
    // inner rim, so the ring's band keeps the outer color.
    fillCircle(cr, c, r + w / 2, ring.outerBackgroundColor);
    fillCircle(cr, c, r - w / 2, ring.innerBackgroundColor);
    // With a clear fill color the full ring is a faint version of the stroke, at an alpha of 0.2.
    if (ring.closed) strokeCircle(cr, c, r, ring.fillColor.isClear() ? ring.strokeColor.withAlpha(0.2) : ring.fillColor, w);
    double start = ring.arcStartAngle(), end = ring.progressAngle();
    // Past a full turn the ring is simply full.
    end = std::min(end, start + 360);
    // cairo_arc adds full turns to an end that lies before its start, so a negative sweep would
    // paint a long arc. An empty one could still leave a dot under a round cap.
    if (end > start) {
        cairo_save(cr);
        if (ring.progressImage && ring.progressImage->hasPixels()) {
            // The image covers the view; the arc shows it where it passes.
            cairo_push_group(cr);
            drawImageInRect(cr, *ring.progressImage, b);
            // The group turns the placed image into the stroke's source, so only the pixels under
            // the arc reach the view. The restore below drops this source again.
            cairo_pop_group_to_source(cr);
        } else {
            setSource(cr, ring.strokeColor);
        }
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, r, radians(start), radians(end));
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, ring.roundedHead ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (!ring.showsText) return;
    TextLayoutOptions o;
    TextLayout layout = TextMetrics::layout(ring.text(), ring.font, o);
    if (layout.lines.empty()) return;
    const TextLine& line = layout.lines.front();
    drawTextLayout(cr, layout, ring.font, ring.textColor, o, Point{c.x - line.width / 2, c.y - line.height / 2});
}

void paintSegments(cairo_t* cr, const SegmentedControl& control, double pixel) {
    Color tint = tintOf(control);
    auto rects = control.segmentRects();
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const Rect& r = rects[static_cast<std::size_t>(i)];
        bool selected = i == control.selectedSegmentIndex();
        if (selected) fillRect(cr, r, tint);
        // A divider two pixels wide on the left edge of each segment but the first, laid over the
        // selected fill.
        if (i > 0) fillRect(cr, Rect(r.x(), r.y(), pixel * 2, r.height()), tint);
        unsigned state = selected ? ControlStateSelected : ControlStateNormal;
        if (!control.isEnabledForSegment(i)) state |= ControlStateDisabled;
        // An image takes the place of the title, so the text steps are skipped.
        if (auto image = control.imageForSegmentAtIndex(i)) {
            drawImage(cr, image, r, ContentMode::Center, selected ? Color::whiteColor() : tint);
            continue;
        }
        TextAttributes attributes = control.titleTextAttributesForState(state);
        // Attributes set for this state win; each one left out falls back by itself, so a title
        // may set its color and keep the 13-point font.
        Font font = attributes.font.value_or(Font::systemFont(13));
        Color color = attributes.color.value_or(selected ? Color::whiteColor() : tint);
        TextLayoutOptions o;
        // The layout gets the segment's full width, so centring happens within it and the text is
        // drawn from the segment's left edge.
        o.width = r.width();
        o.numberOfLines = 1;
        o.lineBreakMode = LineBreakMode::TailTruncation;
        o.alignment = TextAlignment::Center;
        TextLayout layout = TextMetrics::layout(control.titleForSegmentAtIndex(i), font, o);
        drawTextLayout(cr, layout, font, color, o, Point{r.x(), r.midY() - layout.size.height / 2});
    }
    Rect b = control.bounds();
    cairo_new_path(cr);
    // Drawn last, over the edges of the fills. The inset is half the line width: with pixel 0.5
    // the line is 1 point wide and covers exactly the outermost point.
    roundedRect(cr, b.insetBy(pixel, pixel), 4);
    setSource(cr, tint);
    cairo_set_line_width(cr, pixel * 2);
    cairo_stroke(cr);
}

}  // namespace

// The first matching type wins, subclasses included, and a view of none of these types draws
// nothing. A new control needs its own branch here.
void paintControl(cairo_t* cr, const View& view, double pixel) {
    if (auto* s = dynamic_cast<const Switch*>(&view)) paintSwitch(cr, *s, pixel);
    else if (auto* l = dynamic_cast<const Slider*>(&view)) paintSlider(cr, *l, pixel);
    else if (auto* p = dynamic_cast<const PageControl*>(&view)) paintPageControl(cr, *p);
    else if (auto* a = dynamic_cast<const ActivityIndicator*>(&view)) paintSpinner(cr, *a);
    else if (auto* g = dynamic_cast<const ProgressView*>(&view)) paintProgress(cr, *g);
    else if (auto* r = dynamic_cast<const CircularProgressView*>(&view)) paintRing(cr, *r);
    else if (auto* c = dynamic_cast<const SegmentedControl*>(&view)) paintSegments(cr, *c, pixel);
}

}  // namespace pf::render
