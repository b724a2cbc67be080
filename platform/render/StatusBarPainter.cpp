#include "platform/render/StatusBarPainter.h"

#include <cmath>
#include <ctime>
#include <string>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/render/KeptPixels.h"
#include "platform/render/Paint.h"
#include "platform/render/TextPainter.h"

namespace pf::render {

using namespace pf::ui;

namespace {

std::string clockText() {
    auto seconds = static_cast<std::time_t>(WallClock::now());
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%H:%M", &parts);
    return buffer;
}

double drawTextAt(cairo_t* cr, const std::string& text, const Font& font, const Color& color, double x, double midY) {
    TextLayoutOptions o;
    TextLayout layout = TextMetrics::layout(text, font, o);
    if (layout.lines.empty()) return 0;
    drawTextLayout(cr, layout, font, color, o, Point{x, midY - layout.lines[0].height / 2});
    return layout.lines[0].width;
}

void paintBattery(cairo_t* cr, double right, double midY, const Color& color) {
    Rect body(right - 27, midY - 5.5, 24, 11);
    cairo_new_path(cr);
    roundedRect(cr, body.insetBy(0.5, 0.5), 2.5);
    setSource(cr, color.withAlpha(0.4));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    fillRect(cr, body.insetBy(2, 2), color, 1.5);
    fillRect(cr, Rect(body.maxX() + 1, midY - 2, 1.5, 4), color.withAlpha(0.4), 0.75);
}

// What the bar shows; the bar draws the same whenever this is the same.
struct BarLook {
    StatusBarStyle style = StatusBarStyle::Default;
    std::string network, clock;
    double width = 0;
    friend bool operator==(const BarLook&, const BarLook&) = default;
};

void drawBar(cairo_t* cr, const BarLook& look) {
    Color color = look.style == StatusBarStyle::LightContent ? Color::whiteColor() : Color::black();
    double midY = StatusBar::height / 2;
    cairo_save(cr);
    double x = 6;
    for (int i = 0; i < 5; ++i, x += 6.5) fillCircle(cr, Point{x + 2.75, midY}, 2.75, color);
    drawTextAt(cr, look.network, Font::systemFont(12), color, x + 3, midY);
    Font bold = Font::boldSystemFont(12);
    double clockWidth = TextMetrics::widthOf(look.clock, bold);
    drawTextAt(cr, look.clock, bold, color, std::round((look.width - clockWidth) / 2), midY);
    paintBattery(cr, look.width - 5, midY, color);
    cairo_restore(cr);
}

// The bar's dots, texts and battery cost cairo a sixth of a table screen's frame in path work,
// and neither they nor what they are drawn over change from one frame to the next but rarely.
// The bar never paints outside its own pixels, so clipped to them it draws as before.
struct KeptBar {
    static KeptBar& forThisThread() {
        thread_local KeptBar bar;
        return bar;
    }
    BarLook look;
    KeptPixels pixels;
};

}  // namespace

void paintStatusBar(cairo_t* cr, const StatusBar& bar, double width) {
    if (bar.hidden) return;
    BarLook look{bar.style, bar.dataNetworkType, clockText(), width};
    KeptBar& kept = KeptBar::forThisThread();
    auto draw = [&look](cairo_t* c) { drawBar(c, look); };
    if (!kept.pixels.paint(cr, Size{width, StatusBar::height}, look == kept.look, draw)) return drawBar(cr, look);
    kept.look = std::move(look);
}

}  // namespace pf::render
